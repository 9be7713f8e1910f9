/*
 * Saves the calculator's state through QSaveFile, clears leftover QSaveFile temporaries at
 * start-up, and reads the state back, accepting it only at exactly kStateFileSize bytes. Every
 * failure becomes a translated Failure naming the path and the cause. A path with nothing at all
 * behind it is not a failure but an empty optional, so the caller can tell a first start from a
 * broken file.
 */
#include "mainwindow/StateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>
#include <filesystem>

#include "core/MachineState.h"
#include "core/RegularFile.h"

namespace pebblecast {

Result<void> WriteStateFile(const QString& path, const std::vector<uint8_t>& bytes) {
    QSaveFile file(path);
    // The chain stops at the first step that fails, and errorString then gives that step's cause.
    // Without commit, QSaveFile discards its temporary and the old state file stays as it was.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) ==
            qint64(bytes.size()) &&
        file.commit())
        return {};
    return Failure{
        QCoreApplication::translate(
            "StateFile", "L'état de la calculatrice n'a pas pu être enregistré dans « %1 » : %2.")
            .arg(path, file.errorString())
            .toStdString()};
}

void RemoveStaleStateTemporaries(const QString& path) {
    const QFileInfo file(path);
    QDir folder = file.absoluteDir();
    // QSaveFile names its temporary file after the target, with six random characters.
    folder.setNameFilters({file.fileName() + QStringLiteral(".??????")});
    // System: a dangling link is listed too. Links are removed, never followed.
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    // The names are relative to `folder`, so remove deletes them in the target's own directory; a
    // failed removal is ignored.
    for (const QString& name : folder.entryList()) folder.remove(name);
}

Result<std::optional<std::vector<uint8_t>>> ReadStateFile(const QString& path) {
    // The path goes through QFile::encodeName, so std::filesystem sees the same bytes Qt would use
    // for it.
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    // Only nothing at all at the path is a missing file: a link to nothing is a file that
    // cannot be read.
    std::error_code error;
    // symlink_status does not follow links, so a dangling link is not not_found. It goes on to the
    // read, like any other outcome, including an error, and the read reports it.
    if (std::filesystem::symlink_status(file, error).type() ==
        std::filesystem::file_type::not_found)
        return std::nullopt;
    zr480::RegularFile read = zr480::ReadRegularFile(file, zr480::kStateFileSize);
    // A read cut off at the limit lands in the same size test as a complete one, so an oversized
    // file is reported by its size, not as unreadable.
    if (read.problem == zr480::FileProblem::None || read.problem == zr480::FileProblem::TooLarge) {
        if (read.size == zr480::kStateFileSize) return std::move(read.bytes);
        return Failure{QCoreApplication::translate(
                           "StateFile",
                           "Le fichier d'état « %1 » fait %2 octets au lieu de %3 : il est ignoré "
                           "et la calculatrice démarre dans son état par défaut.")
                           .arg(path)
                           .arg(read.size)
                           .arg(zr480::kStateFileSize)
                           .toStdString()};
    }
    // strerror is the default cause. The two problems below replace it with a sentence, since
    // their errno alone would not tell the user what is at the path.
    QString reason = QString::fromLocal8Bit(std::strerror(read.error));
    if (read.problem == zr480::FileProblem::NotRegular)
        reason = QCoreApplication::translate("StateFile",
                                             "ce n'est pas un fichier ordinaire (c'est un dossier, "
                                             "un tube ou un périphérique)");
    if (read.problem == zr480::FileProblem::Missing)
        reason = QCoreApplication::translate("StateFile", "c'est un lien vers rien");
    return Failure{QCoreApplication::translate(
                       "StateFile",
                       "Le fichier d'état « %1 » ne peut pas être lu : %2. La calculatrice "
                       "démarre dans son état par défaut.")
                       .arg(path, reason)
                       .toStdString()};
}

}  // namespace pebblecast

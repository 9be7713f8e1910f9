#include "mainwindow/StateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/MachineState.h"

namespace pebblecast {

Result<void> WriteStateFile(const QString& path, const std::vector<uint8_t>& bytes) {
    QSaveFile file(path);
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
    for (const QString& name : folder.entryList()) folder.remove(name);
}

Result<std::optional<std::vector<uint8_t>>> ReadStateFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure{QCoreApplication::translate(
                           "StateFile",
                           "Le fichier d'état « %1 » ne peut pas être lu : %2. La calculatrice "
                           "démarre dans son état par défaut.")
                           .arg(path, file.errorString())
                           .toStdString()};
    }
    std::vector<uint8_t> bytes(zr480::kStateFileSize);
    const qint64 size = file.size();
    if (size != qint64(bytes.size()) ||
        file.read(reinterpret_cast<char*>(bytes.data()), size) != size) {
        return Failure{QCoreApplication::translate(
                           "StateFile",
                           "Le fichier d'état « %1 » fait %2 octets au lieu de %3 : il est ignoré "
                           "et la calculatrice démarre dans son état par défaut.")
                           .arg(path)
                           .arg(size)
                           .arg(zr480::kStateFileSize)
                           .toStdString()};
    }
    return bytes;
}

}  // namespace pebblecast

/*
 * Derives this user's folder paths and the state-file name for a firmware image, and creates the
 * data and temp folders. It also copies the bundled keypad resources into the temp folder and
 * later deletes them together with the plug-in's renders. The temp folder lies inside data, so
 * Prepare makes data first.
 */
#include "mainwindow/AppFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "periphery/StartupFolder.h"

namespace pebblecast {

namespace {

// (resource, file name in the temp folder)
constexpr std::array<std::pair<const char*, const char*>, 6> kArtwork{{
    {":/keypad/Norvane.svg", "Norvane_source.svg"},
    {":/keypad/Norvane.svg", "Norvane.svg"},
    {":/keypad/up.svg", "up.svg"},
    {":/keypad/down.svg", "down.svg"},
    {":/keypad/left.svg", "left.svg"},
    {":/keypad/right.svg", "right.svg"},
}};
// Only deleted here, never written: RemoveKeypadArtwork clears them together with the artwork.
constexpr std::array<const char*, 2> kRenders{"svg-btn.png", "svg-dir.png"};

}  // namespace

AppFolders AppFolders::ForThisUser() {
    AppFolders folders;
    folders.startup = StartupFolder();
    folders.data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/Pebblecast Quillon");
    folders.temp = folders.data + QStringLiteral("/temp");
    return folders;
}

QString AppFolders::StateFileFor(const QString& firmwarePath) const {
    const QFileInfo image(firmwarePath);
    // canonicalFilePath is empty for a file that does not exist, so the isEmpty test keeps a
    // missing image from matching a missing demo.
    const QString demo = QFileInfo(DemoFirmware()).canonicalFilePath();
    if (!demo.isEmpty() && image.canonicalFilePath() == demo) return StateFile();
    QFile file(firmwarePath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An unreadable image hashes no bytes, so its name still gets a fixed suffix instead of the
    // call failing.
    if (file.open(QIODevice::ReadOnly)) hash.addData(&file);
    // completeBaseName drops only the last suffix: "/x/calc.v2.sim" gives "calc.v2-", then 8 hex
    // digits, then ".QuillonState".
    return data + '/' + image.completeBaseName() + '-' +
           QString::fromLatin1(hash.result().toHex().left(8)) + QStringLiteral(".QuillonState");
}

Result<void> AppFolders::Prepare() const {
    // The data folder first, so that the message names the folder at fault.
    for (const QString& folder : {data, temp}) {
        std::error_code error;
        // The error_code overload reports a failure instead of throwing, and a folder that already
        // exists is not an error.
        std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
        if (error) {
            return Failure{QCoreApplication::translate(
                               "AppFolders",
                               "Le dossier de données « %1 » ne peut pas être créé : %2. L'état "
                               "de la calculatrice ne pourra pas y être enregistré.")
                               .arg(folder, QString::fromLocal8Bit(error.message().c_str()))
                               .toStdString()};
        }
        // Checked even when the folder already existed, since creating it says nothing about write
        // access.
        if (!QFileInfo(folder).isWritable()) {
            return Failure{QCoreApplication::translate(
                               "AppFolders",
                               "Le dossier de données « %1 » est en lecture seule : l'état de la "
                               "calculatrice ne pourra pas y être enregistré.")
                               .arg(folder)
                               .toStdString()};
        }
    }
    return {};
}

bool UnpackKeypadArtwork(const QString& tempFolder) {
    bool complete = true;
    for (const auto& [resource, name] : kArtwork) {
        QFile source(QString::fromLatin1(resource));
        QFile target(tempFolder + '/' + QString::fromLatin1(name));
        // The checks run in order, so a failed open skips the write, and a short write or a failed
        // flush counts as a failure. WriteOnly truncates an older copy.
        const bool written = source.open(QIODevice::ReadOnly) &&
                             target.open(QIODevice::WriteOnly) &&
                             target.write(source.readAll()) == source.size() && target.flush();
        // written is computed before the &&, so one failure does not skip the remaining files.
        complete = complete && written;
    }
    return complete;
}

void RemoveKeypadArtwork(const QString& tempFolder) {
    // A missing file is not an error here; the result of QFile::remove is ignored.
    for (const char* name : kRenders) QFile::remove(tempFolder + '/' + QString::fromLatin1(name));
    for (const auto& entry : kArtwork)
        QFile::remove(tempFolder + '/' + QString::fromLatin1(entry.second));
}

}  // namespace pebblecast

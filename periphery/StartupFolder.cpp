/*
 * Resolves the build-time relative path PEBBLECAST_STARTUP_FROM_BIN against the executable's
 * folder. It uses that folder when it exists, else the executable's own folder.
 */
#include "periphery/StartupFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pebblecast {

QString StartupFolderFor(const QString& executableDir) {
    const QString installed =
        QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral(PEBBLECAST_STARTUP_FROM_BIN)));
    return QFileInfo(installed).isDir() ? installed : executableDir;
}

QString StartupFolder() {
    return StartupFolderFor(QCoreApplication::applicationDirPath());
}

}  // namespace pebblecast

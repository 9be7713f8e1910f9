#include "mainwindow/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>
#include <utility>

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
constexpr std::array<const char*, 2> kRenders{"svg-btn.png", "svg-dir.png"};

}  // namespace

AppFolders AppFolders::ForThisUser() {
    AppFolders folders;
    folders.startup = QCoreApplication::applicationDirPath();
    folders.data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/Pebblecast Quillon");
    folders.temp = folders.data + QStringLiteral("/temp");
    return folders;
}

bool AppFolders::Prepare() const {
    return QDir().mkpath(data) && QDir().mkpath(temp);
}

void UnpackKeypadArtwork(const QString& tempFolder) {
    for (const auto& [resource, name] : kArtwork) {
        QFile source(QString::fromLatin1(resource));
        QFile target(tempFolder + '/' + QString::fromLatin1(name));
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) continue;
        target.write(source.readAll());
    }
}

void RemoveKeypadArtwork(const QString& tempFolder) {
    for (const char* name : kRenders) QFile::remove(tempFolder + '/' + QString::fromLatin1(name));
    for (const auto& entry : kArtwork)
        QFile::remove(tempFolder + '/' + QString::fromLatin1(entry.second));
}

}  // namespace pebblecast

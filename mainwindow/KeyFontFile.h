#pragma once
// The key font's file, QuillonKeys.ttf: where the program finds it, its registration for the
// program's own drawing, and its installation into the user's font folder, where word
// processors find it.
#include <QString>
#include <QStringList>

#include "core/Result.h"

namespace pebblecast {

// Where the key font may lie, in the order they are tried: Fonts/ in the start-up folder (a
// build tree), then the font folder of the install that `startupDir` belongs to.
QStringList KeyFontCandidates(const QString& startupDir);
// The first candidate that exists; empty when none does.
QString FindKeyFont(const QString& startupDir);
// Makes the key font available to the program's own drawing; false when it is not found or
// cannot be read.
bool RegisterKeyFont(const QString& startupDir);

// The user's font folder: "fonts" in the data location (~/.local/share/fonts).
QString UserFontFolder();
// Copies `fontFile` into `fontFolder`, creating it, and refreshes fontconfig's cache of that
// folder (fc-cache). The installed file's path, or a French message saying what went wrong.
Result<QString> InstallKeyFont(const QString& fontFile, const QString& fontFolder);
// "Installer la police des touches": the key font found from `startupDir` installed into the
// user's font folder.
Result<QString> InstallKeyFontForUser(const QString& startupDir);

}  // namespace pebblecast

#pragma once
// The program's folders: the start-up folder (beside the executable: firmware images, Dll/,
// Help/), the per-user data folder "Pebblecast Quillon" with its "temp" subfolder, where the
// keypad artwork is unpacked for the plug-in.
#include <QString>

#include "core/Result.h"

namespace pebblecast {

struct AppFolders {
    QString startup;
    QString data;
    QString temp;

    // The folders for this user: the executable's folder and the generic data location.
    static AppFolders ForThisUser();
    // The state file "current.QuillonState" in the data folder.
    QString StateFile() const { return data + QStringLiteral("/current.QuillonState"); }
    // Creates the data folder and its "temp" subfolder when missing. A failure says, in words
    // for the user, which folder cannot be made or written to and why; the state file then
    // cannot be saved there.
    Result<void> Prepare() const;
};

// Writes the keypad artwork the plug-in reads into the temp folder, overwriting: the face
// twice ("Norvane_source.svg" and "Norvane.svg") and the four direction segments. False when
// a file could not be written whole (it is still tried for the others).
bool UnpackKeypadArtwork(const QString& tempFolder);
// Deletes the artwork and the plug-in's two renders from the temp folder.
void RemoveKeypadArtwork(const QString& tempFolder);

}  // namespace pebblecast

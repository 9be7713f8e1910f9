#pragma once
// The program's folders: the start-up folder (firmware images, Dll/, Help/: beside the
// executable in a build tree, lib/pebblecast/ in an install), the per-user data folder
// "Pebblecast Quillon" with its "temp" subfolder, where the keypad artwork is unpacked for the
// plug-in.
#include <QString>

#include "core/Result.h"

namespace pebblecast {

struct AppFolders {
    QString startup;
    QString data;
    QString temp;

    // The folders for this user: the program's start-up folder and the generic data location.
    static AppFolders ForThisUser();
    // The bundled demo calculator's firmware image, in the start-up folder.
    static constexpr const char* kDemoFirmware = "kq30_demo.sim";
    QString DemoFirmware() const { return startup + '/' + QLatin1String(kDemoFirmware); }
    // The demo calculator's state file "current.QuillonState" in the data folder.
    QString StateFile() const { return data + QStringLiteral("/current.QuillonState"); }
    // The state file of the firmware image at `firmwarePath`, so that a firmware never
    // restores another one's memory: the demo's own for the bundled demo, else
    // "<image name>-<hash>.QuillonState" in the data folder, <hash> being the first 8 hex
    // digits of the SHA-256 of the image's bytes (an image changed in place gets a fresh file).
    QString StateFileFor(const QString& firmwarePath) const;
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

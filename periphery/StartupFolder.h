#pragma once
// The start-up folder: where the firmware images, Dll/ and Help/ lie. A build tree puts them
// beside the executable; an install puts them in lib/pebblecast/ beside the executable's bin/
// folder, found from the executable's own location so that a moved install keeps working.
#include <QString>

namespace pebblecast {

// The start-up folder of an executable that lies in `executableDir`: the install's folder
// when it exists, else `executableDir` itself.
QString StartupFolderFor(const QString& executableDir);
// The start-up folder of the running program; an application object must exist.
QString StartupFolder();

}  // namespace pebblecast

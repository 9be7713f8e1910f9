#pragma once

class QApplication;

namespace pebblecast {

// Installs Qt's own French translation (qtbase_fr.qm from Qt's translations folder) so the
// standard dialogs and buttons speak French. Returns false, changing nothing, when the file is
// not there.
bool InstallFrenchTranslations(QApplication& app);

}  // namespace pebblecast

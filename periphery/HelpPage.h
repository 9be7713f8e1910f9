#pragma once

#include <QString>

class QWidget;

namespace pebblecast {

// The help page's path under the start-up directory (the folder that holds the program).
QString HelpPagePath(const QString& startupDir);

// Opens the help page in the default browser. When the page is missing or no browser can be
// started, a French message box (child of `parent`) names the file and false is returned.
bool OpenHelpPage(const QString& startupDir, QWidget* parent = nullptr);

}  // namespace pebblecast

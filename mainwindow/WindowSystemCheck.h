#pragma once
// Making the application object when no window system may be reachable (no DISPLAY, a display
// that does not answer): Qt then ends the program with a fatal message and its own advice in
// English. Here the user reads the caller's line instead.
#include <QApplication>
#include <QString>

#include <optional>

namespace pebblecast {

// Makes `app` from the command line. When Qt finds no window system to show windows on,
// prints `noWindowSystem` on stderr and ends the process at once with `exitCode`: Qt is then
// half made and nothing else may run. Qt's messages while the object is made are held back
// and passed on once it exists. `argc` must outlive `app`.
void MakeApplicationOrEnd(std::optional<QApplication>& app, int& argc, char** argv,
                          const QString& noWindowSystem, int exitCode);

}  // namespace pebblecast

#pragma once
// The application: reads the command line, makes sure only one copy runs (a second one brings
// the first one's window to the front), loads the French translation of Qt's own dialogs, then
// runs the main window until it closes.
#include <QString>

#include <optional>

namespace pebblecast {

struct CommandLine {
    QString firmwarePath;  // --firmware or the one argument; empty: the bundled demo firmware
    // Set when the command line was fully handled (--help, --version, a bad option): the
    // program prints `output` and ends with `exitCode`.
    std::optional<int> exitCode;
    QString output;
    bool toStderr = false;
};

// Parses the arguments (argv[0] included); an application object must exist.
CommandLine ParseCommandLine(const QStringList& arguments);

class Application {
public:
    // The name of the lock that keeps a second copy from starting.
    static constexpr const char* kInstanceLockName = "MZEA-23518-067796-2TXKKMZAPRCEUQ";
    // The exit status when no window system can be reached, as for a bad command line.
    static constexpr int kExitNoDisplay = 2;

    int Run(int argc, char** argv);
};

}  // namespace pebblecast

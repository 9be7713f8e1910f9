#pragma once
// A program started by the toolchain and watched until it ends. It runs in a process group of
// its own, so that Ctrl+C in the terminal reaches only us and we decide how it ends; a program
// still running when this object goes is stopped and reaped.
#include <sys/types.h>
#include <optional>
#include <string>
#include <vector>

namespace pebblecast::zr480::tools {

class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts `path` without arguments, with this process's environment plus `extraEnvironment`
    // ("NAME=value" entries). False with the reason in `error` when it cannot be started.
    bool Start(const std::string& path, const std::vector<std::string>& extraEnvironment,
               std::string& error);

    // Whether the program has ended; reaps it the first time.
    bool HasEnded();
    // Waits up to `ms` milliseconds for the program to end; true when it has.
    bool WaitForEnd(int ms);
    // Ends the program: SIGTERM, then SIGKILL if it is still there a second later.
    void Stop();
    // How it ended, for messages: "exit status N" or "signal N"; empty while it runs.
    std::string EndDescription() const;
    bool EndedCleanly() const;

private:
    pid_t m_pid = -1;
    std::optional<int> m_waitStatus;
};

}  // namespace pebblecast::zr480::tools

/*
 * Starts a program with posix_spawn in a process group of its own and records how it ended.
 * HasEnded polls waitpid without blocking and caches the status, so the child is reaped only once.
 * WaitForEnd repeats that poll every 2 ms until a deadline. Stop escalates from SIGTERM to
 * SIGKILL, and the destructor calls Stop.
 */
#include "tools/src/ProgramProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace pebblecast::zr480::tools {

ProgramProcess::~ProgramProcess() {
    Stop();
}

bool ProgramProcess::Start(const std::string& path,
                           const std::vector<std::string>& extraEnvironment, std::string& error) {
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    for (const std::string& entry : extraEnvironment)
        environment.push_back(const_cast<char*>(entry.c_str()));
    environment.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // A group of 0 makes the child's own pid its group, so a terminal's Ctrl+C to our group does
    // not reach it.
    posix_spawnattr_setpgroup(&attributes, 0);
    const int result =
        posix_spawn(&m_pid, path.c_str(), nullptr, &attributes, arguments, environment.data());
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        m_pid = -1;
        // posix_spawn returns the error number rather than setting errno, hence strerror(result).
        error = "cannot start '" + path + "': " + std::strerror(result);
        return false;
    }
    // Clears any earlier status, so a restarted object counts as running.
    m_waitStatus.reset();
    return true;
}

bool ProgramProcess::HasEnded() {
    // A program that was never started counts as ended.
    if (m_pid < 0 || m_waitStatus) return true;
    int status = 0;
    // WNOHANG returns 0 while the child runs; an error return is treated the same way.
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
    m_waitStatus = status;
    return true;
}

bool ProgramProcess::WaitForEnd(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!HasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ProgramProcess::Stop() {
    if (HasEnded()) return;
    kill(m_pid, SIGTERM);
    if (WaitForEnd(1000)) return;
    kill(m_pid, SIGKILL);
    // After SIGKILL, waits up to 5 s more; the outcome is not checked.
    WaitForEnd(5000);
}

std::string ProgramProcess::EndDescription() const {
    if (!m_waitStatus) return {};
    if (WIFEXITED(*m_waitStatus))
        return "exit status " + std::to_string(WEXITSTATUS(*m_waitStatus));
    // Any status that is not a normal exit is reported as a signal.
    return "signal " + std::to_string(WTERMSIG(*m_waitStatus));
}

bool ProgramProcess::EndedCleanly() const {
    return m_waitStatus && WIFEXITED(*m_waitStatus) && WEXITSTATUS(*m_waitStatus) == 0;
}

}  // namespace pebblecast::zr480::tools

#pragma once
// The test driver behind `zr480 drive`: creates the shared block, starts the program in test
// mode, sends each request and prints its answer, then makes the program quit.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/SharedMemory.h"
#include "core/TestBlock.h"
#include "tools/src/ProgramProcess.h"

namespace pebblecast::zr480::tools {

struct DriveOptions {
    std::string program;   // the program to start
    int timeoutMs = 5000;  // the longest wait for one answer
    std::vector<std::vector<uint8_t>> requests;
};

class InterruptWatch;

class TestDriver {
public:
    // How long the program has to end after the quit command before it is stopped.
    static constexpr int kQuitWaitMs = 10000;
    // How long a program still attached to a stale block is given to obey its quit command.
    static constexpr int kStaleQuitWaitMs = 1000;

    TestDriver(const DriveOptions& options, std::ostream& out, std::ostream& err);

    // The whole session. Returns 0 when every request was answered and the program ended
    // cleanly, 1 otherwise; the shared block is removed in every case.
    int Run(const InterruptWatch& interrupts);

private:
    enum class Outcome { Answered, TimedOut, ProgramEnded, Interrupted };

    bool Prepare();
    Outcome AwaitAnswer(TestBlock& block, const InterruptWatch& interrupts);
    bool Quit(TestBlock& block);
    void Fail(const std::string& message);

    const DriveOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_programName;
    SharedMemory m_memory;
    ProgramProcess m_program;
};

}  // namespace pebblecast::zr480::tools

#pragma once
// The test driver behind `zr480 drive`: creates the shared block, starts the program in test
// mode, sends each request and prints its answer, then makes the program quit.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "SharedMemory.h"
#include "TestBlock.h"

namespace zr480::tools {

struct DriveOptions {
    std::string program;   // the program to start
    int timeoutMs = 5000;  // the longest wait for one answer
    std::vector<std::vector<uint8_t>> requests;
};

class CInterruptWatch;

class CTestDriver {
public:
    // How long the program has to end after the quit command before it is stopped.
    static constexpr int kQuitWaitMs = 10000;
    // How long a program still attached to a stale block is given to obey its quit command.
    static constexpr int kStaleQuitWaitMs = 1000;

    CTestDriver(const DriveOptions& options, std::ostream& out, std::ostream& err);
    virtual ~CTestDriver() = default;

    // The whole session. Returns 0 when every request was answered and the program ended
    // cleanly, 1 otherwise; the shared block is removed in every case.
    int Run(const CInterruptWatch& interrupts);

private:
    enum class Outcome { Answered, TimedOut, ProgramEnded, Interrupted };

    bool Prepare();
    Outcome AwaitAnswer(CTestBlock& block, const CInterruptWatch& interrupts);
    bool Quit(CTestBlock& block);
    void Fail(const std::string& message);

    const DriveOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_programName;
    CSharedMemory m_memory;
    CProgramProcess m_program;
};

}  // namespace zr480::tools

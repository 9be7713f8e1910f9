/*
 * Runs a program under test and talks to it through a shared memory block. Prepare creates the
 * channel, telling any program still attached to an old one to quit, and then starts the program.
 * Run posts each request in turn and polls for the answer, the interrupt flag, the program's end
 * and a deadline. Each answer's payload is printed in lower-case hex on one line. Finally Quit
 * sends the quit command and requires the program to exit with status 0 in time. Failures go to
 * the error stream; the exit code is OK only when every request was answered and the program ended
 * cleanly.
 */
#include "tools/src/TestDriver.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tools/src/CliArguments.h"
#include "tools/src/InterruptWatch.h"
#include "tools/src/TextFormat.h"

namespace pebblecast::zr480::tools {

namespace {

constexpr auto kPollPeriod = std::chrono::milliseconds(1);

// Without any display the program gets Qt's offscreen platform: in test mode it shows nothing.
std::vector<std::string> ProgramEnvironment() {
    // A non-empty display variable or an explicit QT_QPA_PLATFORM leaves the environment as it is.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value) return {};
    return {"QT_QPA_PLATFORM=offscreen"};
}

}  // namespace

TestDriver::TestDriver(const DriveOptions& options, std::ostream& out, std::ostream& err)
    : m_options(options),
      m_out(out),
      m_err(err),
      m_programName(std::filesystem::path(options.program).filename().string()) {}

int TestDriver::Run(const InterruptWatch& interrupts) {
    if (!Prepare()) return kExitFailure;
    // The block is a view over the first kTestBlockSize bytes of the shared memory.
    TestBlock block(m_memory.Bytes().first<kTestBlockSize>());
    bool allAnswered = true;
    for (size_t i = 0; i < m_options.requests.size(); ++i) {
        block.PostRequest(m_options.requests[i]);
        const Outcome outcome = AwaitAnswer(block, interrupts);
        if (outcome == Outcome::Answered) {
            // endl flushes, so a reader sees each answer as soon as it arrives.
            m_out << LowerHexBytes(block.Payload()) << std::endl;
            continue;
        }
        allAnswered = false;
        if (outcome == Outcome::TimedOut) {
            // "timeout" keeps one output line per request, and the loop goes on to the next
            // request.
            m_out << "timeout" << std::endl;
            Fail("request " + std::to_string(i + 1) + " was not answered within " +
                 std::to_string(m_options.timeoutMs) + " ms");
        } else if (outcome == Outcome::ProgramEnded) {
            Fail(m_programName + " ended (" + m_program.EndDescription() +
                 ") before answering request " + std::to_string(i + 1));
            // Returns without Quit, since the program is already gone.
            return kExitFailure;
        } else {
            Fail("interrupted; " + m_programName + " is told to quit");
            // An interrupt ends the loop but still goes through Quit, so the program is told to
            // end.
            break;
        }
    }
    const bool ended = Quit(block);
    return allAnswered && ended ? kExitOk : kExitFailure;
}

bool TestDriver::Prepare() {
    bool stale = false;
    const Result<void> created =
        m_memory.Create(TestChannelName(), kTestBlockSize, [&stale](std::span<uint8_t> bytes) {
            // A program may still be attached to it.
            TestBlock(bytes.first<kTestBlockSize>()).SetCommand(kCommandQuit);
            stale = true;
        });
    if (!created) {
        Fail(created.Message());
        return false;
    }
    // The pause gives a program still attached to the old block time to see the quit.
    if (stale) std::this_thread::sleep_for(std::chrono::milliseconds(kStaleQuitWaitMs));
    std::string error;
    if (!m_program.Start(m_options.program, ProgramEnvironment(), error)) {
        Fail(error);
        return false;
    }
    return true;
}

TestDriver::Outcome TestDriver::AwaitAnswer(TestBlock& block, const InterruptWatch& interrupts) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(m_options.timeoutMs);
    for (;;) {
        // The answer is checked first, so an answer that arrives together with an interrupt, the
        // program's end or the deadline still counts.
        if (block.Command() == kCommandAnswered) return Outcome::Answered;
        if (interrupts.Raised()) return Outcome::Interrupted;
        if (m_program.HasEnded()) return Outcome::ProgramEnded;
        if (std::chrono::steady_clock::now() >= deadline) return Outcome::TimedOut;
        std::this_thread::sleep_for(kPollPeriod);
    }
}

bool TestDriver::Quit(TestBlock& block) {
    block.SetCommand(kCommandQuit);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kQuitWaitMs);
    while (!m_program.HasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            m_program.Stop();
            // The seconds come from integer division; for example, 2500 ms reads as "2 s".
            Fail(m_programName + " did not end within " + std::to_string(kQuitWaitMs / 1000) +
                 " s of the quit command and was stopped");
            return false;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    if (m_program.EndedCleanly()) return true;
    Fail(m_programName + " ended with " + m_program.EndDescription());
    return false;
}

void TestDriver::Fail(const std::string& message) {
    m_err << "zr480 drive: " << message << std::endl;
}

}  // namespace pebblecast::zr480::tools

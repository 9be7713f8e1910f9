// zr480 drive run in-process against a stand-in program: the test itself plays the program's
// part with the program's relay and the test firmware on a headless machine, and the started
// stand-in is a script that ends when the test says so. The real program is driven by the
// integration test tests/e2e/testmode_drive.sh.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/FirmwareImage.h"
#include "core/Machine.h"
#include "core/MailboxRelay.h"
#include "core/SharedMemory.h"
#include "tests/tools/ToolTestSupport.h"
#include "tools/src/TextFormat.h"

namespace pebblecast::zr480::tools::test {
namespace {

// The program's part: waits for the driver's block, relays it every few passes of a headless
// machine running the test firmware (or none) and, on the quit command, lets the stand-in end.
class FakeProgram {
public:
    // The lambda captures `channel`, `done` and `firmware` by value, so the thread never reads the
    // caller's strings. The thread starts here, which puts the program's part in motion before
    // anything that follows the construction.
    FakeProgram(const std::string& channel, const std::filesystem::path& done, bool firmware)
        : m_thread([=] { Run(channel, done, firmware); }) {}
    // Destruction blocks until Run returns. In Drive that is after RunZr480 has come back, so the
    // result is returned only once the done file has been written or the deadline has passed.
    ~FakeProgram() { m_thread.join(); }

private:
    // Run waits for the drive command to create the channel, boots the autotest image on a machine
    // with a virtual clock, then alternates relay steps with batches of passes until Step returns
    // true or the deadline passes. It then writes the done file that ends the program script.
    static void Run(const std::string& channel, const std::filesystem::path& done, bool firmware) {
        SharedMemory memory;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The channel exists only once the drive command has made it, so Open is retried each
        // millisecond. The same 10 s deadline covers this wait and the relay loop below.
        while (memory.Open(channel, kTestBlockSize) != SharedMemory::OpenResult::Mapped) {
            if (std::chrono::steady_clock::now() > deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The machine is booted even when `firmware` is false. The relay is then given nullptr
        // instead of it, and with no machine the timeout test sees its requests go unanswered.
        auto image = ReadFirmwareImage(AUTOTEST_IMAGE);
        Machine machine(std::make_unique<VirtualClock>());
        machine.Boot(*image);
        machine.SetRunFlag(true);
        MailboxRelay relay(firmware ? &machine : nullptr);
        // The block is built over the fixed-size first span of the mapping, and `memory` stays in
        // scope for the whole loop.
        const TestBlock block(memory.Bytes().first<kTestBlockSize>());
        // Step runs before each batch, and true ends the loop. The 1000 passes and 1 ms sleep
        // between steps let the firmware work on a request before the relay looks again.
        while (!relay.Step(block) && std::chrono::steady_clock::now() < deadline) {
            for (int i = 0; i < 1000; ++i) machine.RunPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // This file is what the script's wait loop polls for, so writing it lets the started
        // program exit after the quit.
        std::ofstream(done) << "quit\n";
    }

    std::thread m_thread;
};

// Each test gets a channel name unique to this process and a scratch folder holding an executable
// shell script. The script loops until the done file appears.
class DriveCommandTest : public testing::Test {
protected:
    void SetUp() override {
        // The drive command is pointed at the channel through this variable. The last argument 1
        // replaces any earlier value, and TearDown removes the variable again.
        setenv("PEBBLECAST_TEST_CHANNEL", channel.c_str(), 1);
        // The script checks every 10 ms for `done` in the scratch folder. The path is
        // single-quoted inside the script.
        const std::string script =
            scratch.Write("program", "#!/bin/sh\nwhile [ ! -e '" + (scratch / "done").string() +
                                         "' ]; do sleep 0.01; done\n");
        // Mode 0755 makes the script executable, so the drive command can start it as --program.
        chmod(script.c_str(), 0755);
    }
    void TearDown() override { unsetenv("PEBBLECAST_TEST_CHANNEL"); }

    // The fixed prefix "drive --program <script>" goes before the test's arguments. FakeProgram is
    // constructed before RunZr480 so its thread is already polling for the channel, and its
    // destructor joins before the result is returned.
    CommandResult Drive(std::vector<std::string> args, bool firmware = true) {
        args.insert(args.begin(), {"drive", "--program", (scratch / "program").string()});
        FakeProgram program(channel, scratch / "done", firmware);
        return RunZr480(args);
    }
    // True only when Open reports Missing, meaning the drive command removed the channel before
    // returning.
    bool ChannelRemoved() const {
        SharedMemory memory;
        return memory.Open(channel, kTestBlockSize) == SharedMemory::OpenResult::Missing;
    }

    // The pid suffix keeps test processes running at the same time from sharing one channel.
    const std::string channel = "/zr480-drive-test-" + std::to_string(getpid());
    ScratchDir scratch;
};

// An answer line: `bytes` followed by zeros up to 206 bytes.
std::string Line(const std::vector<uint8_t>& bytes) {
    // The bytes are copied from the start with no bound, so `bytes` must be no longer than
    // kTestPayloadSize. Every later byte stays zero.
    std::vector<uint8_t> payload(kTestPayloadSize, 0);
    std::copy(bytes.begin(), bytes.end(), payload.begin());
    // The whole payload, zeros included, is printed as lowercase hex, with one newline per answer
    // line.
    return LowerHexBytes(payload) + "\n";
}

// The requests go in command-line order: "0134", then the file's lines, then "FF". The empty line
// adds nothing and "  01ab  " counts once, so four answer lines are expected in that order.
TEST_F(DriveCommandTest, PrintsOneAnswerLinePerRequestThenQuits) {
    const std::string file = scratch.Write("requests", "020000000000120000000007\n\n  01ab  \n");
    const CommandResult result = Drive({"0134", "--file", file, "FF"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, Line({0x34, 0x01}) +
                              Line({0x00, 0x02, 0, 0, 0, 0, 0x19, 0x00, 0, 0, 0, 0x07}) +
                              Line({0xAB, 0x01}) + Line({0xE1, 0xFF}));
    EXPECT_TRUE(ChannelRemoved());
}

// With `firmware` false nothing answers. Each of the two requests still waits its 200 ms and gets
// its own "timeout" line and stderr line; status 1 follows.
TEST_F(DriveCommandTest, AnUnansweredRequestPrintsTimeoutAndStillQuits) {
    const CommandResult result = Drive({"--timeout-ms", "200", "01", "02"}, false);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "timeout\ntimeout\n");
    EXPECT_EQ(result.err,
              "zr480 drive: request 1 was not answered within 200 ms\n"
              "zr480 drive: request 2 was not answered within 200 ms\n");
    EXPECT_TRUE(ChannelRemoved());
}

// These cases call RunZr480 without FakeProgram, since the program either cannot start or, as
// /bin/true, exits at once. Each must still leave no channel behind.
TEST_F(DriveCommandTest, AProgramThatCannotRunOrEndsEarlyIsReportedOnOneLine) {
    const struct {
        std::string program, message;
    } cases[] = {
        {(scratch / "absent").string(),
         "cannot start '" + (scratch / "absent").string() + "': No such file or directory"},
        {"/bin/true", "true ended (exit status 0) before answering request 1"},
    };
    for (const auto& c : cases) {
        const CommandResult result = RunZr480({"drive", "--program", c.program, "01"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "zr480 drive: " + c.message + "\n");
        EXPECT_TRUE(ChannelRemoved());
    }
}

TEST_F(DriveCommandTest, BadArgumentsAreRefusedBeforeAnythingStarts) {
    const std::string bad = scratch.Write("bad", "01\n0x02\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "no request given"},
        {{"012"}, "request 1 has an odd number of hex digits: '012'"},
        {{"01", "zz"}, "request 2 is not hexadecimal: 'zz'"},
        {{std::string(414, '0')}, "request 1 is 207 bytes long (at most 206)"},
        {{"--file", bad}, bad + ":2 is not hexadecimal: '0x02'"},
        {{"--file", (scratch / "none").string()},
         "cannot read request file '" + (scratch / "none").string() +
             "': No such file or directory"},
        {{"--timeout-ms", "0", "01"}, "--timeout-ms out of range: 0 (allowed 1..3600000)"},
        {{"--wait", "01"}, "unknown option '--wait'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"drive", "--program", "/bin/false"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult result = RunZr480(args);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.err, "zr480 drive: " + c.message + "\n");
    }
    // The channel is checked once, after all the refused runs.
    EXPECT_TRUE(ChannelRemoved());
}

}  // namespace
}  // namespace pebblecast::zr480::tools::test

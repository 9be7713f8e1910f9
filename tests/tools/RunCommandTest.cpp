// zr480 run, asm, dis and bench through their command lines: small programs assembled and run,
// their JSON report, their display as text, key clicks, state files and argument errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <utility>

#include "core/MachineState.h"
#include "tests/tools/ToolTestSupport.h"

namespace pebblecast::zr480::tools::test {
namespace {

constexpr int kScratchRegister = 0x13;  // a plain register the test programs write results to

// The fields of the --json report that the tests look at.
struct RunReport {
    // The word that ended the run; the tests see "stop", "steps", "time" and "undefined".
    std::string end;
    uint64_t steps = 0;
    double ms = 0;
    int pc = 0;
    int cpuState = 0;
    // Indexed by register number in the tests. ParseReport expects 68 values here and 27 in
    // `page1`.
    std::vector<int> sfr;
    std::vector<int> page1;
};

// This finds the first `"key": [...]` in the text and splits its contents on commas; stoi skips
// the space after each comma. An absent key or an empty list gives an empty vector. The key goes
// into the pattern unescaped, so only plain names are meant.
std::vector<int> NumberList(const std::string& json, const std::string& key) {
    std::smatch match;
    std::vector<int> out;
    if (!std::regex_search(json, match, std::regex("\"" + key + "\": \\[([0-9, ]*)\\]")))
        return out;
    std::stringstream list(match[1].str());
    for (std::string item; std::getline(list, item, ',');) out.push_back(std::stoi(item));
    return out;
}

// The output must be exactly one line with the fields in this order and a final newline. Otherwise
// the test records a failure and a default report comes back, with end "", zeros and empty lists.
RunReport ParseReport(const std::string& json) {
    RunReport report;
    std::smatch match;
    const std::regex pattern(
        "^\\{\"end\": \"([a-z]+)\", \"steps\": ([0-9]+), \"ms\": ([0-9.]+), \"pc\": ([0-9]+), "
        "\"cpu_state\": ([0-9]+), \"sfr\": \\[[0-9, ]*\\], \"page1\": \\[[0-9, ]*\\]\\}\n$");
    // regex_match needs the whole string to match, so any extra output, such as a second line,
    // fails the parse.
    if (!std::regex_match(json, match, pattern)) {
        ADD_FAILURE() << "not a run report: " << json;
        return report;
    }
    report.end = match[1];
    report.steps = std::stoull(match[2]);
    report.ms = std::stod(match[3]);
    report.pc = std::stoi(match[4]);
    report.cpuState = std::stoi(match[5]);
    report.sfr = NumberList(json, "sfr");
    report.page1 = NumberList(json, "page1");
    EXPECT_EQ(report.sfr.size(), 68u);
    EXPECT_EQ(report.page1.size(), 27u);
    return report;
}

class RunCommand : public testing::Test {
protected:
    // Assembles `source` into an image in the scratch folder and returns its path.
    std::string Image(const std::string& source, const std::string& name = "prog") {
        const std::string sourcePath = m_dir.Write(name + ".s", source);
        const std::string imagePath = (m_dir / (name + ".sim")).string();
        const CommandResult result = RunZr480({"asm", sourcePath, "-o", imagePath});
        EXPECT_EQ(result.status, 0) << result.err;
        return imagePath;
    }

    // --json goes right after the image, and a non-zero status is recorded as a failure before the
    // output is parsed.
    RunReport Run(const std::string& image, std::vector<std::string> options) {
        std::vector<std::string> args = {"run", image, "--json"};
        args.insert(args.end(), options.begin(), options.end());
        const CommandResult result = RunZr480(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return ParseReport(result.out);
    }

    ScratchDir m_dir;
};

// Every program starts here: code begins after the words the loader clears (12-15).
const std::string kPrologue = ".org 0\n  LJMP main\n.org 0x10\nmain:\n";

// Worked value: with STATUS cleared, DADCA adds 0x23 to the 0x19 at 0x40 as decimal digits, giving
// 0x42. Main starts at 0x10, and eight one-word instructions fill 0x10 to 0x17, so the pc after
// HALT is 0x18.
TEST_F(RunCommand, ComputesAndStopsWithRegistersInTheReport) {
    const std::string image = Image(kPrologue +
                                    "  LDI 0x19\n  STA 0x40\n  LDI 0x23\n  CLRF STATUS\n"
                                    "  DADCA 0x40\n  STA 0x13\n  LDI 0xFF\n  HALT\n");
    const RunReport report = Run(image, {});
    EXPECT_EQ(report.end, "stop");
    EXPECT_EQ(report.cpuState, 3);
    EXPECT_EQ(report.sfr[kScratchRegister], 0x42);  // decimal 19 + 23
    EXPECT_EQ(report.sfr[10], 0xFF);                // ACC
    EXPECT_EQ(report.pc, 0x18);                     // after the HALT
    EXPECT_EQ(report.steps, 9u);                    // the LJMP and eight instructions
    EXPECT_GE(report.ms, 200);                      // HALT into the stop state waits 200 ms
}

// Worked count: 11 steps are the LJMP plus five rounds of INCF and JMP (1 + 2 × 5), so the
// register holds 5. The time limit must stop within 0.1 ms past 3 ms.
TEST_F(RunCommand, StepAndTimeLimitsEndTheRun) {
    const std::string image = Image(kPrologue + "loop: INCF 0x13\n  JMP loop\n");
    const RunReport bySteps = Run(image, {"--steps", "11"});
    EXPECT_EQ(bySteps.end, "steps");
    EXPECT_EQ(bySteps.steps, 11u);
    EXPECT_EQ(bySteps.sfr[kScratchRegister], 5);

    const RunReport byTime = Run(image, {"--until-ms", "3"});
    EXPECT_EQ(byTime.end, "time");
    EXPECT_GE(byTime.ms, 3);
    EXPECT_LT(byTime.ms, 3.1);

    // A longer tick makes the same virtual time hold fewer instructions.
    const RunReport slowTicks = Run(image, {"--until-ms", "3", "--tick-ns", "4000"});
    EXPECT_LT(slowTicks.steps, byTime.steps);
}

// There is no prologue here, so the NOP sits at word 0 and the undefined word at 1. The two steps
// are the NOP and the undefined word, and the pc stays on the undefined word.
TEST_F(RunCommand, UndefinedWordEndsTheRun) {
    const RunReport report = Run(Image("  NOP\n  .word 0x2B00\n  NOP\n"), {});
    EXPECT_EQ(report.end, "undefined");
    EXPECT_EQ(report.steps, 2u);
    EXPECT_EQ(report.pc, 1);
}

// Each trace line shows the address, the encoded word, the disassembly, then ACC and STATUS after
// the instruction. The last line is the summary that begins with "end=".
TEST_F(RunCommand, TracePrintsEachInstructionWithAccAndStatus) {
    const CommandResult result =
        RunZr480({"run", Image("  LDI 0x05\n  ADDI 0xFB\n  NOP\n"), "--trace", "--steps", "2"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::string first, second, summary;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, summary);
    EXPECT_TRUE(std::regex_match(first, std::regex("/\\* 000000  4E05      \\*/  LDI    0x05 +"
                                                   "ACC=05 STATUS=C0")))
        << first;
    std::smatch status;
    ASSERT_TRUE(std::regex_match(second, status,
                                 std::regex("/\\* 000001  4AFB      \\*/  ADDI   0xFB +"
                                            "ACC=00 STATUS=([0-9A-F]{2})")))
        << second;
    // Worked sum: 0x05 + 0xFB = 0x100, so ACC keeps 0x00 and a carry leaves the byte.
    EXPECT_EQ(std::stoi(status[1], nullptr, 16) & 0x05, 0x05);  // 5 + 0xFB: Z and CY set
    EXPECT_EQ(summary.rfind("end=steps steps=2 ", 0), 0u) << summary;
}

// A program that draws a known pattern, then halts with the display on (sleep) or off (stop).
std::string DrawingProgram(bool sleepOnHalt) {
    return kPrologue +
           "  LDI 0x21\n  STA LCDCTL\n  BSET PTRCTL, 2\n"  // display on, LCDADR steps up
           "  LDI 0x01\n  STA LCDDAT\n  LDI 0x02\n  STA LCDDAT\n  LDI 0x04\n  STA LCDDAT\n"
           "  LDI 0x08\n  STA LCDDAT\n  LDI 0x10\n  STA LCDDAT\n"
           "  LDI 1\n  STA LCDPAGE\n  CLRF LCDADR\n  LDI 0xFF\n  STA LCDDAT\n"
           "  LDI 2\n  STA LCDPAGE\n  LDI 66\n  STA LCDADR\n  LDI 0x03\n  STA LCDDAT\n" +
           (sleepOnHalt ? "  BSET SYSCTL, 1\n" : "") + "  HALT\n";
}

// Bit i of the byte in column c on page p darkens row 8p + i of column c. Worked: 0x04 written in
// column 2 of page 0 darkens row 2, column 2. Only rows 16 and 17 of page 2 are among the 18 rows
// printed.
TEST_F(RunCommand, LcdShowsTheVisibleFrameAsText) {
    std::vector<std::string> rows(18, std::string(67, '.'));
    for (int i = 0; i < 5; ++i) rows[size_t(i)][size_t(i)] = '#';   // page 0, a diagonal
    for (int row = 8; row < 16; ++row) rows[size_t(row)][0] = '#';  // page 1, column 0
    rows[16][66] = rows[17][66] = '#';                              // page 2, bits 0-1
    std::string expected;
    for (const std::string& row : rows) expected += row + "\n";

    const CommandResult on =
        RunZr480({"run", Image(DrawingProgram(true), "sleep"), "--until-ms", "50", "--lcd"});
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(on.out, expected);

    // Halted into the stop state with SYSCTL bit 1 clear, the panel is blank.
    const CommandResult off = RunZr480({"run", Image(DrawingProgram(false), "stop"), "--lcd"});
    ASSERT_EQ(off.status, 0) << off.err;
    std::string blank;
    for (int row = 0; row < 18; ++row) blank += std::string(67, '.') + "\n";
    EXPECT_EQ(off.out, blank);
}

// Waits for the "+" key (return line 1, drive line 1): drive lines low, return lines pulled
// high, so a held key reads 0 on PORTB bit 1.
const std::string kWaitForPlus = kPrologue +
                                 "  LDI 0xFF\n  STA PBLVL\n  CLRF PASEL\n  CLRF PORTA\n"
                                 "wait: JBS PORTB, 1, wait\n"
                                 "  LDI 0x42\n  STA 0x13\n  HALT\n";

// "+" pulls its return line low only while held from 5 ms, so the loop exits and 0x42 is written.
// "7" leaves the loop spinning until the 20 ms limit. "#41" names the same key by index.
TEST_F(RunCommand, KeyClickReachesTheFirmwareAtItsTime) {
    const std::string image = Image(kWaitForPlus);
    const RunReport pressed = Run(image, {"--key", "+@5"});
    EXPECT_EQ(pressed.end, "stop");
    EXPECT_EQ(pressed.sfr[kScratchRegister], 0x42);
    EXPECT_GE(pressed.ms, 5);

    const RunReport otherKey = Run(image, {"--key", "7@5", "--until-ms", "20"});
    EXPECT_EQ(otherKey.end, "time");
    EXPECT_EQ(otherKey.sfr[kScratchRegister], 0);

    const RunReport byIndex = Run(image, {"--key", "#41@5"});  // "+" is key 41
    EXPECT_EQ(byIndex.sfr[kScratchRegister], 0x42);
}

// Arms the power-key line as a wake source and switches off; after waking it writes 0x55.
const std::string kSleepUntilPowerKey = kPrologue +
                                        "  LDI 0x01\n  STA PALVL\n  STA PAWAKE\n  HALT\n"
                                        "  LDI 0x55\n  STA 0x13\n  HALT\n";

// One run of the power-key program: the clicks to give, and the value expected in the scratch
// register.
struct PowerCase {
    std::vector<std::string> keys;
    int scratch;  // what the firmware wrote, 0 when it never woke
};

// This mixes the RunCommand helpers with a parameter, so each PowerCase runs as its own test.
class PowerKey : public RunCommand, public testing::WithParamInterface<PowerCase> {};

// Every case ends in "stop": either the first HALT is never woken or the second HALT is reached.
// Only a click of On/Off, or of key #0, lets the program write 0x55.
TEST_P(PowerKey, WakesAStoppedCpuOtherKeysDoNot) {
    std::vector<std::string> options;
    for (const std::string& key : GetParam().keys) options.insert(options.end(), {"--key", key});
    const RunReport report = Run(Image(kSleepUntilPowerKey), options);
    EXPECT_EQ(report.end, "stop");
    EXPECT_EQ(report.sfr[kScratchRegister], GetParam().scratch);
    EXPECT_EQ(report.sfr[49] & 1, 1);  // PORTA bit 0 is high again after the click
}

// The five cases are: no click, only "7", On/Off by caption, the same key by index, and "7" at 250
// ms before On/Off at 300, which still wakes.
INSTANTIATE_TEST_SUITE_P(RunCommand, PowerKey,
                         testing::Values(PowerCase{{}, 0}, PowerCase{{"7@300"}, 0},
                                         PowerCase{{"On/Off@300"}, 0x55},
                                         PowerCase{{"#0@300"}, 0x55},
                                         PowerCase{{"On/Off@300", "7@250"}, 0x55}));

// The program writes common RAM, bank 5, the LCD and the scratch register, then spins, so the
// state saved at 2 ms holds all four. Worked offsets: 159 + 5 × 128 = 799 for bank 5, and 64 +
// 0x13 = 83 for the register.
TEST_F(RunCommand, StateFileRoundTrip) {
    const std::string image = Image(kPrologue +
                                    "  LDI 0x77\n  STA 0x40\n  LDB0 5\n  LDI 0x66\n  STA 0x80\n"
                                    "  LDI 0x21\n  STA LCDCTL\n  LDI 0x3C\n  STA LCDDAT\n"
                                    "  LDI 0x99\n  STA 0x13\nloop: JMP loop\n");
    const std::string first = (m_dir / "first.state").string();
    const std::string second = (m_dir / "second.state").string();
    const RunReport saved = Run(image, {"--until-ms", "2", "--state-out", first});
    const std::vector<uint8_t> bytes = ReadBytes(first);
    ASSERT_EQ(bytes.size(), kStateFileSize);
    EXPECT_EQ(bytes[0], 0x77);              // common RAM 0x40
    EXPECT_EQ(bytes[159 + 5 * 128], 0x66);  // bank 5, first byte
    EXPECT_EQ(bytes[32927], 0x3C);          // LCD page 0, column 0
    EXPECT_EQ(bytes[64 + kScratchRegister], 0x99);

    // Restored and saved again without running, the file comes back unchanged; the restored
    // registers are those of the first run.
    const RunReport restored =
        Run(image, {"--state-in", first, "--steps", "0", "--state-out", second});
    EXPECT_EQ(ReadBytes(second), bytes);
    EXPECT_EQ(restored.sfr, saved.sfr);
    EXPECT_EQ(restored.pc, saved.pc);

    const CommandResult lcd =
        RunZr480({"run", image, "--state-in", first, "--steps", "0", "--lcd"});
    // 18 rows of 68 characters each: 67 dots and a newline.
    ASSERT_EQ(lcd.out.size(), 18u * 68);
    // Worked bits: 0x3C is 0b00111100, so bits 2 to 5 are set and rows 2 to 5 of column 0 are
    // dark.
    for (int row = 0; row < 8; ++row)  // 0x3C in column 0: rows 2-5 dark
        EXPECT_EQ(lcd.out[size_t(row) * 68], row >= 2 && row <= 5 ? '#' : '.') << row;
}

// The file is one byte short of 34816. The check on its size comes before the run, with status 2
// and nothing on stdout.
TEST_F(RunCommand, StateFileOfTheWrongSizeIsRefused) {
    const std::string image = Image("  HALT\n");
    const std::string shortFile = m_dir.Write("short.state", std::string(34815, '\0'));
    const CommandResult result = RunZr480({"run", image, "--state-in", shortFile});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "zr480 run: state file '" + shortFile +
                              "' is 34815 bytes; a state file is 34816 bytes\n");
}

TEST_F(RunCommand, AsmWritesImageAndListingOnlyWithoutErrors) {
    const std::string good = m_dir.Write("good.s", "  LDI 1\n  HALT\n");
    const std::string image = (m_dir / "out.sim").string();
    const std::string listing = (m_dir / "out.lst").string();
    const CommandResult ok = RunZr480({"asm", good, "-o", image, "-l", listing});
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ReadBytes(image), (std::vector<uint8_t>{0x01, 0x4E, 0x02, 0x00}));
    EXPECT_FALSE(ReadBytes(listing).empty());

    const std::string bad = m_dir.Write("bad.s", "  LDI 1\n  LDX\n");
    const std::string badImage = (m_dir / "bad.sim").string();
    const CommandResult failed = RunZr480({"asm", bad, "-o", badImage});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, bad + ":2:3: error: unknown mnemonic 'LDX'\n");
    EXPECT_FALSE(std::filesystem::exists(badImage));
}

// JEQ takes a second word for its target, so its line shows both words, 570A and 0000.
TEST_F(RunCommand, DisPrintsTheImage) {
    const CommandResult result = RunZr480({"dis", Image("  LDI 1\n  JEQ ACC, 0\n")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "/* 000000  4E01      */  LDI    0x01\n"
              "/* 000001  570A 0000 */  JEQ    ACC, 0x0000\n");
}

// A timed bench ends with the instructions_per_second line. A bench given --passes instead must
// start with exactly that count of instructions.
TEST_F(RunCommand, BenchPrintsInstructionsPerSecondLast) {
    const CommandResult result =
        RunZr480({"bench", Image("loop: INCF 0x40\n  JMP loop\n"), "--seconds", "0.2"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::regex_search(result.out, std::regex("\ninstructions_per_second=[0-9]+\n$")))
        << result.out;

    const CommandResult counted =
        RunZr480({"bench", Image("loop: INCF 0x40\n  JMP loop\n"), "--passes", "1000"});
    ASSERT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(counted.out.rfind("instructions=1000 ", 0), 0u) << counted.out;
}

// Help for each command is printed on stdout with status 0 and begins with its usage line.
TEST_F(RunCommand, EveryCommandHasHelp) {
    for (const char* command : {"asm", "dis", "run", "bench"}) {
        const CommandResult result = RunZr480({command, "--help"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out.rfind(std::string("usage: zr480 ") + command, 0), 0u) << command;
    }
}

// Bad arguments and unreadable files: one line on stderr, status 2.
TEST_F(RunCommand, BadArgumentsGiveOneLineAndStatusTwo) {
    const std::string image = Image("  HALT\n");
    const std::string missing = (m_dir / "missing.sim").string();
    const std::string directory = (m_dir / "").string();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"asm", image},
        {"asm", missing, "-o", image},
        {"asm", directory, "-o", image},
        {"asm", m_dir.Write("ok.s", "NOP"), "-o", (m_dir / "no" / "such.sim").string()},
        {"dis"},
        {"dis", image, "--count"},
        {"dis", image, "--from", "0x200000"},
        {"dis", missing},
        {"run", image, "--steps", "many"},
        {"run", image, "--key", "Nope@5"},
        {"run", image, "--key", "#47@5"},
        {"run", image, "--key", "7"},
        {"run", image, "--until-ms", "-1"},
        {"run", image, "--tick-ns", "0"},
        {"run", image, "--state-in", missing},
        {"run", image, "--frob"},
        {"bench", image, "--seconds", "0"},
        {"bench", missing},
    };
    for (const auto& args : cases) {
        const CommandResult result = RunZr480(args);
        std::string shown;
        for (const std::string& arg : args) shown += arg + " ";
        EXPECT_EQ(result.status, 2) << shown;
        EXPECT_EQ(result.err.rfind("zr480", 0), 0u) << shown << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << shown << result.err;
    }
}

// Files the program would block on, read without end or crash on: refused like a bad argument.
TEST_F(RunCommand, OnlyRegularFilesAreRead) {
    // A FIFO, a device file, a folder and a symlink to nothing are each passed as an input file.
    // The first three must be refused as not regular, while the dangling link is reported as not
    // found.
    const std::string image = Image("  HALT\n");
    const std::string fifo = (m_dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string dangling = (m_dir / "dangling").string();
    std::filesystem::create_symlink(m_dir / "none", dangling);
    const std::string notRegular = "is not a regular file";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"run", fifo}, notRegular},
        {{"run", "/dev/zero"}, notRegular},
        {{"run", (m_dir / "").string()}, notRegular},
        {{"dis", fifo}, notRegular},
        {{"bench", "/dev/urandom"}, notRegular},
        {{"asm", fifo, "-o", (m_dir / "out.sim").string()}, notRegular},
        {{"run", image, "--state-in", fifo}, notRegular},
        {{"run", image, "--state-in", "/dev/zero"}, notRegular},
        {{"run", image, "--state-in", dangling}, "No such file or directory"},
    };
    for (const auto& [args, reason] : cases) {
        const CommandResult result = RunZr480(args);
        EXPECT_EQ(result.status, 2) << args[0] << " " << args.back();
        EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace pebblecast::zr480::tools::test

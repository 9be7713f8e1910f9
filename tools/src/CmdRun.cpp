// zr480 run IMAGE.sim [options]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "core/KeyTable.h"
#include "core/LessonFile.h"
#include "core/MachineState.h"
#include "core/Registers.h"
#include "core/RegularFile.h"
#include "tools/src/Cli.h"
#include "tools/src/CliArguments.h"
#include "tools/src/HeadlessRunner.h"
#include "tools/src/LcdText.h"
#include "tools/src/TextFormat.h"

namespace pebblecast::zr480::tools {

namespace {

constexpr const char* kHelp =
    "usage: zr480 run IMAGE.sim [options]\n"
    "Runs a firmware image headless, on the calling thread, on a virtual clock: every run with\n"
    "the same arguments gives the same result. Without --steps or --until-ms it runs until the\n"
    "CPU meets an undefined word or is stopped with no key event left.\n"
    "\n"
    "  --tick-ns N         virtual nanoseconds per CPU tick (default 1000)\n"
    "  --steps N           stop after N passes of the emulation loop\n"
    "  --until-ms T        stop at virtual time T milliseconds\n"
    "  --key CAPTION@MS    click the key with this caption at virtual time MS, as the window's\n"
    "                      key button does (repeatable); '#N@MS' names key index N (0-46)\n"
    "  --keys-file FILE    click the keys of a lesson file (one caption a line, 'up x3' for\n"
    "                      three presses, '#' comments), as the window's replay does\n"
    "  --key-pace MS       virtual milliseconds from the start to the file's first click and\n"
    "                      between two of its clicks (default 400)\n"
    "  --state-in FILE     restore a 34816-byte state file after loading the image\n"
    "  --state-out FILE    write the state file of the machine at the end\n"
    "  --json              print {\"end\", \"steps\", \"ms\", \"pc\", \"cpu_state\", \"sfr\", "
    "\"page1\"}\n"
    "  --lcd               print the panel as 18 lines of 67 dots ('#' dark, '.' light)\n"
    "  --trace             print one line per executed instruction: address, words,\n"
    "                      instruction, ACC and STATUS after it\n"
    "\n"
    "Without --json and --lcd a one-line summary is printed. Key captions: ";

// Collects the command line. `clicks` gathers the --key clicks first, and the lesson file's clicks
// are appended later, before all of them are sorted by time.
struct RunOptions {
    std::string image;
    int64_t tickNs = 1000;
    RunLimits limits;
    std::vector<KeyClick> clicks;
    std::optional<std::string> keysFile;
    // The pace is used only for clicks taken from --keys-file.
    double keyPaceMs = 400;
    std::optional<std::string> stateIn;
    std::optional<std::string> stateOut;
    bool json = false;
    bool lcd = false;
    bool trace = false;
};

KeyClick ParseKey(const std::string& text) {
    // The split is at the last '@', so a caption that contains '@' still parses. An '@' at
    // position 0 means no caption.
    const size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0)
        throw UsageError("--key expects CAPTION@MS or #N@MS, not '" + text + "'");
    const std::string name = text.substr(0, at);
    KeyClick click;
    click.atMs = ParseNonNegative(text.substr(at + 1), "key time in '" + text + "'");
    // A "#" alone is taken as a caption; the index form needs at least one character after '#'.
    if (name.size() > 1 && name[0] == '#') {
        click.key = int(ParseInteger(name.substr(1), 0, kKeyCount - 1, "key index"));
    } else {
        // FindKeyByCaption returns a negative value when no caption matches.
        click.key = FindKeyByCaption(name);
        if (click.key < 0) throw UsageError("no key has the caption '" + name + "'");
    }
    return click;
}

RunOptions ParseRunOptions(std::span<const std::string> args) {
    RunOptions options;
    const CliOption known[] = {
        {"--tick-ns",
         {},
         [&](const std::string& value) {
             options.tickNs = ParseInteger(value, 1, 1'000'000'000, "--tick-ns");
         }},
        {"--steps",
         {},
         [&](const std::string& value) {
             // A limit of 0 steps is accepted.
             options.limits.steps = uint64_t(ParseInteger(value, 0, INT64_MAX, "--steps"));
         }},
        {"--until-ms",
         {},
         [&](const std::string& value) {
             options.limits.untilMs = ParseNonNegative(value, "--until-ms");
             if (*options.limits.untilMs > 1e12) throw UsageError("--until-ms is too large");
         }},
        {"--key",
         {},
         [&](const std::string& value) {
             options.clicks.push_back(ParseKey(value));
             // Each --key click is checked as it is parsed; lesson clicks get their own check in
             // AddLessonClicks.
             if (options.clicks.back().atMs > 1e12) throw UsageError("key time is too large");
         }},
        {"--keys-file", {}, [&](const std::string& value) { options.keysFile = value; }},
        {"--key-pace",
         {},
         [&](const std::string& value) {
             options.keyPaceMs = ParseNonNegative(value, "--key-pace");
             if (options.keyPaceMs > 1e9) throw UsageError("--key-pace is too large");
         }},
        {"--state-in", {}, [&](const std::string& value) { options.stateIn = value; }},
        {"--state-out", {}, [&](const std::string& value) { options.stateOut = value; }},
        {"--json", [&] { options.json = true; }, {}},
        {"--lcd", [&] { options.lcd = true; }, {}},
        {"--trace", [&] { options.trace = true; }, {}},
    };
    ParseArguments(args, known, SingleOperand(options.image, "image"));
    if (options.image.empty()) throw UsageError("no image given");
    return options;
}

// A lesson file that cannot be read: "FILE:LINE: message", as compilers name a bad line.
struct LessonLineError {
    // The full message, already formatted. CmdRun prints it as it is, without the "zr480 run:"
    // prefix.
    std::string text;
};

// The clicks of the lesson file: the first at `paceMs`, each next one `paceMs` later. A state
// file the lesson names is taken, relative to the lesson's folder, unless --state-in is given.
void AddLessonClicks(RunOptions& options) {
    // Called only when `keysFile` is set.
    const std::string& path = *options.keysFile;
    const std::vector<uint8_t> bytes = ReadFileBytes(path, "keys file");
    // The file is read under the general text limit first, then checked against the lesson size
    // limit.
    if (bytes.size() > kMaxLessonFileBytes)
        throw UsageError("keys file '" + path + "' is larger than a lesson can be");
    const LessonReading reading =
        ParseLesson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!reading.Ok())
        throw LessonLineError{path + ':' + std::to_string(reading.errorLine) + ": " +
                              reading.error};
    // Captions are resolved to key indices by LessonKeys, one entry per press.
    const std::vector<int> keys = LessonKeys(reading.lesson);
    // Click i lands at pace × (i + 1): with a pace of 400, three keys fall at 400, 800 and 1200
    // ms.
    for (size_t i = 0; i < keys.size(); ++i)
        options.clicks.push_back({keys[i], options.keyPaceMs * double(i + 1)});
    // Lesson times rise with i, so checking the last click is enough. With no lesson keys, the
    // last click is a --key click that was already checked.
    if (options.clicks.size() > 0 && options.clicks.back().atMs > 1e12)
        throw UsageError("key time is too large");
    // An explicit --state-in wins. The lesson's state file is joined to the lesson's folder, and
    // with std::filesystem an absolute name replaces that folder.
    if (!reading.lesson.stateFile.empty() && !options.stateIn)
        options.stateIn =
            (std::filesystem::path(path).parent_path() / reading.lesson.stateFile).string();
}

// A state file, read as the program reads it (a regular file of exactly kStateFileSize bytes).
std::vector<uint8_t> ReadStateIn(const std::string& path) {
    // A TooLarge result is not rejected here. It falls through to the size test below, which gives
    // the size message.
    RegularFile file = ReadRegularFile(path, kStateFileSize);
    if (!file.Ok() && file.problem != FileProblem::TooLarge)
        throw UsageError("cannot read state file '" + path + "': " + file.Reason(kStateFileSize));
    // This test rejects both short and oversized files, so the span built from these bytes later
    // always has exactly kStateFileSize bytes.
    if (file.size != kStateFileSize)
        throw UsageError("state file '" + path + "' is " + std::to_string(file.size) +
                         " bytes; a state file is " + std::to_string(kStateFileSize) + " bytes");
    return std::move(file.bytes);
}

// The help text, ending with every key caption --key accepts.
std::string RunHelp() {
    // Captions follow in key-index order, separated by single spaces.
    std::string help = kHelp;
    for (int key = 0; key < kKeyCount; ++key) {
        if (key > 0) help += ' ';
        help += kKeyTable[size_t(key)].caption;
    }
    help += '\n';
    return help;
}

// A millisecond value as a JSON number, without trailing zeros.
std::string Milliseconds(double ms) {
    char text[64];
    // For example, 12.5 prints as "12.500000" and is trimmed to "12.5". The value 3 goes through
    // "3." to "3", and 0 ends as "0".
    std::snprintf(text, sizeof text, "%.6f", ms);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string NumberArray(std::span<const uint8_t> bytes) {
    std::string out = "[";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(bytes[i]);
    }
    out += ']';
    return out;
}

std::string JsonReport(const HeadlessRunner& runner, const RunResult& result) {
    const Machine& machine = runner.GetMachine();
    // Buffers are sized by the register counts that SaveRegisters and SavePage1 fill.
    std::array<uint8_t, kMainRegisterCount> sfr{};
    std::array<uint8_t, kPage1RegisterCount> page1{};
    machine.SaveRegisters(sfr);
    machine.SavePage1(page1);
    // Keys are written in the order the help lists them, with both register banks as plain number
    // arrays.
    return std::string("{\"end\": \"") + RunEndName(result.end) +
           "\", \"steps\": " + std::to_string(result.steps) +
           ", \"ms\": " + Milliseconds(runner.ElapsedMs()) +
           ", \"pc\": " + std::to_string(machine.GetCpu().GetPC()) +
           ", \"cpu_state\": " + std::to_string(machine.GetCpuState()) +
           ", \"sfr\": " + NumberArray(sfr) + ", \"page1\": " + NumberArray(page1) + "}";
}

std::string Summary(const HeadlessRunner& runner, const RunResult& result) {
    const Machine& machine = runner.GetMachine();
    // The PC is shown as four hex digits in the summary, and as a decimal number in the JSON.
    return std::string("end=") + RunEndName(result.end) + " steps=" + std::to_string(result.steps) +
           " ms=" + Milliseconds(runner.ElapsedMs()) +
           " pc=" + Hex(uint64_t(machine.GetCpu().GetPC()), 4) +
           " cpu_state=" + std::to_string(machine.GetCpuState());
}

}  // namespace

int CmdRun(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return RunSubcommand("run", RunHelp(), args, out, err, [&] {
        RunOptions options = ParseRunOptions(args);
        // Lesson parse errors print as "FILE:LINE: message" and exit with status 2. Other problems
        // reading the lesson are UsageErrors and get the usual prefix.
        if (options.keysFile) {
            try {
                AddLessonClicks(options);
            } catch (const LessonLineError& error) {
                err << error.text << '\n';
                return kExitUsage;
            }
        }
        // The sort is stable, so clicks at the same time keep their order, and --key clicks come
        // before lesson clicks at equal times.
        std::ranges::stable_sort(options.clicks, {}, &KeyClick::atMs);
        const std::vector<uint16_t> image = ReadImage(options.image);
        std::vector<uint8_t> stateIn;
        // The state file is read before the runner is built, so a bad state file fails before any
        // emulation starts.
        if (options.stateIn) stateIn = ReadStateIn(*options.stateIn);

        // The constructor loads the image; the state, if any, is restored next, and only then are
        // clicks scheduled.
        HeadlessRunner runner(image, options.tickNs);
        // The fixed-extent span is valid because ReadStateIn returns exactly kStateFileSize bytes.
        if (options.stateIn)
            runner.RestoreState(
                std::span<const uint8_t, kStateFileSize>(stateIn.data(), kStateFileSize));
        runner.ScheduleClicks(options.clicks);
        std::function<void(const std::string&)> trace;
        // An empty function means no tracing. Trace lines go to `out` while the run proceeds,
        // ahead of any report.
        if (options.trace) trace = [&out](const std::string& line) { out << line << '\n'; };
        const RunResult result = runner.Run(options.limits, trace);

        // --json and --lcd may both be given: the JSON comes first, then the panel. The summary is
        // printed only when neither is given.
        if (options.json) out << JsonReport(runner, result) << '\n';
        if (options.lcd) out << RenderLcdText(runner.GetMachine());
        if (!options.json && !options.lcd) out << Summary(runner, result) << '\n';
        // The state is saved after the reports, with a default WindowState.
        if (options.stateOut)
            WriteFileBytes(*options.stateOut, SaveMachineState(runner.GetMachine(), WindowState{}),
                           "state file");
        return kExitOk;
    });
}

}  // namespace pebblecast::zr480::tools

// zr480 drive [--program PATH] [--timeout-ms N] [--file F] REQUEST...
#include <filesystem>
#include <sstream>

#include "tools/src/Cli.h"
#include "tools/src/CliArguments.h"
#include "tools/src/InterruptWatch.h"
#include "tools/src/TestDriver.h"

namespace pebblecast::zr480::tools {

namespace {

constexpr const char* kHelp =
    "usage: zr480 drive [--program PATH] [--timeout-ms N] [--file F] REQUEST...\n"
    "Drives pebblecast in test mode through the shared memory /CommonMemoryBetweenUIandUA:\n"
    "creates it, starts the program, hands each request to the test firmware and prints one\n"
    "line per request: bytes 4-209 of the answer as lower-case hex, or 'timeout'. Then it\n"
    "sends the quit command, waits for the program to end and removes the shared memory, also\n"
    "after an error or Ctrl+C.\n"
    "\n"
    "  --program PATH   the program to start (default: the pebblecast beside zr480)\n"
    "  --timeout-ms N   the longest wait for one answer (default 5000)\n"
    "  --file F         one request per line of F, blank lines skipped (repeatable)\n"
    "  REQUEST          up to 206 bytes as hex digits, written from offset 4 on, the rest of\n"
    "                   the block zero; byte 4 is the test firmware's command\n"
    "\n"
    "Exit status: 0 when every request was answered and the program ended cleanly, 1 otherwise,\n"
    "2 for bad arguments. The environment variable PEBBLECAST_TEST_CHANNEL names another shared\n"
    "memory, for drivers that run side by side; the program sees it too.\n";

// The path of this executable is read through /proc/self/exe. If that fails, `self` is empty and
// the result is the relative path "pebblecast".
std::string ProgramBesideThisTool() {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / "pebblecast").string();
}

// Each request may be at most kTestPayloadSize bytes. `where` names it in errors, as "request 3"
// or "reqs.txt:7".
std::vector<uint8_t> ParseRequest(const std::string& text, const std::string& where) {
    return ParseHexBytes(text, kTestPayloadSize, where);
}

void ReadRequestFile(const std::string& path, std::vector<std::vector<uint8_t>>& requests) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, "request file");
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    // Blank lines still advance `number`, so error positions match the file's real line numbers.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Spaces, tabs and carriage returns are trimmed at both ends, so CRLF files parse. A line
        // made only of them is skipped.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const size_t last = line.find_last_not_of(" \t\r");
        requests.push_back(ParseRequest(line.substr(first, last - first + 1),
                                        path + ":" + std::to_string(number)));
    }
}

DriveOptions ParseDriveOptions(std::span<const std::string> args) {
    DriveOptions options;
    const CliOption known[] = {
        {"--program", {}, [&](const std::string& value) { options.program = value; }},
        {"--timeout-ms",
         {},
         [&](const std::string& value) {
             // Allowed range is 1 ms up to one hour.
             options.timeoutMs = int(ParseInteger(value, 1, 3'600'000, "--timeout-ms"));
         }},
        {"--file", {}, [&](const std::string& value) { ReadRequestFile(value, options.requests); }},
    };
    // Operands and --file lines go into one list in the order they are met. "request N" counts
    // file requests too, so N is the request's position in the whole list.
    ParseArguments(args, known, [&](const std::string& arg) {
        options.requests.push_back(
            ParseRequest(arg, "request " + std::to_string(options.requests.size() + 1)));
    });
    if (options.requests.empty()) throw UsageError("no request given");
    // The default program is resolved only after every argument has parsed, and only when
    // --program was not given.
    if (options.program.empty()) options.program = ProgramBesideThisTool();
    return options;
}

}  // namespace

int CmdDrive(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return RunSubcommand("drive", kHelp, args, out, err, [&] {
        const DriveOptions options = ParseDriveOptions(args);
        // Created after the arguments have parsed and kept alive for the whole of Run, which
        // receives it.
        const InterruptWatch interrupts;
        return TestDriver(options, out, err).Run(interrupts);
    });
}

}  // namespace pebblecast::zr480::tools

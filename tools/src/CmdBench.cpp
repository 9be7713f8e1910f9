// zr480 bench IMAGE.sim [--seconds S]
#include "tools/src/BenchLoop.h"
#include "tools/src/Cli.h"
#include "tools/src/CliArguments.h"

namespace pebblecast::zr480::tools {

namespace {

constexpr const char* kHelp =
    "usage: zr480 bench IMAGE.sim [--seconds S | --passes N]\n"
    "Runs the image's emulation loop on the real clock, on the calling thread, for S seconds\n"
    "(default 3) and prints, as its last line, instructions_per_second=N.\n"
    "With --passes it runs exactly N passes instead: under an instruction counter such as\n"
    "valgrind --tool=callgrind that gives a repeatable cost per emulated instruction.\n"
    "The run ends early if the CPU switches off or meets an undefined word.\n";

}  // namespace

int CmdBench(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return RunSubcommand("bench", kHelp, args, out, err, [&] {
        std::string path;
        // `passes` stays 0 unless --passes is given, because that option accepts only 1 and up.
        // Zero therefore selects the timed run with `seconds`.
        double seconds = 3;
        uint64_t passes = 0;
        const CliOption known[] = {
            {"--seconds",
             {},
             [&](const std::string& value) {
                 seconds = ParseNonNegative(value, "--seconds");
                 // ParseNonNegative accepts 0, so a zero duration is rejected here along with
                 // anything above one day.
                 if (seconds <= 0 || seconds > 86400)
                     throw UsageError("--seconds must be more than 0 and at most 86400");
             }},
            {"--passes",
             {},
             [&](const std::string& value) {
                 // If both options are given, --passes wins, because any nonzero `passes` picks
                 // RunPasses below.
                 passes = uint64_t(ParseInteger(value, 1, 1'000'000'000'000, "--passes"));
             }},
        };
        ParseArguments(args, known, SingleOperand(path, "image"));
        if (path.empty()) throw UsageError("no image given");
        const std::vector<uint16_t> image = ReadImage(path);
        auto machine = MakeBenchMachine(image);
        // `image` outlives `machine`, but MakeBenchMachine boots from its own copy of the words.
        const BenchResult result =
            passes ? RunPasses(*machine, passes) : RunForSeconds(*machine, seconds);
        // The rate is still printed after an early stop, but it covers only the time before the
        // stop.
        if (result.stoppedEarly)
            err << "zr480 bench: the CPU stopped after " << result.instructions
                << " instructions; the figure covers only that time\n";
        // The rate is rounded to nearest: 1000 instructions in 0.3 s gives 3333.33, printed as
        // 3333. Zero elapsed seconds gives a rate of 0 instead of a division by zero.
        const double rate = result.seconds > 0 ? double(result.instructions) / result.seconds : 0;
        out << "instructions=" << result.instructions << " seconds=" << result.seconds << '\n';
        out << "instructions_per_second=" << uint64_t(rate + 0.5) << '\n';
        return kExitOk;
    });
}

}  // namespace pebblecast::zr480::tools

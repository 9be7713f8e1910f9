// zr480 dis IMAGE.sim [--from ADDR] [--count N]
#include <optional>

#include "core/Cpu.h"
#include "tools/src/Cli.h"
#include "tools/src/CliArguments.h"
#include "tools/src/Disassembler.h"

namespace pebblecast::zr480::tools {

namespace {

constexpr const char* kHelp =
    "usage: zr480 dis IMAGE.sim [--from ADDR] [--count N]\n"
    "Disassembles a firmware image, one instruction per line:\n"
    "  /* ADDRESS  WORDS */  MNEMONIC OPERANDS\n"
    "Words the chip does not define are shown as .word. The output assembles back to the\n"
    "same words.\n"
    "\n"
    "  --from ADDR   first word address (default 0)\n"
    "  --count N     number of instructions (default: to the end of the image)\n";

}  // namespace

int CmdDis(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return RunSubcommand("dis", kHelp, args, out, err, [&] {
        std::string path;
        uint32_t from = 0;
        // When `count` is unset, DisassembleImage goes on to the end of the image.
        std::optional<uint32_t> count;
        const CliOption known[] = {
            {"--from",
             {},
             [&](const std::string& value) {
                 // --from must be a word address inside program space, 0 to kProgramWords - 1.
                 from = uint32_t(ParseInteger(value, 0, kProgramWords - 1, "--from"));
             }},
            {"--count",
             {},
             [&](const std::string& value) {
                 // --count may be 0 up to a full program's worth of words, kProgramWords.
                 count = uint32_t(ParseInteger(value, 0, kProgramWords, "--count"));
             }},
        };
        ParseArguments(args, known, SingleOperand(path, "image"));
        if (path.empty()) throw UsageError("no image given");
        const std::vector<uint16_t> image = ReadImage(path);
        // Options are applied as they are met, so a later --from or --count overrides an earlier
        // one.
        for (const std::string& line : DisassembleImage(image, from, count)) out << line << '\n';
        return kExitOk;
    });
}

}  // namespace pebblecast::zr480::tools

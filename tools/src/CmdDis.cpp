// zr480 dis IMAGE.sim [--from ADDR] [--count N]
#include <optional>

#include "Cli.h"
#include "CliArguments.h"
#include "Disassembler.h"
#include "FirmwareImage.h"

namespace zr480::tools {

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
    try {
        std::string path;
        uint32_t from = 0;
        std::optional<uint32_t> count;
        CArgumentReader reader(args);
        while (!reader.AtEnd()) {
            const std::string& arg = reader.Next();
            if (arg == "--help" || arg == "-h") {
                out << kHelp;
                return kExitOk;
            } else if (arg == "--from") {
                from = uint32_t(ParseInteger(reader.ValueOf(arg), 0, 0x1FFFFF, "--from"));
            } else if (arg == "--count") {
                count = uint32_t(ParseInteger(reader.ValueOf(arg), 0, 0x200000, "--count"));
            } else if (arg.size() > 1 && arg[0] == '-') {
                throw UsageError("unknown option '" + arg + "'");
            } else if (path.empty()) {
                path = arg;
            } else {
                throw UsageError("more than one image given");
            }
        }
        if (path.empty()) throw UsageError("no image given");
        const std::vector<uint16_t> image = DecodeFirmwareImage(ReadFileBytes(path, "image"));
        for (const std::string& line : DisassembleImage(image, from, count)) out << line << '\n';
        return kExitOk;
    } catch (const UsageError& error) {
        err << "zr480 dis: " << error.what() << '\n';
        return kExitUsage;
    }
}

}  // namespace zr480::tools

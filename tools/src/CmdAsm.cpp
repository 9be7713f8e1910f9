// zr480 asm SOURCE -o IMAGE.sim [-l LISTING]
#include <optional>

#include "tools/src/Assembler.h"
#include "tools/src/Cli.h"
#include "tools/src/CliArguments.h"

namespace pebblecast::zr480::tools {

namespace {

constexpr const char* kHelp =
    "usage: zr480 asm SOURCE -o IMAGE.sim [-l LISTING]\n"
    "Assembles SOURCE into a firmware image of 16-bit little-endian words.\n"
    "\n"
    "  -o IMAGE.sim   the image to write\n"
    "  -l LISTING     also write a listing: address, words and source line\n"
    "\n"
    "Errors are reported as FILE:LINE:COLUMN: error: MESSAGE; when there is any, nothing is\n"
    "written and the exit status is 1. The language is described in tools/ASSEMBLY.md.\n";

// Filled by ParseAsmOptions; `source` and `image` are required, and `listing` is set only when -l
// is given.
struct AsmOptions {
    std::string source;
    std::string image;
    std::optional<std::string> listing;
};

AsmOptions ParseAsmOptions(std::span<const std::string> args) {
    AsmOptions options;
    // A repeated -o or -l keeps the last value. The single operand is the source, and a second one
    // is a usage error.
    const CliOption known[] = {
        {"-o", {}, [&](const std::string& value) { options.image = value; }},
        {"-l", {}, [&](const std::string& value) { options.listing = value; }},
    };
    ParseArguments(args, known, SingleOperand(options.source, "source file"));
    if (options.source.empty()) throw UsageError("no source file given");
    if (options.image.empty()) throw UsageError("no output image given (-o IMAGE.sim)");
    return options;
}

}  // namespace

int CmdAsm(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return RunSubcommand("asm", kHelp, args, out, err, [&] {
        const AsmOptions options = ParseAsmOptions(args);
        // The whole source is read with the kMaxTextFileBytes limit and handed over as text;
        // Assemble reads includes through its default reader.
        const std::vector<uint8_t> bytes = ReadFileBytes(options.source, "source file");
        const AssemblyResult result =
            Assemble(options.source, std::string(bytes.begin(), bytes.end()));
        // On any assembly error neither file is written. Every error goes to `err`, one per line,
        // with exit status 1.
        if (!result.Ok()) {
            for (const AsmError& error : result.errors) err << error.ToString() << '\n';
            return kExitFailure;
        }
        std::vector<uint8_t> image;
        image.reserve(result.image.size() * 2);
        // Each word is written low byte first: 0x1234 becomes the bytes 34 12.
        for (uint16_t word : result.image) {
            image.push_back(uint8_t(word & 0xFF));
            image.push_back(uint8_t(word >> 8));
        }
        WriteFileBytes(options.image, image, "image");
        // The image is written first, so if writing the listing fails, the image is already on
        // disk while the command still returns kExitUsage through the UsageError.
        if (options.listing)
            WriteFileBytes(*options.listing,
                           std::span(reinterpret_cast<const uint8_t*>(result.listing.data()),
                                     result.listing.size()),
                           "listing");
        return kExitOk;
    });
}

}  // namespace pebblecast::zr480::tools

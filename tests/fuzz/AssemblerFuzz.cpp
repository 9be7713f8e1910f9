// Arbitrary assembly sources through the assembler, includes and macros included.
//
// Input: the main file's text, then (after a zero byte, when there is one) the text every
// `.include` reads, whatever file it names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/src/Assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pebblecast::zr480::tools;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = std::min(bytes.find('\0'), bytes.size());
    const std::string main(bytes.substr(0, split));
    const std::string included(bytes.substr(std::min(split + 1, bytes.size())));
    const SourceReader reader =
        [&](const std::string&, std::string&) -> std::optional<std::string> { return included; };
    const AssemblyResult result = Assemble("fuzz.s", main, reader);
    for (const AsmError& error : result.errors) (void)error.ToString();
    return 0;
}

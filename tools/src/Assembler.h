#pragma once
// The assembler: source text in, program words and a listing out.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/src/AsmSource.h"

namespace pebblecast::zr480::tools {

struct AssemblyResult {
    std::vector<uint16_t> image;  // from address 0 to the highest address written
    std::string listing;
    std::vector<AsmError> errors;  // the image and listing are empty when there are errors
    bool Ok() const { return errors.empty(); }
};

// Assembles the file `path` whose text is `text`; includes are read through `reader`.
AssemblyResult Assemble(const std::string& path, const std::string& text,
                        const SourceReader& reader = DiskReader());

}  // namespace pebblecast::zr480::tools

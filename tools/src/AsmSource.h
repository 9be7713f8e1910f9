#pragma once
// Reads assembly source into one flat list of lines: includes are read in place and macros
// are defined and expanded, so the assembler proper sees only statements.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pebblecast::zr480::tools {

struct SourceLocation {
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 1;
};

struct AsmError {
    SourceLocation where;
    std::string message;
    std::string context;  // "in macro X expanded at file:line", or empty

    // "file:line:column: error: message" (and the context in parentheses).
    std::string ToString() const;
};

struct SourceLine {
    SourceLocation where;  // column unused
    std::string text;      // with /* */ comments blanked out and macro arguments substituted
    std::string context;   // the macro expansion this line comes from, or empty
};

// Reads a file's text; empty when it cannot be read (`error` then says why).
using SourceReader =
    std::function<std::optional<std::string>(const std::string& path, std::string& error)>;

// Reads files from disk.
SourceReader DiskReader();

struct LoadedSource {
    std::vector<SourceLine> lines;
    std::vector<AsmError> errors;
};

// Reads `path` and everything it includes, expanding macros. The main file must be readable
// (the caller checks); unreadable includes are errors of the including line.
LoadedSource LoadSource(const std::string& path, const std::string& text,
                        const SourceReader& reader);

}  // namespace pebblecast::zr480::tools

/*
 * Turns a main file's text into one flat list of source lines and errors for the assembler, in a
 * single pass. Preprocessor sends each file's lines through ProcessLine, which does one of four
 * things with each line. It records the line into a macro being defined, or reads an include file
 * in place by calling ProcessFile one level deeper. It can also expand a macro call by
 * substituting arguments into the body and feeding each result back through ProcessLine, or pass
 * the line through unchanged. Macros live in one table shared by all files, so a macro from an
 * include is usable after the .include line, but only after its definition. Lines produced by
 * includes and macros count against size limits; the main file's lines do not.
 */
#include "tools/src/AsmSource.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>

#include "core/RegularFile.h"
#include "tools/src/AsmLexer.h"
#include "tools/src/CliArguments.h"
#include "tools/src/InstructionSet.h"

namespace pebblecast::zr480::tools {

// Falls back to "<input>" when the location has no file name; the context, when present, is
// appended so errors inside expansions also name the call site.
std::string AsmError::ToString() const {
    std::string out = (where.file ? *where.file : std::string("<input>")) + ":" +
                      std::to_string(where.line) + ":" + std::to_string(where.column) +
                      ": error: " + message;
    if (!context.empty()) out += " (" + context + ")";
    return out;
}

// The returned reader turns a file that ReadRegularFile rejects, including one over
// kMaxTextFileBytes, into nullopt with the reason in error; otherwise the bytes become the text
// unchanged.
SourceReader DiskReader() {
    return [](const std::string& path, std::string& error) -> std::optional<std::string> {
        const RegularFile file = ReadRegularFile(path, kMaxTextFileBytes);
        if (!file.Ok()) {
            error = file.Reason(kMaxTextFileBytes);
            return std::nullopt;
        }
        return std::string(file.bytes.begin(), file.bytes.end());
    };
}

namespace {

// Levels of .include nesting below the main file, which is depth 0; Include refuses the line that
// would go one level deeper.
constexpr int kMaxIncludeDepth = 32;
// Levels of macro expansion inside macro expansion; a macro that calls itself stops here with an
// error instead of recursing without end.
constexpr int kMaxMacroDepth = 64;
// What includes and macros may add to the main file: a macro that uses another twice at each of
// its levels, or a file included twice at each level, would otherwise make billions of lines,
// or lines of gigabytes, long before the depth limits stop it. The main file's own lines do not
// count: its size is capped when it is read, and a disassembly of a whole image is that long.
constexpr size_t kMaxExpandedLines = 20'000;
constexpr size_t kMaxExpandedBytes = size_t{1} << 20;

// A recorded definition: body lines are kept raw, with parameters and \@ unsubstituted, and are
// tokenized again on each expansion; where points at the macro name for the
// unterminated-definition error.
struct Macro {
    std::string name;
    std::vector<std::string> parameters;
    std::vector<SourceLine> body;
    SourceLocation where;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Trim(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return std::string(text.substr(first, last - first));
}

// Splits macro arguments at commas outside parentheses and quotes.
std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> out;
    // Blank text means no arguments at all, so a macro without parameters can be called bare;
    // otherwise n commas at depth 0 give n+1 arguments, and "a," gives "a" plus an empty one that
    // Expand rejects.
    if (Trim(text).empty()) return out;
    int depth = 0;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"') {
            quote = c;
        } else if (c == '\'' && i + 2 < text.size() && text[i + 2] == '\'') {
            // A character literal such as ',' or '(' is skipped whole, so it neither splits nor
            // changes the depth. Example: "a, (b, c), ','" splits into "a", "(b, c)" and "','".
            i += 2;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            out.push_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    out.push_back(Trim(text.substr(start)));
    return out;
}

// Holds all state for one LoadSource call: output lines and errors, the macro table, the macro
// being recorded and the running expansion totals; Result moves the output out, so it is taken
// once, after ProcessFile on the main file.
class Preprocessor {
public:
    explicit Preprocessor(const SourceReader& reader) : m_reader(reader) {}

    // Block comments are blanked over the whole text before it is split, so they may span lines;
    // lines are numbered from 1 and all share one file-name string.
    void ProcessFile(const std::string& path, const std::string& text, int depth) {
        auto file = std::make_shared<const std::string>(path);
        std::istringstream stream(BlankBlockComments(text));
        std::string line;
        int number = 0;
        while (std::getline(stream, line)) {
            // Drops the carriage return of CRLF endings so it reaches neither the lexer nor macro
            // arguments.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            SourceLine source;
            source.where.file = file;
            source.where.line = ++number;
            source.text = line;
            ProcessLine(source, depth, 0);
        }
        // An open definition is reported when the file it began in ends, so an unclosed macro in
        // an include does not swallow the rest of the including file.
        if (m_recording && m_recordingDepth == depth) {
            Error(m_recording->where, "macro '" + m_recording->name + "' has no .endm", "");
            m_recording.reset();
        }
    }

    LoadedSource Result() { return {std::move(m_lines), std::move(m_errors)}; }

private:
    void Error(const SourceLocation& where, std::string message, const std::string& context) {
        m_errors.push_back(AsmError{where, std::move(message), context});
    }
    void Error(const SourceLine& line, int column, std::string message) {
        SourceLocation where = line.where;
        where.column = column;
        Error(where, std::move(message), line.context);
    }

    // False, with one error the first time, once the sources have expanded past the limits.
    bool WithinLimits(const SourceLine& line, size_t moreBytes) {
        if (m_overLimits) return false;
        // The subtraction cannot wrap because m_expandedBytes only grows after this check passes
        // and so stays at or below the limit. Example: with 1,048,000 bytes counted, 576 remain
        // and a 600-byte line fails.
        if (m_expandedLines < kMaxExpandedLines && moreBytes <= kMaxExpandedBytes - m_expandedBytes)
            return true;
        // Once set, every later line from includes or macros is dropped without further messages,
        // so a runaway expansion yields a single error.
        m_overLimits = true;
        Error(line, 1,
              "includes and macros expand to more than " + std::to_string(kMaxExpandedLines) +
                  " lines or " + std::to_string(kMaxExpandedBytes) +
                  " bytes (does a macro or an include repeat itself?)");
        return false;
    }

    void ProcessLine(const SourceLine& line, int includeDepth, int macroDepth) {
        // Only lines coming from include files or macro bodies count toward the limits.
        if (includeDepth > 0 || macroDepth > 0) {
            if (!WithinLimits(line, line.text.size())) return;
            ++m_expandedLines;
            m_expandedBytes += line.text.size();
        }
        const LexedLine lexed = Tokenize(line.text);
        const std::vector<Token>& tokens = lexed.tokens;
        // While a definition is open, every line, including .include lines and macro calls, goes
        // into the body unprocessed.
        if (m_recording) {
            Record(line, tokens);
            return;
        }
        // Skip leading labels to find the statement.
        size_t pos = 0;
        // Relies on the token list ending in an End token, so pos + 1 stays in range after an
        // identifier.
        while (tokens[pos].kind == TokenKind::Identifier &&
               tokens[pos + 1].kind == TokenKind::Punct && tokens[pos + 1].text == ":")
            pos += 2;
        const Token& head = tokens[pos];
        const std::string directive = head.kind == TokenKind::Directive ? Lower(head.text) : "";
        if (directive == ".macro") {
            if (pos != 0) return Error(line, tokens[0].column, "a label cannot precede .macro");
            if (macroDepth > 0) return Error(line, head.column, "a macro cannot define a macro");
            return BeginMacro(line, tokens, pos + 1, includeDepth);
        }
        if (directive == ".endm") return Error(line, head.column, ".endm without .macro");
        if (directive == ".include") {
            if (pos != 0) return Error(line, tokens[0].column, "a label cannot precede .include");
            return Include(line, tokens, pos + 1, includeDepth);
        }
        if (head.kind == TokenKind::Identifier) {
            auto macro = m_macros.find(head.text);
            if (macro != m_macros.end()) {
                if (pos > 0) {  // keep the labels on a line of their own
                    SourceLine labels = line;
                    // The label text is everything before the macro name, so "x: y: m 1" leaves
                    // "x: y: " as its own line, and those labels take the address of the
                    // expansion's first statement.
                    labels.text = line.text.substr(0, size_t(head.column - 1));
                    m_lines.push_back(labels);
                }
                // Columns are 1-based, so the arguments start right after the name and run to the
                // lexer's end-of-code column.
                const size_t argsFrom = size_t(head.column - 1) + head.text.size();
                const size_t argsTo = size_t(lexed.codeEndColumn - 1);
                const std::string args =
                    argsTo > argsFrom ? line.text.substr(argsFrom, argsTo - argsFrom) : "";
                return Expand(macro->second, line, head.column, args, includeDepth, macroDepth);
            }
        }
        // Ordinary statements, and names not yet defined as macros, pass through unchanged for the
        // assembler to parse.
        m_lines.push_back(line);
    }

    void BeginMacro(const SourceLine& line, const std::vector<Token>& tokens, size_t pos,
                    int includeDepth) {
        // Every failure below returns before m_recording is set, so the body lines are then
        // processed as ordinary lines and the closing .endm reports that it has no .macro.
        if (tokens[pos].kind != TokenKind::Identifier)
            return Error(line, tokens[pos].column, "expected a macro name after .macro");
        Macro macro;
        macro.name = tokens[pos].text;
        macro.where = line.where;
        macro.where.column = tokens[pos].column;
        // ProcessLine checks the macro table before passing a line on, so a macro with a
        // mnemonic's name would take the instruction's place.
        if (FindInstruction(macro.name))
            return Error(line, tokens[pos].column,
                         "macro name '" + macro.name + "' is an instruction mnemonic");
        if (m_macros.contains(macro.name))
            return Error(line, tokens[pos].column, "duplicate macro '" + macro.name + "'");
        ++pos;
        while (tokens[pos].kind != TokenKind::End) {
            if (tokens[pos].kind != TokenKind::Identifier)
                return Error(line, tokens[pos].column, "expected a parameter name");
            if (std::ranges::find(macro.parameters, tokens[pos].text) != macro.parameters.end())
                return Error(line, tokens[pos].column,
                             "duplicate parameter '" + tokens[pos].text + "'");
            macro.parameters.push_back(tokens[pos].text);
            ++pos;
            // Parameters are comma separated; a trailing comma, or two names without a comma
            // between them, is an error.
            if (tokens[pos].kind == TokenKind::Punct && tokens[pos].text == ",") {
                ++pos;
                if (tokens[pos].kind == TokenKind::End)
                    return Error(line, tokens[pos].column, "expected a parameter name");
            } else if (tokens[pos].kind != TokenKind::End) {
                return Error(line, tokens[pos].column, "expected ',' between parameters");
            }
        }
        m_recording = std::move(macro);
        // Remembers the include depth so ProcessFile reports an unterminated definition at the end
        // of the same file.
        m_recordingDepth = includeDepth;
    }

    void Record(const SourceLine& line, const std::vector<Token>& tokens) {
        // Labels ahead of .endm are skipped and dropped together with it.
        size_t pos = 0;
        while (tokens[pos].kind == TokenKind::Identifier && tokens[pos + 1].text == ":") pos += 2;
        const std::string directive =
            tokens[pos].kind == TokenKind::Directive ? Lower(tokens[pos].text) : "";
        if (directive == ".endm") {
            m_macros.emplace(m_recording->name, std::move(*m_recording));
            m_recording.reset();
            return;
        }
        if (directive == ".macro") {
            Error(line, tokens[pos].column, "a macro cannot define a macro");
            return;
        }
        // Body lines keep their own file and line number, so errors inside an expansion point into
        // the definition.
        m_recording->body.push_back(line);
    }

    void Include(const SourceLine& line, const std::vector<Token>& tokens, size_t pos,
                 int includeDepth) {
        // Exactly one string token must follow .include, with nothing after it.
        if (tokens[pos].kind != TokenKind::String || tokens[pos + 1].kind != TokenKind::End)
            return Error(line, tokens[pos].column, ".include expects one quoted file name");
        if (includeDepth + 1 > kMaxIncludeDepth)
            return Error(line, tokens[pos].column,
                         "includes nested more than " + std::to_string(kMaxIncludeDepth) +
                             " deep (does a file include itself?)");
        std::filesystem::path path = tokens[pos].text;
        // A relative name is resolved against the directory of the file holding the .include line,
        // not the working directory.
        if (path.is_relative()) path = std::filesystem::path(*line.where.file).parent_path() / path;
        std::string error;
        const std::optional<std::string> text = m_reader(path.string(), error);
        if (!text)
            return Error(line, tokens[pos].column,
                         "cannot read include file '" + path.string() + "': " + error);
        // The included file's lines go straight into m_lines at this point, one include level
        // deeper.
        ProcessFile(path.string(), *text, includeDepth + 1);
    }

    void Expand(const Macro& macro, const SourceLine& call, int column, const std::string& args,
                int includeDepth, int macroDepth) {
        if (macroDepth + 1 > kMaxMacroDepth)
            return Error(call, column,
                         "macros nested more than " + std::to_string(kMaxMacroDepth) +
                             " deep (does macro '" + macro.name + "' use itself?)");
        const std::vector<std::string> values = SplitArguments(args);
        if (values.size() != macro.parameters.size())
            return Error(call, column,
                         "macro '" + macro.name + "' expects " +
                             std::to_string(macro.parameters.size()) + " argument(s), got " +
                             std::to_string(values.size()));
        // Every argument is checked before any output, so a bad call expands nothing.
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i].empty())
                return Error(
                    call, column,
                    "macro '" + macro.name + "': argument '" + macro.parameters[i] + "' is empty");
        // Each expansion gets a new number, counted over all macros from 1, which \@ inserts to
        // make labels unique: the third expansion turns "loop\@:" into "loop3:".
        const int expansion = ++m_expansionCount;
        // For nested expansions this names the body line that made the inner call, since that line
        // is the call's location.
        const std::string context = "in macro '" + macro.name + "' expanded at " +
                                    *call.where.file + ":" + std::to_string(call.where.line);
        for (const SourceLine& bodyLine : macro.body) {
            SourceLine expanded = bodyLine;
            expanded.context = context;
            expanded.text.clear();
            const std::string& text = bodyLine.text;
            bool failed = false;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] != '\\') {
                    expanded.text += text[i];
                    continue;
                }
                if (i + 1 < text.size() && text[i + 1] == '@') {
                    expanded.text += std::to_string(expansion);
                    ++i;
                    continue;
                }
                // A parameter name ends at the first non-identifier character or at a dot, so with
                // val bound to 5, "\val.x" becomes "5.x".
                size_t end = i + 1;
                while (end < text.size() && IsIdentifierChar(text[end]) && text[end] != '.') ++end;
                const std::string name = text.substr(i + 1, end - i - 1);
                auto found = std::ranges::find(macro.parameters, name);
                // An unknown name, including a lone backslash, drops this one body line with an
                // error; the other body lines still expand.
                if (found == macro.parameters.end()) {
                    Error(expanded, int(i) + 1,
                          "'\\" + name + "' is not a parameter of macro '" + macro.name + "'");
                    failed = true;
                    break;
                }
                const std::string& value = values[size_t(found - macro.parameters.begin())];
                // The growing line is checked before appending, so one huge argument used many
                // times cannot build an oversized string; failing the limit ends the whole
                // expansion.
                if (!WithinLimits(call, expanded.text.size() + value.size())) return;
                expanded.text += value;
                i = end - 1;
            }
            // Expanded lines go back through ProcessLine one macro level deeper, so calls inside a
            // body expand too, using the macros defined by the time of this call.
            if (!failed) ProcessLine(expanded, includeDepth, macroDepth + 1);
        }
    }

    // Held by reference, so the reader passed to LoadSource must outlive the preprocessor.
    const SourceReader& m_reader;
    std::vector<SourceLine> m_lines;
    std::vector<AsmError> m_errors;
    std::map<std::string, Macro> m_macros;
    std::optional<Macro> m_recording;
    int m_recordingDepth = 0;
    int m_expansionCount = 0;
    size_t m_expandedLines = 0;
    size_t m_expandedBytes = 0;
    bool m_overLimits = false;
};

}  // namespace

// Starts the main file at include depth 0; the reader is used only for .include lines.
LoadedSource LoadSource(const std::string& path, const std::string& text,
                        const SourceReader& reader) {
    Preprocessor preprocessor(reader);
    preprocessor.ProcessFile(path, text, 0);
    return preprocessor.Result();
}

}  // namespace pebblecast::zr480::tools

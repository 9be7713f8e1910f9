/*
 * Assembles preprocessed lines into a program-memory image and a listing in two passes. In the
 * first pass, ParseLine goes through the lines in order. It defines labels at the current address,
 * records .equ constants unevaluated, evaluates .org and .fill counts at once, and places
 * instructions and data as Statements with fixed addresses. Emit then evaluates every operand,
 * with Lookup resolving labels and evaluating constants on first use, encodes the words, and has
 * Store write them into the image while catching any address written twice. Errors from
 * preprocessing and both passes share one list; any error means no image, and at most 100 errors
 * are returned.
 */
#include "tools/src/Assembler.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "core/Cpu.h"
#include "tools/src/AsmEncoder.h"
#include "tools/src/AsmExpression.h"
#include "tools/src/AsmLexer.h"
#include "tools/src/InstructionSet.h"
#include "tools/src/TextFormat.h"

namespace pebblecast::zr480::tools {

namespace {

// Valid addresses run from 0 to kProgramEnd - 1; this is also the largest .fill count.
constexpr int64_t kProgramEnd = kProgramWords;  // the first address past program memory
// Only the first 100 errors are returned; the rest are dropped.
constexpr size_t kMaxErrors = 100;

using ExpressionPtr = std::unique_ptr<Expression>;

// column is where the operand's first token sits, used when its value or its encoding fails.
struct Operand {
    ExpressionPtr expression;
    int column = 1;
};

// Address and size are fixed in pass 1, so pass 2 can evaluate forward references without moving
// anything.
struct Statement {
    enum class Kind { Instruction, Words, Fill };
    Kind kind = Kind::Instruction;
    size_t line = 0;  // index into the source lines
    int column = 1;
    const InstructionInfo* info = nullptr;
    std::vector<Operand> operands;  // instruction operands, .word values, or the .fill value
    uint32_t address = 0;
    uint32_t size = 0;  // words
};

// Labels are evaluated when defined; constants keep their expression and are evaluated at most
// once, on first lookup, with evaluating marking one in progress so cycles are caught.
struct Symbol {
    bool isLabel = true;
    int64_t value = 0;         // a label's address, or a constant once evaluated
    ExpressionPtr expression;  // a constant's definition
    uint32_t address = 0;      // '$' inside a constant's definition
    size_t line = 0;
    int column = 1;
    bool evaluated = false;
    bool evaluating = false;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsPunct(const Token& token, std::string_view text) {
    return token.kind == TokenKind::Punct && token.text == text;
}

class AssemblerImpl {
public:
    explicit AssemblerImpl(LoadedSource source)
        : m_lines(std::move(source.lines)), m_errors(std::move(source.errors)) {}

    // All lines are parsed before anything is emitted, so an operand may name a label defined
    // further down.
    AssemblyResult Run() {
        for (size_t i = 0; i < m_lines.size(); ++i) ParseLine(i);
        for (Statement& statement : m_statements) Emit(statement);
        AssemblyResult result;
        // Errors from LoadSource are already in this list, so a preprocessing error also
        // suppresses the image.
        if (!m_errors.empty()) {
            if (m_errors.size() > kMaxErrors) m_errors.resize(kMaxErrors);
            result.errors = std::move(m_errors);
            return result;
        }
        result.image = std::move(m_image);
        result.listing = Listing();
        return result;
    }

private:
    // ---- errors ---------------------------------------------------------------------------

    void Error(size_t line, int column, std::string message) {
        SourceLocation where = m_lines[line].where;
        where.column = column;
        m_errors.push_back(AsmError{where, std::move(message), m_lines[line].context});
    }

    std::string Where(size_t line) const {
        return *m_lines[line].where.file + ":" + std::to_string(m_lines[line].where.line);
    }

    // ---- pass 1: statements, addresses and symbols ----------------------------------------

    void ParseLine(size_t line) {
        const LexedLine lexed = Tokenize(m_lines[line].text);
        // A lexer error skips the whole line, labels included.
        if (lexed.error) return Error(line, lexed.error->column, lexed.error->message);
        const std::vector<Token>& tokens = lexed.tokens;
        size_t pos = 0;
        // Labels are defined before the statement is parsed, so they take the address the
        // statement will get; a label alone on its line takes the address of whatever is placed
        // next.
        while (tokens[pos].kind == TokenKind::Identifier && IsPunct(tokens[pos + 1], ":")) {
            DefineLabel(line, tokens[pos]);
            pos += 2;
        }
        const Token& head = tokens[pos];
        switch (head.kind) {
            case TokenKind::End: return;
            case TokenKind::Directive: return ParseDirective(line, tokens, pos);
            case TokenKind::Identifier: return ParseInstruction(line, tokens, pos);
            default:
                return Error(
                    line, head.column,
                    "expected a label, mnemonic or directive but found '" + head.text + "'");
        }
    }

    // Rejects predefined names and names already taken by a label or constant, quoting where the
    // first definition is.
    bool CheckNewSymbol(size_t line, const Token& name) {
        if (PredefinedSymbol(name.text)) {
            Error(line, name.column, "'" + name.text + "' is a predefined name");
            return false;
        }
        auto existing = m_symbols.find(name.text);
        if (existing != m_symbols.end()) {
            Error(line, name.column,
                  "duplicate symbol '" + name.text + "' (first defined at " +
                      Where(existing->second.line) + ")");
            return false;
        }
        return true;
    }

    void DefineLabel(size_t line, const Token& name) {
        if (!CheckNewSymbol(line, name)) return;
        Symbol symbol;
        symbol.value = m_address;
        symbol.line = line;
        symbol.column = name.column;
        symbol.evaluated = true;
        m_symbols.emplace(name.text, std::move(symbol));
    }

    // Parses comma-separated expressions up to the end of the line.
    bool ParseOperands(size_t line, const std::vector<Token>& tokens, size_t pos,
                       std::vector<Operand>& out) {
        // An empty list is accepted here; each caller checks the count itself.
        if (tokens[pos].kind == TokenKind::End) return true;
        for (;;) {
            Operand operand;
            operand.column = tokens[pos].column;
            auto parsed = ParseExpression(tokens, pos);
            if (auto* error = std::get_if<ExpressionError>(&parsed)) {
                Error(line, error->column, error->message);
                return false;
            }
            operand.expression = std::move(std::get<ExpressionPtr>(parsed));
            out.push_back(std::move(operand));
            if (tokens[pos].kind == TokenKind::End) return true;
            // Each expression must be followed by a comma or the end of the line.
            if (!IsPunct(tokens[pos], ",")) {
                Error(line, tokens[pos].column,
                      "expected ',' or end of line but found '" + tokens[pos].text + "'");
                return false;
            }
            ++pos;
        }
    }

    void ParseInstruction(size_t line, const std::vector<Token>& tokens, size_t pos) {
        const Token& mnemonic = tokens[pos];
        const InstructionInfo* info = FindInstruction(mnemonic.text);
        if (info == nullptr)
            return Error(line, mnemonic.column, "unknown mnemonic '" + mnemonic.text + "'");
        Statement statement;
        statement.line = line;
        statement.column = mnemonic.column;
        statement.info = info;
        if (!ParseOperands(line, tokens, pos + 1, statement.operands)) return;
        // The operand names give both the expected count and the error text: for names a and b and
        // one operand the message ends "expects 2 operand(s) (a, b), got 1".
        const std::vector<std::string> names = OperandNames(info->form);
        if (statement.operands.size() != names.size()) {
            std::string expected;
            for (const std::string& name : names) expected += (expected.empty() ? "" : ", ") + name;
            return Error(line, mnemonic.column,
                         std::string(info->mnemonic) +
                             (names.empty() ? " takes no operands"
                                            : " expects " + std::to_string(names.size()) +
                                                  " operand(s) (" + expected + ")") +
                             ", got " + std::to_string(statement.operands.size()));
        }
        // The size comes from the instruction table, so the address is known without evaluating
        // operands.
        Place(std::move(statement), uint32_t(info->words));
    }

    void Place(Statement statement, uint32_t size) {
        // Computed in 64 bits so address plus size cannot wrap; a statement that does not fit is
        // dropped without advancing the address, so later statements are placed as if it were
        // absent.
        if (int64_t(m_address) + size > kProgramEnd)
            return Error(statement.line, statement.column,
                         "program address " + Hex(m_address, 4) + " plus " + std::to_string(size) +
                             " word(s) runs past the end of program memory (" +
                             Hex(uint64_t(kProgramEnd - 1), 6) + ")");
        statement.address = m_address;
        statement.size = size;
        m_address += size;
        m_statements.push_back(std::move(statement));
    }

    // Evaluates an expression whose value is needed now (.org, .fill count).
    std::optional<int64_t> EvaluateNow(size_t line, const Expression& expression) {
        // Only symbols defined up to this line exist, so a label further down is undefined here;
        // this keeps .org and .fill counts from depending on a layout they themselves decide.
        auto value = Evaluate(expression, Lookup(), m_address);
        if (auto* error = std::get_if<ExpressionError>(&value)) {
            Error(line, error->column,
                  error->message + " (this value must be known where it is written)");
            return std::nullopt;
        }
        return std::get<int64_t>(value);
    }

    void ParseDirective(size_t line, const std::vector<Token>& tokens, size_t pos) {
        const Token& directive = tokens[pos];
        const std::string name = Lower(directive.text);
        std::vector<Operand> operands;
        if (name == ".equ") {
            // The short-circuit keeps tokens[pos + 2] from being read when NAME is missing,
            // because an identifier is always followed by at least the End token.
            const Token& symbolName = tokens[pos + 1];
            if (symbolName.kind != TokenKind::Identifier || !IsPunct(tokens[pos + 2], ","))
                return Error(line, symbolName.column, ".equ expects NAME, expression");
            if (!ParseOperands(line, tokens, pos + 3, operands)) return;
            if (operands.size() != 1)
                return Error(line, directive.column, ".equ expects NAME, expression");
            // The expression is parsed before the name is claimed, so a malformed .equ defines
            // nothing.
            if (!CheckNewSymbol(line, symbolName)) return;
            Symbol symbol;
            symbol.isLabel = false;
            symbol.expression = std::move(operands[0].expression);
            // '$' in a constant means the address where its .equ appears, even when it is first
            // used elsewhere.
            symbol.address = m_address;
            symbol.line = line;
            symbol.column = symbolName.column;
            m_symbols.emplace(symbolName.text, std::move(symbol));
            return;
        }
        if (!ParseOperands(line, tokens, pos + 1, operands)) return;
        if (name == ".org") {
            if (operands.size() != 1)
                return Error(line, directive.column, ".org expects an address");
            const std::optional<int64_t> address = EvaluateNow(line, *operands[0].expression);
            if (!address) return;
            // .org may move backwards; overlapping output is caught later by Store.
            if (*address < 0 || *address >= kProgramEnd)
                return Error(line, operands[0].column,
                             ".org address out of range: " + std::to_string(*address) +
                                 " (allowed 0.." + Hex(uint64_t(kProgramEnd - 1), 6) + ")");
            m_address = uint32_t(*address);
            return;
        }
        if (name == ".word") {
            if (operands.empty())
                return Error(line, directive.column, ".word expects at least one value");
            Statement statement;
            statement.kind = Statement::Kind::Words;
            statement.line = line;
            statement.column = directive.column;
            // Each value takes exactly one word.
            const uint32_t size = uint32_t(operands.size());
            statement.operands = std::move(operands);
            return Place(std::move(statement), size);
        }
        if (name == ".fill") {
            if (operands.size() != 2)
                return Error(line, directive.column, ".fill expects count, value");
            const std::optional<int64_t> count = EvaluateNow(line, *operands[0].expression);
            if (!count) return;
            // A count of 0 places nothing; a count of kProgramEnd passes here but Place accepts it
            // only at address 0.
            if (*count < 0 || *count > kProgramEnd)
                return Error(line, operands[0].column,
                             ".fill count out of range: " + std::to_string(*count) +
                                 " (allowed 0.." + Hex(uint64_t(kProgramEnd), 6) + ")");
            Statement statement;
            statement.kind = Statement::Kind::Fill;
            statement.line = line;
            statement.column = directive.column;
            // Only the value operand is kept; the count is already the statement's size.
            statement.operands.push_back(std::move(operands[1]));
            return Place(std::move(statement), uint32_t(*count));
        }
        Error(line, directive.column, "unknown directive '" + directive.text + "'");
    }

    // ---- symbols --------------------------------------------------------------------------

    SymbolLookup Lookup() {
        // Each nested evaluation gets a fresh Lookup over the same table, so constants may use one
        // another in any order. Example: A = B + 1 and B = 2 give A = 3, while A = B and B = A end
        // in the "defined in terms of itself" error.
        return [this](const std::string& name) -> std::variant<int64_t, std::string> {
            if (auto predefined = PredefinedSymbol(name)) return int64_t(*predefined);
            auto found = m_symbols.find(name);
            if (found == m_symbols.end()) return "undefined symbol '" + name + "'";
            Symbol& symbol = found->second;
            if (symbol.evaluated) return symbol.value;
            if (symbol.evaluating) return "symbol '" + name + "' is defined in terms of itself";
            symbol.evaluating = true;
            auto value = Evaluate(*symbol.expression, Lookup(), symbol.address);
            // Cleared before the result is checked, so a failed constant can be looked up again;
            // its error is not cached and is reported at each use.
            symbol.evaluating = false;
            if (auto* error = std::get_if<ExpressionError>(&value))
                return error->message + " (in the value of '" + name + "' at " +
                       Where(symbol.line) + ")";
            symbol.value = std::get<int64_t>(value);
            symbol.evaluated = true;
            return symbol.value;
        };
    }

    // ---- pass 2: words ----------------------------------------------------------------------

    std::optional<int64_t> EvaluateOperand(const Statement& statement, const Operand& operand,
                                           uint32_t address) {
        // address is the value '$' takes in this expression.
        auto value = Evaluate(*operand.expression, Lookup(), address);
        if (auto* error = std::get_if<ExpressionError>(&value)) {
            Error(statement.line, error->column, error->message);
            return std::nullopt;
        }
        return std::get<int64_t>(value);
    }

    std::optional<uint16_t> DataWord(const Statement& statement, const Operand& operand,
                                     uint32_t address) {
        const std::optional<int64_t> value = EvaluateOperand(statement, operand, address);
        if (!value) return std::nullopt;
        // Both signed and unsigned 16-bit values are accepted: -1 and 65535 are both stored as
        // 0xFFFF.
        if (*value < -32768 || *value > 0xFFFF) {
            Error(
                statement.line, operand.column,
                "word value out of range: " + std::to_string(*value) + " (allowed -32768..65535)");
            return std::nullopt;
        }
        return uint16_t(*value & 0xFFFF);
    }

    void Emit(const Statement& statement) {
        std::vector<uint16_t> words;
        switch (statement.kind) {
            case Statement::Kind::Instruction: {
                std::vector<int64_t> values;
                for (const Operand& operand : statement.operands) {
                    const std::optional<int64_t> value =
                        EvaluateOperand(statement, operand, statement.address);
                    // One bad operand stops this statement, so nothing of it is stored; pass 2
                    // goes on with the next statement.
                    if (!value) return;
                    values.push_back(*value);
                }
                auto encoded = EncodeInstruction(*statement.info, values, statement.address);
                // EncodeError names the failing operand by index, so the error points at that
                // operand's column.
                if (auto* error = std::get_if<EncodeError>(&encoded))
                    return Error(statement.line, statement.operands[error->operand].column,
                                 error->message);
                words = std::move(std::get<std::vector<uint16_t>>(encoded));
                break;
            }
            case Statement::Kind::Words:
                for (size_t i = 0; i < statement.operands.size(); ++i) {
                    // Every value gets the statement's own address as '$', not the address of its
                    // word: in ".word $, $" at 0x10 both words are 0x10.
                    const auto word = DataWord(statement, statement.operands[i], statement.address);
                    if (!word) return;
                    words.push_back(*word);
                }
                break;
            case Statement::Kind::Fill: {
                const auto word = DataWord(statement, statement.operands[0], statement.address);
                if (!word) return;
                // The value is evaluated once and repeated size times.
                words.assign(statement.size, *word);
                break;
            }
        }
        Store(statement, words);
    }

    void Store(const Statement& statement, const std::vector<uint16_t>& words) {
        // The image grows on demand; gaps are left as 0 and marked unwritten.
        const uint32_t end = statement.address + uint32_t(words.size());
        if (end > m_image.size()) {
            m_image.resize(end, 0);
            m_written.resize(end, false);
        }
        for (uint32_t i = 0; i < words.size(); ++i) {
            const uint32_t address = statement.address + i;
            // On an overlap the words stored before it stay written, and the statement gets no
            // listing entry.
            if (m_written[address]) {
                Error(statement.line, statement.column,
                      "address " + Hex(address, 4) + " is written twice (check .org)");
                return;
            }
            m_written[address] = true;
            m_image[address] = words[i];
        }
        // Keyed by source line so the listing can show a line's words beside it; empty output, as
        // from .fill 0, adds no entry.
        if (!words.empty()) m_emitted[statement.line].push_back({statement.address, words});
    }

    // ---- listing ----------------------------------------------------------------------------

    std::string Listing() const {
        // Each row holds up to three words: the 6-digit address of its first word, the words
        // padded to 15 characters, then the line number right-aligned in 5, with '+' marking
        // macro-expanded lines, and the source text.
        constexpr size_t kWordsPerRow = 3;
        std::string out;
        const std::string* lastFile = nullptr;
        for (size_t line = 0; line < m_lines.size(); ++line) {
            const SourceLine& source = m_lines[line];
            // A "; file" heading is written whenever the file changes, including on return from an
            // include.
            if (lastFile == nullptr || *lastFile != *source.where.file) {
                lastFile = source.where.file.get();
                out += "; " + *lastFile + "\n";
            }
            std::vector<std::pair<uint32_t, uint16_t>> words;
            if (auto emitted = m_emitted.find(line); emitted != m_emitted.end())
                for (const auto& [address, block] : emitted->second)
                    for (size_t i = 0; i < block.size(); ++i)
                        words.emplace_back(address + uint32_t(i), block[i]);
            std::string lineNumber = std::to_string(source.where.line);
            lineNumber = std::string(lineNumber.size() < 5 ? 5 - lineNumber.size() : 0, ' ') +
                         lineNumber + (source.context.empty() ? "  " : "+ ");
            size_t i = 0;
            // The do-while gives every line one row even when it has no words; a line with 7 words
            // gets rows for words 0-2, 3-5 and 6.
            do {
                std::string row;
                if (i < words.size()) {
                    row = HexDigits(words[i].first, 6) + "  ";
                    std::string cells;
                    for (size_t j = i; j < words.size() && j < i + kWordsPerRow; ++j)
                        cells += HexDigits(words[j].second, 4) + " ";
                    row += PadRight(cells, kWordsPerRow * 5);
                } else {
                    // The blank prefix matches the 8 + 15 characters of an address and its cells.
                    row = std::string(8 + kWordsPerRow * 5, ' ');
                }
                // Only the first row carries the line number and text; trailing blanks are then
                // trimmed, so later rows end after their last word.
                row += i == 0 ? lineNumber + source.text : std::string();
                while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
                out += row + "\n";
                i += kWordsPerRow;
            } while (i < words.size());
        }
        return out;
    }

    std::vector<SourceLine> m_lines;
    std::vector<AsmError> m_errors;
    std::vector<Statement> m_statements;
    std::map<std::string, Symbol> m_symbols;
    uint32_t m_address = 0;
    std::vector<uint16_t> m_image;
    // Marks which addresses have been written, so Store can detect overlap.
    std::vector<bool> m_written;
    // Source line index to the blocks stored for it, each with its start address.
    std::map<size_t, std::vector<std::pair<uint32_t, std::vector<uint16_t>>>> m_emitted;
};

}  // namespace

// Preprocessing and assembly run back to back; preprocessing errors reach the result through
// AssemblerImpl's error list.
AssemblyResult Assemble(const std::string& path, const std::string& text,
                        const SourceReader& reader) {
    return AssemblerImpl(LoadSource(path, text, reader)).Run();
}

}  // namespace pebblecast::zr480::tools

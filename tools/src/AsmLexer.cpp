#include "tools/src/AsmLexer.h"

#include <cctype>

namespace pebblecast::zr480::tools {

bool IsIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifierChar(char c) {
    // '.' counts inside names, so a.b is one identifier, but IsIdentifierStart rejects it as a
    // first character.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

namespace {

// Reads a number starting at `i`; returns the index after it, or sets `error`.
size_t ReadNumber(std::string_view line, size_t i, Token& token, std::optional<LexError>& error) {
    const size_t start = i;
    int base = 10;
    // 0b starts a binary number only when a 0 or 1 follows. Otherwise the text is read as decimal
    // and fails at the 'b', so 0b2 reports '0b'.
    if (line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (line[i] == '0' && i + 1 < line.size() &&
               (line[i + 1] == 'b' || line[i + 1] == 'B') && i + 2 < line.size() &&
               (line[i + 2] == '0' || line[i + 2] == '1')) {
        base = 2;
        i += 2;
    }
    const size_t digitsStart = i;
    uint64_t value = 0;
    bool overflow = false;
    // Every name character is taken, so 12ab or 1.5 is an error rather than a number followed by a
    // name; 1.5 reports '1.'.
    while (i < line.size() && IsIdentifierChar(line[i])) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0 || digit >= base) {
            error =
                LexError{int(start) + 1, "malformed number '" +
                                             std::string(line.substr(start, i - start + 1)) + "'"};
            return i;
        }
        // This fires when value * base + digit would exceed INT64_MAX, so every accepted number
        // fits in int64_t. The scan goes on, so the message shows the whole number.
        if (value > (uint64_t(INT64_MAX) - digit) / base) overflow = true;
        value = value * base + digit;
        ++i;
    }
    // A prefix with no digits after it, such as 0x, is malformed.
    if (i == digitsStart) {
        error = LexError{int(start) + 1,
                         "malformed number '" + std::string(line.substr(start, i - start)) + "'"};
        return i;
    }
    if (overflow) {
        error = LexError{int(start) + 1,
                         "number too large '" + std::string(line.substr(start, i - start)) + "'"};
        return i;
    }
    token.kind = TokenKind::Number;
    token.value = int64_t(value);
    token.text = std::string(line.substr(start, i - start));
    return i;
}

}  // namespace

LexedLine Tokenize(std::string_view line) {
    LexedLine out;
    size_t i = 0;
    out.codeEndColumn = int(line.size()) + 1;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == ';') {
            out.codeEndColumn = int(i) + 1;
            break;
        }
        Token token;
        token.column = int(i) + 1;
        if (IsIdentifierStart(c)) {
            const size_t start = i;
            while (i < line.size() && IsIdentifierChar(line[i])) ++i;
            token.kind = TokenKind::Identifier;
            token.text = std::string(line.substr(start, i - start));
        } else if (c == '.' && i + 1 < line.size() && IsIdentifierStart(line[i + 1])) {
            const size_t start = i++;
            while (i < line.size() && IsIdentifierChar(line[i])) ++i;
            token.kind = TokenKind::Directive;
            token.text = std::string(line.substr(start, i - start));
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            i = ReadNumber(line, i, token, out.error);
            if (out.error) break;
        } else if (c == '\'') {
            // A character literal is exactly three characters, like 'A'. Its value is the unsigned
            // byte, so a ';' inside is taken as the character.
            if (i + 2 >= line.size() || line[i + 2] != '\'') {
                out.error = LexError{token.column, "malformed character literal"};
                break;
            }
            token.kind = TokenKind::Number;
            token.value = static_cast<unsigned char>(line[i + 1]);
            token.text = std::string(line.substr(i, 3));
            i += 3;
        } else if (c == '"') {
            // Strings have no escapes: the next double quote closes them, and a ';' inside does
            // not start a comment.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                out.error = LexError{token.column, "missing closing quote"};
                break;
            }
            token.kind = TokenKind::String;
            token.text = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if ((c == '<' || c == '>') && i + 1 < line.size() && line[i + 1] == c) {
            token.kind = TokenKind::Punct;
            token.text = std::string(2, c);
            i += 2;
        } else if (std::string_view("+-*/%&|^~(),:$\\").find(c) != std::string_view::npos) {
            token.kind = TokenKind::Punct;
            token.text = std::string(1, c);
            ++i;
        } else {
            out.error = LexError{token.column, std::string("unexpected character '") + c + "'"};
            break;
        }
        out.tokens.push_back(std::move(token));
    }
    Token end;
    end.column = out.error ? out.error->column : out.codeEndColumn;
    out.tokens.push_back(end);
    return out;
}

std::string BlankBlockComments(std::string_view text) {
    std::string out(text);
    bool inLineComment = false;
    char quote = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        // A newline ends both a ';' comment and an open quote, so an unclosed string stays on its
        // line.
        if (c == '\n') {
            inLineComment = false;
            quote = 0;
            continue;
        }
        if (inLineComment) continue;
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == ';') {
            inLineComment = true;
        } else if (c == '"' || (c == '\'' && i + 2 < out.size() && out[i + 2] == '\'')) {
            // i += 2 and the loop's ++i step past the closing apostrophe.
            if (c == '\'') {
                i += 2;  // a character literal, possibly of a quote or ';'
                continue;
            }
            quote = c;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            size_t j = i;
            for (; j < out.size(); ++j) {
                if (out[j] == '*' && j + 1 < out.size() && out[j + 1] == '/') {
                    out[j] = out[j + 1] = ' ';
                    ++j;
                    break;
                }
                if (out[j] != '\n') out[j] = ' ';
            }
            // i is left on the closing '/', so the loop's ++i resumes after it. For an
            // unterminated comment, j equals the size and the loop ends.
            i = j;
        }
    }
    return out;
}

}  // namespace pebblecast::zr480::tools

#pragma once
// Splits one line of assembly source into tokens.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pebblecast::zr480::tools {

enum class TokenKind {
    Identifier,  // mnemonic, symbol, macro or function name
    Directive,   // a name with a leading '.', like .org
    Number,      // decimal, hexadecimal, binary or character literal
    String,      // "text", without the quotes
    Punct,       // one operator or punctuation character, or << and >>
    End,         // end of the line (or the start of a ';' comment)
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    int64_t value = 0;  // of a Number
    int column = 1;     // 1-based
};

struct LexError {
    int column = 1;
    std::string message;
};

struct LexedLine {
    std::vector<Token> tokens;      // always ends with an End token
    std::optional<LexError> error;  // the first problem met; tokens stop before it
    int codeEndColumn = 1;          // column of the ';' comment, or one past the line
};

LexedLine Tokenize(std::string_view line);

// Replaces every /* ... */ comment of a whole file with spaces, keeping line breaks, so that
// columns stay true. An unterminated comment runs to the end of the text.
std::string BlankBlockComments(std::string_view text);

bool IsIdentifierStart(char c);
bool IsIdentifierChar(char c);

}  // namespace pebblecast::zr480::tools

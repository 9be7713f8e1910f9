/*
 * Parses operand expressions from a token list into an Expression tree, and later evaluates that
 * tree to a 64-bit value. Parser is a recursive descent over the binding levels in kLevels: each
 * level reads operands from the next tighter level and joins them left to right. Below the last
 * level come unary operators and then primaries: numbers, '$', parentheses, LOW/HIGH/UPPER calls
 * and symbols. The parser advances the caller's position in place, and it relies on the token list
 * ending with an End token, which no branch consumes. Evaluate walks the tree recursively, asks
 * the SymbolLookup for each symbol, and returns the first error met with its column.
 */
#include "tools/src/AsmExpression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace pebblecast::zr480::tools {

namespace {

using Node = std::unique_ptr<Expression>;
using ParseResult = std::variant<Node, ExpressionError>;

// Binary operators by binding strength, loosest first.
constexpr std::array<std::array<std::string_view, 3>, 6> kLevels = {{
    {"|", "", ""},
    {"^", "", ""},
    {"&", "", ""},
    {"<<", ">>", ""},
    {"+", "-", ""},
    {"*", "/", "%"},
}};

// Names are compared after upper-casing, so low( and Low( are calls too.
constexpr std::string_view kFunctions[] = {"LOW", "HIGH", "UPPER"};

std::string Upper(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

bool IsPunct(const Token& token, std::string_view text) {
    return token.kind == TokenKind::Punct && token.text == text;
}

std::string Describe(const Token& token) {
    if (token.kind == TokenKind::End) return "end of line";
    if (token.kind == TokenKind::String) return "\"" + token.text + "\"";
    return "'" + token.text + "'";
}

class Parser {
public:
    // pos is held by reference, so the caller sees how far parsing went.
    Parser(std::span<const Token> tokens, size_t& pos) : m_tokens(tokens), m_pos(pos) {}

    // a - b - c parses as (a - b) - c, because each new Binary node becomes the left operand of
    // the next operator on the same level. a | b & c parses as a | (b & c), because '&' sits on a
    // tighter level. The empty strings that pad short rows never match, since the lexer gives
    // every Punct token one or two characters.
    ParseResult ParseLevel(size_t level) {
        if (level == kLevels.size()) return ParseUnary();
        ParseResult left = ParseLevel(level + 1);
        for (;;) {
            // Checked at the top of the loop, so an error from the first operand returns before
            // any token is looked at.
            if (std::holds_alternative<ExpressionError>(left)) return left;
            const Token& token = m_tokens[m_pos];
            const auto& ops = kLevels[level];
            if (token.kind != TokenKind::Punct ||
                std::ranges::find(ops, std::string_view(token.text)) == ops.end())
                return left;
            ++m_pos;
            ParseResult right = ParseLevel(level + 1);
            if (std::holds_alternative<ExpressionError>(right)) return right;
            auto node = std::make_unique<Expression>();
            node->kind = Expression::Kind::Binary;
            node->name = token.text;
            node->column = token.column;
            node->operands.push_back(std::move(std::get<Node>(left)));
            node->operands.push_back(std::move(std::get<Node>(right)));
            left = std::move(node);
        }
    }

private:
    // Unary operators bind tighter than every binary one, so -a * b is (-a) * b. The recursion
    // allows stacks such as - ~x.
    ParseResult ParseUnary() {
        const Token& token = m_tokens[m_pos];
        if (IsPunct(token, "-") || IsPunct(token, "~") || IsPunct(token, "+")) {
            ++m_pos;
            ParseResult operand = ParseUnary();
            if (std::holds_alternative<ExpressionError>(operand)) return operand;
            auto node = std::make_unique<Expression>();
            node->kind = Expression::Kind::Unary;
            node->name = token.text;
            node->column = token.column;
            node->operands.push_back(std::move(std::get<Node>(operand)));
            return node;
        }
        return ParsePrimary();
    }

    ParseResult ParsePrimary() {
        const Token& token = m_tokens[m_pos];
        auto node = std::make_unique<Expression>();
        node->column = token.column;
        if (token.kind == TokenKind::Number) {
            ++m_pos;
            node->value = token.value;
            return node;
        }
        if (IsPunct(token, "$")) {
            ++m_pos;
            node->kind = Expression::Kind::CurrentAddress;
            return node;
        }
        // Parentheses add no node: the inner tree is returned as is, with the column of its own
        // first token.
        if (IsPunct(token, "(")) {
            ++m_pos;
            ParseResult inner = ParseLevel(0);
            if (std::holds_alternative<ExpressionError>(inner)) return inner;
            if (!IsPunct(m_tokens[m_pos], ")"))
                return ExpressionError{m_tokens[m_pos].column,
                                       "expected ')' but found " + Describe(m_tokens[m_pos])};
            ++m_pos;
            return inner;
        }
        if (token.kind == TokenKind::Identifier) {
            ++m_pos;
            const std::string upper = Upper(token.text);
            // A function name not followed by '(' falls through and becomes a symbol, so LOW on
            // its own is looked up like any label.
            if (IsPunct(m_tokens[m_pos], "(") &&
                std::ranges::find(kFunctions, upper) != std::end(kFunctions)) {
                ++m_pos;
                ParseResult argument = ParseLevel(0);
                if (std::holds_alternative<ExpressionError>(argument)) return argument;
                if (!IsPunct(m_tokens[m_pos], ")"))
                    return ExpressionError{m_tokens[m_pos].column,
                                           "expected ')' but found " + Describe(m_tokens[m_pos])};
                ++m_pos;
                node->kind = Expression::Kind::Function;
                node->name = upper;
                node->operands.push_back(std::move(std::get<Node>(argument)));
                return node;
            }
            node->kind = Expression::Kind::Symbol;
            node->name = token.text;
            return node;
        }
        // Nothing is consumed here, so the End token is never stepped over and indexing stays in
        // range.
        return ExpressionError{token.column, "expected an expression but found " + Describe(token)};
    }

    std::span<const Token> m_tokens;
    size_t& m_pos;
};

}  // namespace

std::variant<std::unique_ptr<Expression>, ExpressionError> ParseExpression(
    std::span<const Token> tokens, size_t& pos) {
    Parser parser(tokens, pos);
    return parser.ParseLevel(0);
}

std::variant<int64_t, ExpressionError> Evaluate(const Expression& expression,
                                                const SymbolLookup& lookup,
                                                int64_t currentAddress) {
    using Result = std::variant<int64_t, ExpressionError>;
    switch (expression.kind) {
        case Expression::Kind::Number: return expression.value;
        case Expression::Kind::CurrentAddress: return currentAddress;
        case Expression::Kind::Symbol: {
            auto found = lookup(expression.name);
            if (auto* message = std::get_if<std::string>(&found))
                return ExpressionError{expression.column, *message};
            return std::get<int64_t>(found);
        }
        // Unary, Binary and Function nodes fall through. Their operands are evaluated first, left
        // to right, stopping at the first error.
        default: break;
    }
    // Unary and Function nodes have one operand and leave b at 0. The parser never builds more
    // than two operands.
    std::array<int64_t, 2> values{};
    for (size_t i = 0; i < expression.operands.size(); ++i) {
        Result operand = Evaluate(*expression.operands[i], lookup, currentAddress);
        if (std::holds_alternative<ExpressionError>(operand)) return operand;
        values[i] = std::get<int64_t>(operand);
    }
    const int64_t a = values[0];
    const int64_t b = values[1];
    // Wrapping arithmetic: overflow of a 64-bit value is not worth an error of its own, the
    // operand range checks catch any result that does not fit.
    const auto wrap = [](uint64_t v) { return int64_t(v); };
    const std::string& op = expression.name;
    // These are the bytes of the value: for 0x12345, LOW is 0x45, HIGH 0x23 and UPPER 0x01. A
    // negative value yields the bytes of its two's complement, so LOW(-1) is 0xFF. Any other name
    // is UPPER, since the parser builds only these three.
    if (expression.kind == Expression::Kind::Function) {
        if (op == "LOW") return a & 0xFF;
        if (op == "HIGH") return (a >> 8) & 0xFF;
        return (a >> 16) & 0xFF;  // UPPER
    }
    if (expression.kind == Expression::Kind::Unary) {
        // Negation runs on unsigned values, so -INT64_MIN wraps to INT64_MIN instead of being
        // signed overflow.
        if (op == "-") return wrap(0 - uint64_t(a));
        if (op == "~") return ~a;
        return a;
    }
    if (op == "+") return wrap(uint64_t(a) + uint64_t(b));
    if (op == "-") return wrap(uint64_t(a) - uint64_t(b));
    if (op == "*") return wrap(uint64_t(a) * uint64_t(b));
    if (op == "/" || op == "%") {
        // Division truncates toward zero as in C++: -7 / 2 is -3 and -7 % 2 is -1.
        if (b == 0) return ExpressionError{expression.column, "division by zero"};
        // INT64_MIN / -1 does not fit in int64_t, so the quotient wraps back to INT64_MIN and the
        // remainder is 0.
        if (a == INT64_MIN && b == -1) return op == "/" ? a : 0;
        return op == "/" ? a / b : a % b;
    }
    if (op == "<<" || op == ">>") {
        // Shifting a 64-bit value by a count outside 0..63 is undefined in C++, so such counts are
        // reported as errors.
        if (b < 0 || b > 63)
            return ExpressionError{expression.column, "shift count out of range: " +
                                                          std::to_string(b) + " (allowed 0..63)"};
        // Left shifts run unsigned and drop bits off the top. Right shifts stay signed and copy
        // the sign bit, so -8 >> 1 is -4.
        return op == "<<" ? wrap(uint64_t(a) << b) : a >> b;
    }
    if (op == "&") return a & b;
    if (op == "^") return a ^ b;
    return a | b;
}

}  // namespace pebblecast::zr480::tools

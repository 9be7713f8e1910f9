#pragma once
// Operand expressions: parsed once into a tree, evaluated when every symbol is known.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "tools/src/AsmLexer.h"

namespace pebblecast::zr480::tools {

struct Expression {
    enum class Kind { Number, Symbol, CurrentAddress, Unary, Binary, Function };
    Kind kind = Kind::Number;
    int64_t value = 0;
    std::string name;  // symbol or function name, or the operator
    int column = 1;
    std::vector<std::unique_ptr<Expression>> operands;
};

struct ExpressionError {
    int column = 1;
    std::string message;
};

// Parses an expression from tokens[pos]; on success pos is the index after it.
std::variant<std::unique_ptr<Expression>, ExpressionError> ParseExpression(
    std::span<const Token> tokens, size_t& pos);

// What a symbol means while evaluating: its value, or an error message.
using SymbolLookup = std::function<std::variant<int64_t, std::string>(const std::string& name)>;

// Evaluates with `currentAddress` standing for '$'.
std::variant<int64_t, ExpressionError> Evaluate(const Expression& expression,
                                                const SymbolLookup& lookup, int64_t currentAddress);

}  // namespace pebblecast::zr480::tools

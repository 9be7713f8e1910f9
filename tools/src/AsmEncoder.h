#pragma once
// Builds the words of one instruction from its operand values, checking every field's range
// and every jump's reach.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "tools/src/InstructionSet.h"

namespace pebblecast::zr480::tools {

struct EncodeError {
    size_t operand = 0;  // index of the operand at fault
    std::string message;
};

// The operand names of a form, in source order ("f", "b", "addr", ...).
std::vector<std::string> OperandNames(OperandForm form);

// Encodes the instruction placed at `address`. `operands` must have OperandNames(form).size()
// values.
std::variant<std::vector<uint16_t>, EncodeError> EncodeInstruction(
    const InstructionInfo& info, std::span<const int64_t> operands, uint32_t address);

}  // namespace pebblecast::zr480::tools

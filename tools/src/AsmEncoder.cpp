/*
 * Turns one instruction's evaluated operand values into one or two 16-bit words. EncodeInstruction
 * first runs CheckOperands, which picks the range rules by the instruction's operand form and
 * returns the first failing operand. Only after that is the first word built by Encode from the
 * first two operands. A two-word instruction gets its second word from the low 16 bits of a long
 * address; any other two-word form goes through BranchWord, which checks that the jump target lies
 * in the half the jump stays in. Each error carries the index of the operand at fault and a
 * message naming the allowed range.
 */
#include "tools/src/AsmEncoder.h"

#include <optional>

#include "tools/src/TextFormat.h"

namespace pebblecast::zr480::tools {

namespace {

// Negative values print in decimal, others as hex through Hex with a width argument of 4.
std::string Number(int64_t value) {
    return value < 0 ? std::to_string(value) : Hex(uint64_t(value), 4);
}

// A range error message such as "operand k out of range: 300 (allowed -128..255)".
std::optional<EncodeError> CheckRange(size_t index, const char* name, int64_t value, int64_t low,
                                      int64_t high) {
    // Both bounds are inclusive: for k, -128 and 255 pass and 256 fails.
    if (value >= low && value <= high) return std::nullopt;
    return EncodeError{index, std::string("operand ") + name +
                                  " out of range: " + std::to_string(value) + " (allowed " +
                                  std::to_string(low) + ".." + std::to_string(high) + ")"};
}

// The second word of a conditional jump: its target must lie in the 64K-word half of the word
// after the instruction, because the jump keeps that half.
std::variant<uint16_t, EncodeError> BranchWord(size_t index, int64_t target, uint32_t address) {
    // Only bit 16 of the next word's address is kept. At 0x0FFFF the next word is 0x10000, so
    // targets must lie in 0x10000-0x1FFFF; at 0x01234 they must lie in 0-0xFFFF.
    const int64_t half = (int64_t(address) + 2) & 0x10000;
    if (target < half || target > half + 0xFFFF)
        return EncodeError{index, "jump target " + Number(target) + " is outside the range " +
                                      Hex(uint64_t(half), 5) + "-" +
                                      Hex(uint64_t(half + 0xFFFF), 5) + " a conditional jump at " +
                                      Hex(address, 4) + " reaches"};
    // Only the low 16 bits go into the word, since the check above already ties bit 16 to the
    // half.
    return uint16_t(target & 0xFFFF);
}

// The range of every operand the word holds, and a page jump's reach.
std::optional<EncodeError> CheckOperands(const InstructionInfo& info,
                                         std::span<const int64_t> operands, uint32_t address) {
    // Operands are indexed without a size check, so the span must hold as many values as
    // OperandNames gives for the form.
    const auto f = [&](size_t i) { return CheckRange(i, "f", operands[i], 0, 255); };
    switch (info.form) {
        case OperandForm::None: return std::nullopt;
        case OperandForm::LongAddress: return CheckRange(0, "addr", operands[0], 0, 0xFFFFF);
        case OperandForm::F:
        case OperandForm::FBranch: return f(0);
        case OperandForm::K:
        // k accepts both signed (-128..-1) and unsigned (0..255) byte values.
        case OperandForm::KBranch: return CheckRange(0, "k", operands[0], -128, 255);
        case OperandForm::FBit:
        case OperandForm::FBitBranch:
            if (auto error = f(0)) return error;
            return CheckRange(1, "b", operands[1], 0, 7);
        case OperandForm::ShortAddress:
            if (operands[0] >= 0 && operands[0] <= 0x0FFF) return std::nullopt;
            return EncodeError{0, "short call target " + Number(operands[0]) +
                                      " is beyond 0x0FFF (use CALL or LCALL)"};
        case OperandForm::RegisterF:
            if (auto error = CheckRange(0, "d", operands[0], 0, 31)) return error;
            return f(1);
        case OperandForm::PageAddress: {
            const int64_t target = operands[0];
            // The page is the 8K-word block holding the instruction: at 0x2345 it is 0x2000, so
            // targets 0x2000-0x3FFF pass.
            const int64_t page = address & ~0x1FFFu;
            if (target >= page && target <= page + 0x1FFF) return std::nullopt;
            const bool jump = info.op == Op::JMP;
            return EncodeError{
                0, std::string(jump ? "page jump" : "page call") + " target " + Number(target) +
                       " is outside the page " + Hex(uint64_t(page), 4) + "-" +
                       Hex(uint64_t(page + 0x1FFF), 4) + " of the instruction (use " +
                       (jump ? "LJMP" : "LCALL") + ")"};
        }
    }
    // Reached only for a form value outside the listed cases.
    return EncodeError{0, "unsupported operand form"};
}

}  // namespace

// The order matches the operand positions CheckOperands reads and the error indices it reports.
std::vector<std::string> OperandNames(OperandForm form) {
    switch (form) {
        case OperandForm::None: return {};
        case OperandForm::LongAddress: return {"addr"};
        case OperandForm::F: return {"f"};
        case OperandForm::K: return {"k"};
        case OperandForm::KBranch: return {"k", "addr"};
        case OperandForm::FBranch: return {"f", "addr"};
        case OperandForm::FBit: return {"f", "b"};
        case OperandForm::FBitBranch: return {"f", "b", "addr"};
        case OperandForm::ShortAddress: return {"addr"};
        case OperandForm::RegisterF: return {"d", "f"};
        case OperandForm::PageAddress: return {"addr"};
    }
    return {};
}

std::variant<std::vector<uint16_t>, EncodeError> EncodeInstruction(
    const InstructionInfo& info, std::span<const int64_t> operands, uint32_t address) {
    if (auto error = CheckOperands(info, operands, address)) return *error;
    // Missing operands read as 0, so forms with fewer than two operands still pass two values to
    // Encode.
    const auto operand = [&](size_t i) { return i < operands.size() ? int(operands[i]) : 0; };
    const uint16_t word = Encode(info.op, operand(0), operand(1));
    if (info.words == 1) return std::vector<uint16_t>{word};
    if (info.form == OperandForm::LongAddress)
        return std::vector<uint16_t>{word, uint16_t(operands[0] & 0xFFFF)};
    // A conditional jump: its target is the last operand.
    auto second = BranchWord(operands.size() - 1, operands.back(), address);
    // The error index is that of the last operand, which is the "addr" position OperandNames gives
    // for the branch forms.
    if (auto* error = std::get_if<EncodeError>(&second)) return *error;
    return std::vector<uint16_t>{word, std::get<uint16_t>(second)};
}

}  // namespace pebblecast::zr480::tools

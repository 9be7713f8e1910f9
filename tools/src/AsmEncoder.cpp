#include "tools/src/AsmEncoder.h"

#include <optional>

#include "tools/src/TextFormat.h"

namespace pebblecast::zr480::tools {

namespace {

std::string Number(int64_t value) {
    return value < 0 ? std::to_string(value) : Hex(uint64_t(value), 4);
}

// A range error message such as "operand k out of range: 300 (allowed -128..255)".
std::optional<EncodeError> CheckRange(size_t index, const char* name, int64_t value, int64_t low,
                                      int64_t high) {
    if (value >= low && value <= high) return std::nullopt;
    return EncodeError{index, std::string("operand ") + name +
                                  " out of range: " + std::to_string(value) + " (allowed " +
                                  std::to_string(low) + ".." + std::to_string(high) + ")"};
}

// The second word of a conditional jump: its target must lie in the 64K-word half of the word
// after the instruction, because the jump keeps that half.
std::variant<uint16_t, EncodeError> BranchWord(size_t index, int64_t target, uint32_t address) {
    const int64_t half = (int64_t(address) + 2) & 0x10000;
    if (target < half || target > half + 0xFFFF)
        return EncodeError{index, "jump target " + Number(target) + " is outside the range " +
                                      Hex(uint64_t(half), 5) + "-" +
                                      Hex(uint64_t(half + 0xFFFF), 5) + " a conditional jump at " +
                                      Hex(address, 4) + " reaches"};
    return uint16_t(target & 0xFFFF);
}

}  // namespace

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
    uint16_t word = info.opcode;
    const auto f = [&](size_t i) -> std::optional<EncodeError> {
        if (auto error = CheckRange(i, "f", operands[i], 0, 255)) return error;
        word |= uint16_t(operands[i]);
        return std::nullopt;
    };
    const auto k = [&](size_t i) -> std::optional<EncodeError> {
        if (auto error = CheckRange(i, "k", operands[i], -128, 255)) return error;
        word |= uint16_t(operands[i] & 0xFF);
        return std::nullopt;
    };
    const auto bit = [&](size_t i) -> std::optional<EncodeError> {
        if (auto error = CheckRange(i, "b", operands[i], 0, 7)) return error;
        word |= uint16_t(operands[i] << 8);
        return std::nullopt;
    };
    const auto branch = [&](size_t i) -> std::variant<std::vector<uint16_t>, EncodeError> {
        auto second = BranchWord(i, operands[i], address);
        if (auto* error = std::get_if<EncodeError>(&second)) return *error;
        return std::vector<uint16_t>{word, std::get<uint16_t>(second)};
    };

    switch (info.form) {
        case OperandForm::None: return std::vector<uint16_t>{word};
        case OperandForm::LongAddress: {
            if (auto error = CheckRange(0, "addr", operands[0], 0, 0xFFFFF)) return *error;
            word |= uint16_t(operands[0] >> 16);
            return std::vector<uint16_t>{word, uint16_t(operands[0] & 0xFFFF)};
        }
        case OperandForm::F:
            if (auto error = f(0)) return *error;
            return std::vector<uint16_t>{word};
        case OperandForm::K:
            if (auto error = k(0)) return *error;
            return std::vector<uint16_t>{word};
        case OperandForm::KBranch:
            if (auto error = k(0)) return *error;
            return branch(1);
        case OperandForm::FBranch:
            if (auto error = f(0)) return *error;
            return branch(1);
        case OperandForm::FBit:
            if (auto error = f(0)) return *error;
            if (auto error = bit(1)) return *error;
            return std::vector<uint16_t>{word};
        case OperandForm::FBitBranch:
            if (auto error = f(0)) return *error;
            if (auto error = bit(1)) return *error;
            return branch(2);
        case OperandForm::ShortAddress: {
            const int64_t target = operands[0];
            if (target < 0 || target > 0x0FFF)
                return EncodeError{0, "short call target " + Number(target) +
                                          " is beyond 0x0FFF (use CALL or LCALL)"};
            word |= uint16_t(target);
            return std::vector<uint16_t>{word};
        }
        case OperandForm::RegisterF:
            if (auto error = CheckRange(0, "d", operands[0], 0, 31)) return *error;
            word |= uint16_t(operands[0] << 8);
            if (auto error = f(1)) return *error;
            return std::vector<uint16_t>{word};
        case OperandForm::PageAddress: {
            const int64_t target = operands[0];
            const int64_t page = address & ~0x1FFFu;
            if (target < page || target > page + 0x1FFF)
                return EncodeError{
                    0, std::string(info.mnemonic == "JMP" ? "page jump" : "page call") +
                           " target " + Number(target) + " is outside the page " +
                           Hex(uint64_t(page), 4) + "-" + Hex(uint64_t(page + 0x1FFF), 4) +
                           " of the instruction (use " +
                           (info.mnemonic == "JMP" ? "LJMP" : "LCALL") + ")"};
            word |= uint16_t(target & 0x1FFF);
            return std::vector<uint16_t>{word};
        }
    }
    return EncodeError{0, "unsupported operand form"};
}

}  // namespace pebblecast::zr480::tools

/*
 * Lookups over the core's instruction table for the assembler and the disassembler. Decoding uses
 * a 64K-entry word-to-index table built on the first call. Mnemonic lookup is a linear,
 * upper-cased search. Register names and predefined symbols come from the register table and the
 * STATUS bit list.
 */
#include "tools/src/InstructionSet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "core/Registers.h"

namespace pebblecast::zr480::tools {

namespace {

constexpr uint8_t kUndefined = 0xFF;
// Every table index must fit in a byte and stay below the undefined marker.
static_assert(std::size(kInstructionSet) < kUndefined);

// Index into kInstructionSet for every 16-bit word, built once.
const std::array<uint8_t, 0x10000>& DecodeIndex() {
    // The static is built once on first use. A word that matches several opcode patterns keeps the
    // last matching entry, because later entries overwrite earlier ones.
    static const auto index = [] {
        std::array<uint8_t, 0x10000> built;
        built.fill(kUndefined);
        for (size_t i = 0; i < std::size(kInstructionSet); ++i) {
            const InstructionInfo& info = kInstructionSet[i];
            for (uint32_t w = 0; w < 0x10000; ++w)
                if (WordIs(uint16_t(w), info.op)) built[w] = uint8_t(i);
        }
        return built;
    }();
    return index;
}

struct NamedValue {
    std::string_view name;
    int value;
};

// STATUS bit numbers, for the bit instructions.
constexpr NamedValue kStatusBits[] = {
    {"CY", 0}, {"DC", 1}, {"Z", 2}, {"OV", 3}, {"LE", 4}, {"GE", 5},
};

}  // namespace

const InstructionInfo* DecodeInstruction(uint16_t word) {
    const uint8_t i = DecodeIndex()[word];
    return i == kUndefined ? nullptr : &kInstructionSet[i];
}

const InstructionInfo* FindInstruction(std::string_view mnemonic) {
    std::string upper(mnemonic);
    // The cast to unsigned char keeps toupper defined for bytes above 0x7F; after upper-casing,
    // only mnemonics spelled in upper case in the table can match.
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const InstructionInfo& info : kInstructionSet)
        if (info.mnemonic == upper) return &info;
    return nullptr;
}

// Firmware-visible register names (data addresses 0x00-0x3F) come from the register table.
std::string_view RegisterName(int address) {
    if (address < 0 || address >= kFirmwareRegisterCount) return {};
    return kRegisters[address].name;
}

std::optional<int> PredefinedSymbol(std::string_view name) {
    for (int address = 0; address < kFirmwareRegisterCount; ++address)
        if (!name.empty() && kRegisters[address].name == name) return address;
    for (const NamedValue& bit : kStatusBits)
        if (bit.name == name) return bit.value;
    return std::nullopt;
}

}  // namespace pebblecast::zr480::tools

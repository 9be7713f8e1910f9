#include "tools/src/InstructionSet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "core/Registers.h"

namespace pebblecast::zr480::tools {

namespace {

using enum OperandForm;

// Masks by operand form: which bits of the word the fields leave to the opcode.
constexpr uint16_t kWhole = 0xFFFF;
constexpr uint16_t kLowNibble = 0xFFF0;
constexpr uint16_t kHighByte = 0xFF00;
constexpr uint16_t kBitGroup = 0xF800;
constexpr uint16_t kShortGroup = 0xF000;
constexpr uint16_t kTopThree = 0xE000;

constexpr InstructionInfo kTable[] = {
    {"NOP", 0x0000, kWhole, None, 1},
    {"STSET", 0x0001, kWhole, None, 1},
    {"HALT", 0x0002, kWhole, None, 1},
    {"RET", 0x2BFE, kWhole, None, 1},
    {"RETI", 0x2BFF, kWhole, None, 1},
    {"LJMP", 0x0020, kLowNibble, LongAddress, 2},
    {"LCALL", 0x0030, kLowNibble, LongAddress, 2},
    {"RRD", 0x0100, kHighByte, F, 1},
    {"ORA", 0x0200, kHighByte, F, 1},
    {"ORF", 0x0300, kHighByte, F, 1},
    {"ANDA", 0x0400, kHighByte, F, 1},
    {"ANDF", 0x0500, kHighByte, F, 1},
    {"XORA", 0x0600, kHighByte, F, 1},
    {"XORF", 0x0700, kHighByte, F, 1},
    {"COMA", 0x0800, kHighByte, F, 1},
    {"COMF", 0x0900, kHighByte, F, 1},
    {"RRCA", 0x0A00, kHighByte, F, 1},
    {"RRCF", 0x0B00, kHighByte, F, 1},
    {"RLCA", 0x0C00, kHighByte, F, 1},
    {"RLCF", 0x0D00, kHighByte, F, 1},
    {"SWAPA", 0x0E00, kHighByte, F, 1},
    {"SWAPF", 0x0F00, kHighByte, F, 1},
    {"ADDA", 0x1000, kHighByte, F, 1},
    {"ADDF", 0x1100, kHighByte, F, 1},
    {"ADCA", 0x1200, kHighByte, F, 1},
    {"ADCF", 0x1300, kHighByte, F, 1},
    {"DADCA", 0x1400, kHighByte, F, 1},
    {"DADCF", 0x1500, kHighByte, F, 1},
    {"SUBA", 0x1600, kHighByte, F, 1},
    {"SUBF", 0x1700, kHighByte, F, 1},
    {"SBCA", 0x1800, kHighByte, F, 1},
    {"SBCF", 0x1900, kHighByte, F, 1},
    {"DSBCA", 0x1A00, kHighByte, F, 1},
    {"DSBCF", 0x1B00, kHighByte, F, 1},
    {"INCA", 0x1C00, kHighByte, F, 1},
    {"INCF", 0x1D00, kHighByte, F, 1},
    {"DECA", 0x1E00, kHighByte, F, 1},
    {"DECF", 0x1F00, kHighByte, F, 1},
    {"LDA", 0x2000, kHighByte, F, 1},
    {"STA", 0x2100, kHighByte, F, 1},
    {"RRKA", 0x2200, kHighByte, F, 1},
    {"RLKA", 0x2300, kHighByte, F, 1},
    {"CLRF", 0x2400, kHighByte, F, 1},
    {"TSTF", 0x2500, kHighByte, F, 1},
    {"STLN", 0x2600, kHighByte, F, 1},
    {"REP", 0x2700, kHighByte, F, 1},
    {"STHN", 0x2800, kHighByte, F, 1},
    {"LDLN", 0x2900, kHighByte, F, 1},
    {"LDHN", 0x2A00, kHighByte, F, 1},
    {"TBLR", 0x2C00, kHighByte, F, 1},
    {"TBLRI", 0x2D00, kHighByte, F, 1},
    {"TBLRD", 0x2E00, kHighByte, F, 1},
    {"TBLRA", 0x2F00, kHighByte, F, 1},
    {"LDT0", 0x4000, kHighByte, K, 1},
    {"LDT1", 0x4100, kHighByte, K, 1},
    {"LDT2", 0x4200, kHighByte, K, 1},
    {"LDB0", 0x4300, kHighByte, K, 1},
    {"ORI", 0x4400, kHighByte, K, 1},
    {"ANDI", 0x4500, kHighByte, K, 1},
    {"XORI", 0x4600, kHighByte, K, 1},
    {"JGEI", 0x4700, kHighByte, KBranch, 2},
    {"JLEI", 0x4800, kHighByte, KBranch, 2},
    {"JEQI", 0x4900, kHighByte, KBranch, 2},
    {"ADDI", 0x4A00, kHighByte, K, 1},
    {"ADCI", 0x4B00, kHighByte, K, 1},
    {"SUBI", 0x4C00, kHighByte, K, 1},
    {"SBCI", 0x4D00, kHighByte, K, 1},
    {"LDI", 0x4E00, kHighByte, K, 1},
    {"RLD", 0x4F00, kHighByte, F, 1},
    {"DJNZA", 0x5000, kHighByte, FBranch, 2},
    {"DJNZF", 0x5100, kHighByte, FBranch, 2},
    {"XCHLN", 0x5200, kHighByte, F, 1},
    {"XCHHN", 0x5300, kHighByte, F, 1},
    {"XCH", 0x5400, kHighByte, F, 1},
    {"JGE", 0x5500, kHighByte, FBranch, 2},
    {"JLE", 0x5600, kHighByte, FBranch, 2},
    {"JEQ", 0x5700, kHighByte, FBranch, 2},
    {"JBC", 0x5800, kBitGroup, FBitBranch, 2},
    {"JBS", 0x6000, kBitGroup, FBitBranch, 2},
    {"BCLR", 0x6800, kBitGroup, FBit, 1},
    {"BSET", 0x7000, kBitGroup, FBit, 1},
    {"BTGL", 0x7800, kBitGroup, FBit, 1},
    {"SCALL", 0x3000, kShortGroup, ShortAddress, 1},
    {"LDR", 0x8000, kTopThree, RegisterF, 1},
    {"STR", 0xA000, kTopThree, RegisterF, 1},
    {"JMP", 0xC000, kTopThree, PageAddress, 1},
    {"CALL", 0xE000, kTopThree, PageAddress, 1},
};

constexpr uint8_t kUndefined = 0xFF;
static_assert(std::size(kTable) < kUndefined);

// Index into kTable for every 16-bit word, built once.
const std::array<uint8_t, 0x10000>& DecodeIndex() {
    static const auto index = [] {
        std::array<uint8_t, 0x10000> built;
        built.fill(kUndefined);
        for (size_t i = 0; i < std::size(kTable); ++i) {
            const InstructionInfo& info = kTable[i];
            for (uint32_t w = 0; w < 0x10000; ++w)
                if ((w & info.mask) == info.opcode) built[w] = uint8_t(i);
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

std::span<const InstructionInfo> InstructionTable() {
    return kTable;
}

const InstructionInfo* DecodeInstruction(uint16_t word) {
    const uint8_t i = DecodeIndex()[word];
    return i == kUndefined ? nullptr : &kTable[i];
}

const InstructionInfo* FindInstruction(std::string_view mnemonic) {
    std::string upper(mnemonic);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const InstructionInfo& info : kTable)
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

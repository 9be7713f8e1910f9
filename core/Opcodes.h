#pragma once
// The ZR480 instruction set, written once: every instruction's mnemonic, its opcode and the
// operand fields it carries. The decoder's cases, the assembler and disassembler tables, the
// tests and the benches all take their opcodes from here.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace pebblecast::zr480 {

// The operand fields an instruction carries, in the order they are written in source. The
// form also fixes where they sit in the word, and so which bits identify the instruction.
enum class OperandForm : uint8_t {
    None,          // NOP
    LongAddress,   // LJMP addr: x (bits 3-0) and the second word form a 20-bit address
    F,             // ORA f: f (bits 7-0)
    K,             // LDI k: k (bits 7-0)
    KBranch,       // JEQI k, addr: k and a conditional target in the second word
    FBranch,       // JEQ f, addr: f and a conditional target in the second word
    FBit,          // BSET f, b: b (bits 10-8) and f
    FBitBranch,    // JBS f, b, addr
    ShortAddress,  // SCALL addr: s (bits 11-0), 0x0000-0x0FFF
    RegisterF,     // LDR d, f: d (bits 12-8) and f
    PageAddress,   // JMP addr: p (bits 12-0), within the instruction's 8K-word page
};

// Every instruction, one line each in the order of the chip's opcode table: mnemonic, the word
// with every operand field 0, operand form.
#define ZR480_INSTRUCTIONS(X)      \
    X(NOP, 0x0000, None)           \
    X(STSET, 0x0001, None)         \
    X(HALT, 0x0002, None)          \
    X(RET, 0x2BFE, None)           \
    X(RETI, 0x2BFF, None)          \
    X(LJMP, 0x0020, LongAddress)   \
    X(LCALL, 0x0030, LongAddress)  \
    X(RRD, 0x0100, F)              \
    X(ORA, 0x0200, F)              \
    X(ORF, 0x0300, F)              \
    X(ANDA, 0x0400, F)             \
    X(ANDF, 0x0500, F)             \
    X(XORA, 0x0600, F)             \
    X(XORF, 0x0700, F)             \
    X(COMA, 0x0800, F)             \
    X(COMF, 0x0900, F)             \
    X(RRCA, 0x0A00, F)             \
    X(RRCF, 0x0B00, F)             \
    X(RLCA, 0x0C00, F)             \
    X(RLCF, 0x0D00, F)             \
    X(SWAPA, 0x0E00, F)            \
    X(SWAPF, 0x0F00, F)            \
    X(ADDA, 0x1000, F)             \
    X(ADDF, 0x1100, F)             \
    X(ADCA, 0x1200, F)             \
    X(ADCF, 0x1300, F)             \
    X(DADCA, 0x1400, F)            \
    X(DADCF, 0x1500, F)            \
    X(SUBA, 0x1600, F)             \
    X(SUBF, 0x1700, F)             \
    X(SBCA, 0x1800, F)             \
    X(SBCF, 0x1900, F)             \
    X(DSBCA, 0x1A00, F)            \
    X(DSBCF, 0x1B00, F)            \
    X(INCA, 0x1C00, F)             \
    X(INCF, 0x1D00, F)             \
    X(DECA, 0x1E00, F)             \
    X(DECF, 0x1F00, F)             \
    X(LDA, 0x2000, F)              \
    X(STA, 0x2100, F)              \
    X(RRKA, 0x2200, F)             \
    X(RLKA, 0x2300, F)             \
    X(CLRF, 0x2400, F)             \
    X(TSTF, 0x2500, F)             \
    X(STLN, 0x2600, F)             \
    X(REP, 0x2700, F)              \
    X(STHN, 0x2800, F)             \
    X(LDLN, 0x2900, F)             \
    X(LDHN, 0x2A00, F)             \
    X(TBLR, 0x2C00, F)             \
    X(TBLRI, 0x2D00, F)            \
    X(TBLRD, 0x2E00, F)            \
    X(TBLRA, 0x2F00, F)            \
    X(LDT0, 0x4000, K)             \
    X(LDT1, 0x4100, K)             \
    X(LDT2, 0x4200, K)             \
    X(LDB0, 0x4300, K)             \
    X(ORI, 0x4400, K)              \
    X(ANDI, 0x4500, K)             \
    X(XORI, 0x4600, K)             \
    X(JGEI, 0x4700, KBranch)       \
    X(JLEI, 0x4800, KBranch)       \
    X(JEQI, 0x4900, KBranch)       \
    X(ADDI, 0x4A00, K)             \
    X(ADCI, 0x4B00, K)             \
    X(SUBI, 0x4C00, K)             \
    X(SBCI, 0x4D00, K)             \
    X(LDI, 0x4E00, K)              \
    X(RLD, 0x4F00, F)              \
    X(DJNZA, 0x5000, FBranch)      \
    X(DJNZF, 0x5100, FBranch)      \
    X(XCHLN, 0x5200, F)            \
    X(XCHHN, 0x5300, F)            \
    X(XCH, 0x5400, F)              \
    X(JGE, 0x5500, FBranch)        \
    X(JLE, 0x5600, FBranch)        \
    X(JEQ, 0x5700, FBranch)        \
    X(JBC, 0x5800, FBitBranch)     \
    X(JBS, 0x6000, FBitBranch)     \
    X(BCLR, 0x6800, FBit)          \
    X(BSET, 0x7000, FBit)          \
    X(BTGL, 0x7800, FBit)          \
    X(SCALL, 0x3000, ShortAddress) \
    X(LDR, 0x8000, RegisterF)      \
    X(STR, 0xA000, RegisterF)      \
    X(JMP, 0xC000, PageAddress)    \
    X(CALL, 0xE000, PageAddress)

// Every instruction by its mnemonic.
enum class Op : uint8_t {
#define ZR480_INSTRUCTION_NAME(name, opcode, form) name,
    ZR480_INSTRUCTIONS(ZR480_INSTRUCTION_NAME)
#undef ZR480_INSTRUCTION_NAME
};

// The bits of the word that identify an instruction of the form: those its operand fields
// leave free.
constexpr uint16_t IdentifyingBits(OperandForm form) {
    switch (form) {
        case OperandForm::None: return 0xFFFF;
        case OperandForm::LongAddress: return 0xFFF0;
        case OperandForm::F:
        case OperandForm::K:
        case OperandForm::KBranch:
        case OperandForm::FBranch: return 0xFF00;
        case OperandForm::FBit:
        case OperandForm::FBitBranch: return 0xF800;
        case OperandForm::ShortAddress: return 0xF000;
        case OperandForm::RegisterF:
        case OperandForm::PageAddress: return 0xE000;
    }
    return 0xFFFF;
}

// Words an instruction of the form takes: a second word holds a jump's target.
constexpr int WordCount(OperandForm form) {
    switch (form) {
        case OperandForm::LongAddress:
        case OperandForm::KBranch:
        case OperandForm::FBranch:
        case OperandForm::FBitBranch: return 2;
        default: return 1;
    }
}

struct InstructionInfo {
    Op op;
    std::string_view mnemonic;
    uint16_t opcode;  // the word with every operand field 0
    uint16_t mask;    // the bits that identify the instruction
    OperandForm form;
    int words;  // 1, or 2 for instructions with a second word
};

constexpr InstructionInfo MakeInstructionInfo(Op op, std::string_view mnemonic, uint16_t opcode,
                                              OperandForm form) {
    return {op, mnemonic, opcode, IdentifyingBits(form), form, WordCount(form)};
}

// Indexed by Op.
inline constexpr InstructionInfo kInstructionSet[] = {
#define ZR480_INSTRUCTION_INFO(name, opcode, form) \
    MakeInstructionInfo(Op::name, #name, opcode, OperandForm::form),
    ZR480_INSTRUCTIONS(ZR480_INSTRUCTION_INFO)
#undef ZR480_INSTRUCTION_INFO
};

constexpr const InstructionInfo& InfoOf(Op op) {
    return kInstructionSet[size_t(op)];
}
constexpr uint16_t Opcode(Op op) {
    return InfoOf(op).opcode;
}
// The highest word of the instruction: every operand field all ones.
constexpr uint16_t LastWord(Op op) {
    return uint16_t(InfoOf(op).opcode | ~InfoOf(op).mask);
}
constexpr bool WordIs(uint16_t word, Op op) {
    return (word & InfoOf(op).mask) == InfoOf(op).opcode;
}

// The first word of `op` with its operands, in source order, in their fields: f, k, b, d, or
// a program address. Of a long jump's target the word holds bits 19-16 (the second word holds
// the rest); a conditional jump's target is all in the second word.
constexpr uint16_t Encode(Op op, int first = 0, int second = 0) {
    const InstructionInfo& info = InfoOf(op);
    int fields = first;
    switch (info.form) {
        case OperandForm::None: fields = 0; break;
        case OperandForm::LongAddress: fields = first >> 16; break;
        case OperandForm::FBit:
        case OperandForm::FBitBranch: fields = second << 8 | (first & 0xFF); break;
        case OperandForm::RegisterF: fields = first << 8 | (second & 0xFF); break;
        default: break;
    }
    return uint16_t(info.opcode | (fields & ~info.mask));
}

// The operand fields of a word.
constexpr int ByteOperand(uint16_t word) {  // f or k
    return word & 0xFF;
}
constexpr int BitNumber(uint16_t word) {  // b
    return word >> 8 & 7;
}
constexpr int RegisterNumber(uint16_t word) {  // d
    return word >> 8 & 0x1F;
}
constexpr int ShortTarget(uint16_t word) {  // s
    return word & 0x0FFF;
}
constexpr int PageTarget(uint16_t word) {  // p: the target's offset in the page
    return word & 0x1FFF;
}
constexpr int LongTargetHigh(uint16_t word) {  // x: bits 19-16 of the target
    return word & 0x0F;
}

constexpr bool HighByteSelects(int high, const InstructionInfo& info) {
    return (high & info.mask >> 8) == info.opcode >> 8;
}

inline constexpr std::array<Op, 256> kOpOfHighByte = [] {
    std::array<Op, 256> table{};
    for (int high = 0; high < 256; ++high) {
        const auto first = std::find_if(
            std::begin(kInstructionSet), std::end(kInstructionSet),
            [high](const InstructionInfo& info) { return HighByteSelects(high, info); });
        if (first != std::end(kInstructionSet)) table[high] = first->op;
    }
    return table;
}();

// The instruction a high byte selects. Under the high bytes 0x00 and 0x2B the low byte tells
// several instructions apart (and leaves some words undefined): there it is the first of them.
constexpr Op OpOfHighByte(int high) {
    return kOpOfHighByte[high];
}
static_assert(
    [] {
        for (int high = 0; high < 256; ++high)
            if (!HighByteSelects(high, InfoOf(OpOfHighByte(high)))) return false;
        return true;
    }(),
    "every high byte selects an instruction");

}  // namespace pebblecast::zr480

#pragma once
// The ZR480 instruction set as the assembler and the disassembler see it: one entry per
// instruction, in the order of the chip's opcode table, each with its mnemonic, the bits that
// identify it and the operand fields it carries.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pebblecast::zr480::tools {

// The operand fields an instruction carries, in the order they are written in source.
enum class OperandForm {
    None,          // NOP
    LongAddress,   // LJMP addr: x (bits 3-0) and the second word form a 20-bit address
    F,             // ORA f
    K,             // LDI k
    KBranch,       // JEQI k, addr: k and a conditional target in the second word
    FBranch,       // JEQ f, addr: f and a conditional target in the second word
    FBit,          // BSET f, b
    FBitBranch,    // JBS f, b, addr
    ShortAddress,  // SCALL addr: s (bits 11-0), 0x0000-0x0FFF
    RegisterF,     // LDR d, f: d (bits 12-8) and f
    PageAddress,   // JMP addr: p (bits 12-0), within the instruction's 8K-word page
};

struct InstructionInfo {
    std::string_view mnemonic;
    uint16_t opcode;  // the word with every operand field 0
    uint16_t mask;    // the bits that identify the instruction
    OperandForm form;
    int words;  // 1, or 2 for instructions with a second word
};

// Every instruction, in the order of the opcode table.
std::span<const InstructionInfo> InstructionTable();

// The instruction a word encodes, or none for the words the chip leaves undefined.
const InstructionInfo* DecodeInstruction(uint16_t word);

// The instruction with this mnemonic (case-insensitive), or none.
const InstructionInfo* FindInstruction(std::string_view mnemonic);

// The name of a data address 0x00-0x3F, or an empty view for unnamed and higher addresses.
std::string_view RegisterName(int address);

// The value of a predefined symbol: register names and STATUS bit numbers.
std::optional<int> PredefinedSymbol(std::string_view name);

}  // namespace pebblecast::zr480::tools

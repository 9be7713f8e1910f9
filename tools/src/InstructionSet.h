#pragma once
// The ZR480 instruction set as the assembler and the disassembler see it: the core's opcode
// table looked up by word and by mnemonic, and the predefined symbols.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Opcodes.h"

namespace pebblecast::zr480::tools {

// The instruction a word encodes, or none for the words the chip leaves undefined.
const InstructionInfo* DecodeInstruction(uint16_t word);

// The instruction with this mnemonic (case-insensitive), or none.
const InstructionInfo* FindInstruction(std::string_view mnemonic);

// The name of a data address 0x00-0x3F, or an empty view for unnamed and higher addresses.
std::string_view RegisterName(int address);

// The value of a predefined symbol: register names and STATUS bit numbers.
std::optional<int> PredefinedSymbol(std::string_view name);

}  // namespace pebblecast::zr480::tools

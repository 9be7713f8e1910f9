#pragma once
// Turns program words back into assembly source. The output assembles to the same words:
// every line is `/* address words */ instruction`, undefined words become `.word`.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pebblecast::zr480::tools {

struct DisassembledInstruction {
    uint32_t address = 0;
    int size = 1;  // words used: 1, or 2 for a two-word instruction
    uint16_t words[2] = {0, 0};
    std::string text;  // mnemonic and operands, or `.word 0xNNNN`
};

// Disassembles the instruction at `address`; `next` is the word after it, when there is one.
DisassembledInstruction Disassemble(uint32_t address, uint16_t word, std::optional<uint16_t> next);

// One output line: the address and words in a leading comment, then the instruction.
std::string FormatDisassemblyLine(const DisassembledInstruction& instruction);

// The lines for `count` instructions of `image` from `from` (all of them to the end when
// `count` is empty), preceded by an `.org` line when `from` is not 0.
std::vector<std::string> DisassembleImage(std::span<const uint16_t> image, uint32_t from,
                                          std::optional<uint32_t> count);

}  // namespace pebblecast::zr480::tools

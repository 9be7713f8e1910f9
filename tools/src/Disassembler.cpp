/*
 * Decodes program words into assembly text that can be assembled again. Disassemble looks a word
 * up in the instruction table. For a two-word form it takes the following word as the second half,
 * then formats the operands according to the entry's operand form. FormatDisassemblyLine puts the
 * address and raw words in a leading comment. DisassembleImage walks an image, passing each word
 * with its successor, and advances by the decoded size so that the second word of a two-word
 * instruction is never decoded on its own.
 */
#include "tools/src/Disassembler.h"

#include "tools/src/InstructionSet.h"
#include "tools/src/TextFormat.h"

namespace pebblecast::zr480::tools {

namespace {

// Shows the register's name when the address has one, otherwise the address as two hex digits.
std::string DataAddress(int f) {
    const std::string_view name = RegisterName(f);
    return name.empty() ? Hex(f, 2) : std::string(name);
}

std::string Immediate(int k) {
    return Hex(k, 2);
}

std::string ProgramAddress(uint32_t address) {
    return Hex(address, 4);
}

// Target of a conditional jump: the second word within the 64K-word half of the next
// instruction.
uint32_t BranchTarget(uint32_t address, uint16_t n) {
    // Bit 16 of the next instruction's address selects the half and `n` gives the offset within
    // it. For example, address 0xFFFE gives 0x10000, so the target is 0x10000 + n; address 0x1FFFF
    // gives 0x20001, whose bit 16 is 0, so the target is n itself.
    return ((address + 2) & 0x10000) + n;
}

std::string Operands(const InstructionInfo& info, uint32_t address, uint16_t w, uint16_t n) {
    const int low = ByteOperand(w);
    const int bit = BitNumber(w);
    switch (info.form) {
        case OperandForm::None: return "";
        case OperandForm::LongAddress:
            // The high part from the first word supplies bits 16 and up, and the second word
            // supplies the low 16 bits.
            return ProgramAddress((uint32_t(LongTargetHigh(w)) << 16) + n);
        case OperandForm::F: return DataAddress(low);
        case OperandForm::K: return Immediate(low);
        case OperandForm::KBranch:
            return Immediate(low) + ", " + ProgramAddress(BranchTarget(address, n));
        case OperandForm::FBranch:
            return DataAddress(low) + ", " + ProgramAddress(BranchTarget(address, n));
        case OperandForm::FBit: return DataAddress(low) + ", " + std::to_string(bit);
        case OperandForm::FBitBranch:
            return DataAddress(low) + ", " + std::to_string(bit) + ", " +
                   ProgramAddress(BranchTarget(address, n));
        case OperandForm::ShortAddress: return ProgramAddress(ShortTarget(w));
        case OperandForm::RegisterF:
            return DataAddress(RegisterNumber(w)) + ", " + DataAddress(low);
        // Keeps the current address above bit 12 and ORs in the page target; for example, address
        // 0x2345 with target 0x0100 gives 0x2100.
        case OperandForm::PageAddress: return ProgramAddress((address & ~0x1FFFu) | PageTarget(w));
    }
    // Reached only for a form value outside the listed enumerators.
    return "";
}

}  // namespace

DisassembledInstruction Disassemble(uint32_t address, uint16_t word, std::optional<uint16_t> next) {
    DisassembledInstruction out;
    out.address = address;
    out.words[0] = word;
    const InstructionInfo* info = DecodeInstruction(word);
    // An unknown word, or a two-word opcode with no word after it, becomes `.word` with size 1, so
    // the output still reassembles to the same word.
    if (info == nullptr || (info->words == 2 && !next)) {
        out.text = ".word " + Hex(word, 4);
        return out;
    }
    // `n` stays 0 for one-word instructions.
    const uint16_t n = info->words == 2 ? *next : 0;
    if (info->words == 2) {
        out.size = 2;
        out.words[1] = n;
    }
    const std::string operands = Operands(*info, address, word, n);
    // The mnemonic is padded to 6 columns only when operands follow, so operands line up and bare
    // mnemonics get no trailing spaces.
    out.text = operands.empty() ? std::string(info->mnemonic)
                                : PadRight(info->mnemonic, 6) + " " + operands;
    return out;
}

std::string FormatDisassemblyLine(const DisassembledInstruction& instruction) {
    // A width of 9 fits "XXXX XXXX", so single-word lines align with two-word ones.
    const std::string words = instruction.size == 2 ? HexDigits(instruction.words[0], 4) + " " +
                                                          HexDigits(instruction.words[1], 4)
                                                    : HexDigits(instruction.words[0], 4);
    return "/* " + HexDigits(instruction.address, 6) + "  " + PadRight(words, 9) + " */  " +
           instruction.text;
}

std::vector<std::string> DisassembleImage(std::span<const uint16_t> image, uint32_t from,
                                          std::optional<uint32_t> count) {
    std::vector<std::string> lines;
    // `.org` makes the reassembled code start at `from` again.
    if (from != 0) lines.push_back(".org " + Hex(from, 4));
    uint32_t address = from;
    // `done` counts instructions, not words. The end of the image stops the loop even if `count`
    // is not reached, and a `from` past the end yields only the `.org` line.
    for (uint32_t done = 0; address < image.size() && (!count || done < *count); ++done) {
        std::optional<uint16_t> next;
        // The last word has no successor, so a two-word opcode there is emitted as `.word`.
        if (address + 1 < image.size()) next = image[address + 1];
        const DisassembledInstruction instruction = Disassemble(address, image[address], next);
        lines.push_back(FormatDisassemblyLine(instruction));
        address += instruction.size;
    }
    return lines;
}

}  // namespace pebblecast::zr480::tools

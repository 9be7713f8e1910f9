// The disassembler: its output assembles back to the words it came from, for every word.
#include <gtest/gtest.h>

#include "tests/tools/ToolTestSupport.h"
#include "tools/src/Assembler.h"
#include "tools/src/Disassembler.h"
#include "tools/src/InstructionSet.h"

namespace pebblecast::zr480::tools::test {
namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Every 16-bit word, each followed by a varying second word so that two-word instructions get
// all kinds of targets; the image is long enough to cross the 64K-word half.
TEST(Disassembler, EveryWordRoundTripsThroughTheAssembler) {
    std::vector<uint16_t> image;
    for (uint32_t w = 0; w < 0x10000; ++w) {
        image.push_back(uint16_t(w));
        image.push_back(uint16_t(w * 7919 + 13));
    }
    const AssemblyResult result =
        Assemble("dis.s", Join(DisassembleImage(image, 0, std::nullopt)), MemoryReader({}));
    ASSERT_TRUE(result.Ok()) << result.errors.front().ToString();
    EXPECT_EQ(result.image, image);
}

TEST(Disassembler, PartialRangeKeepsItsAddresses) {
    const std::vector<uint16_t> image = AssembleOrFail(
        ".org 0x1FFE\nhere: JMP here\n  JEQ PORTB, 0x1FFE\n  .word 0x2B00\n  JBS 0x40, 3, 0");
    const std::vector<std::string> lines = DisassembleImage(image, 0x1FFE, 3);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], ".org 0x1FFE");
    EXPECT_EQ(lines[1], "/* 001FFE  DFFE      */  JMP    0x1FFE");
    EXPECT_EQ(lines[2], "/* 001FFF  5737 1FFE */  JEQ    PORTB, 0x1FFE");
    EXPECT_EQ(lines[3], "/* 002001  2B00      */  .word 0x2B00");
    const AssemblyResult again = Assemble("part.s", Join(lines), MemoryReader({}));
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(std::equal(again.image.begin() + 0x1FFE, again.image.end(), image.begin() + 0x1FFE,
                           image.begin() + 0x2002));
}

TEST(Disassembler, TwoWordInstructionCutOffAtTheEndIsData) {
    const std::vector<std::string> lines = DisassembleImage(std::vector<uint16_t>{0x0020}, 0, {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "/* 000000  0020      */  .word 0x0020");
}

// The table decodes exactly the words the chip defines, and no word twice.
TEST(InstructionSet, DefinedWordsMatchTheChip) {
    int defined = 0;
    for (uint32_t w = 0; w < 0x10000; ++w) {
        int matches = 0;
        for (const InstructionInfo& info : InstructionTable())
            if ((w & info.mask) == info.opcode) ++matches;
        ASSERT_LE(matches, 1) << w;
        defined += matches;
        const bool undefined = (w >= 0x0003 && w <= 0x001F) || (w >= 0x0040 && w <= 0x00FF) ||
                               (w >= 0x2B00 && w <= 0x2BFD);
        EXPECT_EQ(DecodeInstruction(uint16_t(w)) == nullptr, undefined) << std::hex << w;
    }
    EXPECT_EQ(defined, 0x10000 - (0x1D + 0xC0 + 0xFE));
    EXPECT_EQ(InstructionTable().size(), 87u);
}

}  // namespace
}  // namespace pebblecast::zr480::tools::test

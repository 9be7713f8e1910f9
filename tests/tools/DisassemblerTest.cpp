// The disassembler: its output assembles back to the words it came from, for every word.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>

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
        for (const InstructionInfo& info : kInstructionSet)
            if ((w & info.mask) == info.opcode) ++matches;
        ASSERT_LE(matches, 1) << w;
        defined += matches;
        const bool undefined = (w >= 0x0003 && w <= 0x001F) || (w >= 0x0040 && w <= 0x00FF) ||
                               (w >= 0x2B00 && w <= 0x2BFD);
        EXPECT_EQ(DecodeInstruction(uint16_t(w)) == nullptr, undefined) << std::hex << w;
    }
    EXPECT_EQ(defined, 0x10000 - (0x1D + 0xC0 + 0xFE));
    EXPECT_EQ(std::size(kInstructionSet), 87u);
}

// The language guide's table of instructions, written by hand, agrees with the opcode table:
// each mnemonic once, with its first and last word ("58ff-5Fff": hex digits, then operand
// fields in lower case) and its second word.
TEST(InstructionSet, TheLanguageGuideGivesEveryEncoding) {
    std::ifstream guide(ASSEMBLY_GUIDE);
    ASSERT_TRUE(guide) << ASSEMBLY_GUIDE;
    const auto word = [](const std::string& pattern, char field) {
        std::string digits = pattern;
        for (char& c : digits)
            if (std::islower(static_cast<unsigned char>(c))) c = field;
        return uint16_t(std::stoul(digits, nullptr, 16));
    };
    const std::regex row(R"(^\| `([A-Z0-9]+)[^`]*` \| (\w+)(?:-(\w+))?( \w+)?( \(2w\))? \|)");
    std::map<std::string, int> rows;
    std::smatch m;
    for (std::string line; std::getline(guide, line);) {
        if (!std::regex_search(line, m, row)) continue;
        ++rows[m[1]];
        const InstructionInfo* info = FindInstruction(m[1].str());
        ASSERT_NE(info, nullptr) << line;
        EXPECT_EQ(word(m[2], '0'), Opcode(info->op)) << line;
        EXPECT_EQ(word(m[3].matched ? m[3] : m[2], 'F'), LastWord(info->op)) << line;
        EXPECT_EQ(m[5].matched ? 2 : 1, info->words) << line;
    }
    for (const InstructionInfo& info : kInstructionSet)
        EXPECT_EQ(rows[std::string(info.mnemonic)], 1) << info.mnemonic;
}

}  // namespace
}  // namespace pebblecast::zr480::tools::test

// The assembler: what each construct produces, and the message each kind of mistake gives.
#include <gtest/gtest.h>

#include "tests/tools/ToolTestSupport.h"
#include "tools/src/Assembler.h"

namespace pebblecast::zr480::tools::test {
namespace {

using Words = std::vector<uint16_t>;

// `words` is the whole expected image from address 0, gap words included.
struct GoodSource {
    const char* what;
    std::string source;
    Words words;
};

class AssemblesTo : public testing::TestWithParam<GoodSource> {};

TEST_P(AssemblesTo, ExpectedWords) {
    const std::map<std::string, std::string> files = {
        {"lib/outer.s", ".include \"inner.s\"\n LDI OUTER_K\n"},
        {"lib/inner.s", ".equ OUTER_K, 0x5A\n NOP\n"},
    };
    EXPECT_EQ(AssembleOrFail(GetParam().source, files), GetParam().words);
}

// Worked values: 1<<4|1 is 17, so << binds tighter than |. 7/2 truncates to 3, -1 is stored as
// 0xFFFF, and -8>>1 gives 0xFFFC, so the shift keeps the sign. After NOP at 0, the .word line
// starts at 1, so $ is 1 and $+1 is 2. UPPER(0x123456) takes bits 16 to 23, giving 0x12. In the
// jump case, JMP takes one word and LJMP and JBS two each, so `end` is 5. In the .org case, the
// skipped address 1 holds 0.
INSTANTIATE_TEST_SUITE_P(
    Assembler, AssemblesTo,
    testing::Values(
        GoodSource{"operators and precedence",
                   ".word 1+2*3, (1+2)*3, 1<<4|1, ~0 & 0xFF, -1, 'A', 0b101, 7/2, 7%4, 6^3, "
                   "-8>>1",
                   {7, 9, 17, 255, 0xFFFF, 65, 5, 3, 3, 5, 0xFFFC}},
        GoodSource{"functions and the current address",
                   "  NOP\n  .word HIGH(0x1234), low(0x1234), UPPER(0x123456), $, $+1",
                   {0, 0x12, 0x34, 0x12, 1, 2}},
        GoodSource{"forward labels in every kind of jump",
                   "  JMP end\n  LJMP end\n  JBS STATUS, Z, end\nend: SCALL end",
                   {0xC005, 0x0020, 0x0005, 0x620F, 0x0005, 0x3005}},
        GoodSource{"register names, bit names and d fields",
                   "  LDA ACC\n  BSET PTRCTL, 2\n  LDR STATUS, 0x40\n  STR 0x13, PORTB\n"
                   "  JBC SYSCTL, GE, 0x20",
                   {0x200A, 0x7221, 0x8F40, 0xB337, 0x5D20, 0x0020}},
        GoodSource{"negative and character immediates",
                   "  LDI -1\n  ldi 'x'\n  ANDI -128",
                   {0x4EFF, 0x4E78, 0x4580}},
        GoodSource{"constants defined after use, in terms of labels",
                   "  LDI SIZE\n  .equ SIZE, end - start\nstart: .fill 3, 0\nend:",
                   {0x4E03, 0, 0, 0}},
        GoodSource{".org leaves NOP-filled gaps",
                   ".org 2\n  .fill 2, 0xABCD\n.org 0\n  HALT",
                   {0x0002, 0, 0xABCD, 0xABCD}},
        GoodSource{"comments of both kinds",
                   "/* a comment\n spanning lines */ NOP ; rest\n"
                   "  LDI ';' /* inline */ ; x",
                   {0, 0x4E3B}},
        GoodSource{"macros: parameters, parenthesised arguments, unique labels",
                   ".macro SET reg, value\n  LDI \\value\n  STA \\reg\n.endm\n"
                   ".macro SPIN n\nl\\@: DJNZF \\n, l\\@\n.endm\n"
                   "  SET 0x40, (1+2)\nfirst: SET ACC, LOW(0x1FF)\n  SPIN 0x41\n  SPIN 0x41",
                   {0x4E03, 0x2140, 0x4EFF, 0x210A, 0x5141, 0x0004, 0x5141, 0x0006}},
        GoodSource{"includes resolve against the including file",
                   ".include \"lib/outer.s\"",
                   {0x0000, 0x4E5A}},
        GoodSource{"long jumps reach 20-bit addresses",
                   "  LCALL 0xF1234\n  JMP 0x1FFF",
                   {0x003F, 0x1234, 0xDFFF}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Messages read file:line:column: error: text, with 1-based columns pointing at the offending
// token. In "  LDI 300", column 7 is the 300.
struct BadSource {
    std::string source;
    std::string message;  // the whole first error line
};

class RejectsWith : public testing::TestWithParam<BadSource> {};

TEST_P(RejectsWith, ErrorNamesFileLineColumn) {
    const std::map<std::string, std::string> files = {{"inc.s", "  NOP\n  FOO 1\n"}};
    const AssemblyResult result = Assemble("t.s", GetParam().source, MemoryReader(files));
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.errors.front().ToString(), GetParam().message);
    EXPECT_TRUE(result.image.empty());
    EXPECT_TRUE(result.listing.empty());
}

// Register names stand for their addresses in operands: SYSCTL given as d is reported as 32, one
// past 0..31. Page jumps and calls stay inside their 0x2000-word page, and conditional jumps reach
// only 0x00000-0x0FFFF. Errors inside a macro give the line and column in the macro body, followed
// by where the macro was expanded. A .org value must be known where it is written, so a later
// label is undefined there.
INSTANTIATE_TEST_SUITE_P(
    Assembler, RejectsWith,
    testing::Values(
        BadSource{"  LDX 1", "t.s:1:3: error: unknown mnemonic 'LDX'"},
        BadSource{"  NOP\n  LDI 300",
                  "t.s:2:7: error: operand k out of range: 300 (allowed -128..255)"},
        BadSource{"  ANDI -129",
                  "t.s:1:8: error: operand k out of range: -129 (allowed -128..255)"},
        BadSource{"  BSET 0x40, 8", "t.s:1:14: error: operand b out of range: 8 (allowed 0..7)"},
        BadSource{"  CLRF 0x100", "t.s:1:8: error: operand f out of range: 256 (allowed 0..255)"},
        BadSource{"  LDR SYSCTL, 0x40",
                  "t.s:1:7: error: operand d out of range: 32 (allowed 0..31)"},
        BadSource{"  JMP nowhere", "t.s:1:7: error: undefined symbol 'nowhere'"},
        BadSource{"a: NOP\na: NOP",
                  "t.s:2:1: error: duplicate symbol 'a' (first defined at t.s:1)"},
        BadSource{"ACC: NOP", "t.s:1:1: error: 'ACC' is a predefined name"},
        BadSource{".org 0x1FFF\n  JMP next\nnext: NOP",
                  "t.s:2:7: error: page jump target 0x2000 is outside the page 0x0000-0x1FFF of "
                  "the instruction (use LJMP)"},
        BadSource{".org 0x2000\n  CALL 0",
                  "t.s:2:8: error: page call target 0x0000 is outside the page 0x2000-0x3FFF of "
                  "the instruction (use LCALL)"},
        BadSource{"  SCALL 0x1000",
                  "t.s:1:9: error: short call target 0x1000 is beyond 0x0FFF (use CALL or LCALL)"},
        BadSource{"  JEQI 1, 0x10000",
                  "t.s:1:11: error: jump target 0x10000 is outside the range 0x00000-0x0FFFF a "
                  "conditional jump at 0x0000 reaches"},
        BadSource{"  LJMP 0x100000",
                  "t.s:1:8: error: operand addr out of range: 1048576 (allowed 0..1048575)"},
        BadSource{"  LDI 1, 2", "t.s:1:3: error: LDI expects 1 operand(s) (k), got 2"},
        BadSource{"  RET 1", "t.s:1:3: error: RET takes no operands, got 1"},
        BadSource{"  LDA ACC +", "t.s:1:12: error: expected an expression but found end of line"},
        BadSource{"  LDI (1", "t.s:1:9: error: expected ')' but found end of line"},
        BadSource{"  LDI 1/0", "t.s:1:8: error: division by zero"},
        BadSource{"  LDI 0x1G", "t.s:1:7: error: malformed number '0x1G'"},
        BadSource{"  LDI 1 @", "t.s:1:9: error: unexpected character '@'"},
        BadSource{".equ X, X+1\n  LDI X",
                  "t.s:2:7: error: symbol 'X' is defined in terms of itself (in the value of 'X' "
                  "at t.s:1)"},
        BadSource{".org later\nlater: NOP",
                  "t.s:1:6: error: undefined symbol 'later' (this value must be known where it is "
                  "written)"},
        BadSource{".org 2\n  NOP\n.org 2\n  HALT",
                  "t.s:4:3: error: address 0x0002 is written twice (check .org)"},
        BadSource{"  .word 0x10000",
                  "t.s:1:9: error: word value out of range: 65536 (allowed -32768..65535)"},
        BadSource{"  .bogus 1", "t.s:1:3: error: unknown directive '.bogus'"},
        BadSource{"  .include \"missing.s\"",
                  "t.s:1:12: error: cannot read include file 'missing.s': no such file"},
        BadSource{"  .include \"inc.s\"", "inc.s:2:3: error: unknown mnemonic 'FOO'"},
        BadSource{".macro M\n  LDI 999\n.endm\n  NOP\n  M",
                  "t.s:2:7: error: operand k out of range: 999 (allowed -128..255) (in macro 'M' "
                  "expanded at t.s:5)"},
        BadSource{".macro M a\n  LDI \\b\n.endm\n  M 1",
                  "t.s:2:7: error: '\\b' is not a parameter of macro 'M' (in macro 'M' expanded "
                  "at t.s:4)"},
        BadSource{".macro M a, b\n.endm\n  M 1",
                  "t.s:3:3: error: macro 'M' expects 2 argument(s), got 1"},
        BadSource{".macro M\n  M\n.endm\n  M",
                  "t.s:2:3: error: macros nested more than 64 deep (does macro 'M' use itself?) "
                  "(in macro 'M' expanded at t.s:2)"},
        BadSource{".macro LDI\n.endm",
                  "t.s:1:8: error: macro name 'LDI' is an instruction mnemonic"},
        BadSource{".macro M\n  NOP", "t.s:1:8: error: macro 'M' has no .endm"},
        BadSource{"  .endm", "t.s:1:3: error: .endm without .macro"},
        BadSource{".org 0x1FFFFF\n  LJMP 0",
                  "t.s:2:3: error: program address 0x1FFFFF plus 2 word(s) runs past the end of "
                  "program memory (0x1FFFFF)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Assembler, ReportsEveryErrorNotJustTheFirst) {
    const AssemblyResult result =
        Assemble("t.s", "  LDX\n  NOP\n  LDI 999\n  JMP gone", MemoryReader({}));
    ASSERT_EQ(result.errors.size(), 3u);
    EXPECT_EQ(result.errors[1].where.line, 3);
    EXPECT_EQ(result.errors[2].where.line, 4);
}

// The reader maps "t.s" to the same self-including text, so only the 32-level include depth limit
// can end it.
TEST(Assembler, IncludeCycleIsAnErrorNotAHang) {
    const AssemblyResult result =
        Assemble("t.s", ".include \"t.s\"", MemoryReader({{"t.s", ".include \"t.s\""}}));
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.errors.front().message.find("nested more than 32 deep"), std::string::npos);
}

// Each of these doubles what it makes at every level: 2^40 lines, or a line of 2^40 bytes,
// before the depth limits would stop them.
TEST(Assembler, SourcesThatExpandWithoutEndAreAnErrorNotAHang) {
    // M_n expands M_{n-1} twice, so M40 would yield 2^40 NOPs. A_n passes \x\x down, doubling the
    // argument each level, so "1" would grow to 2^40 characters. Forty levels stay under the
    // 64-deep macro limit, so the expansion-size limit must stop each one with exactly one error.
    std::string doublingMacros = ".macro M0\n  NOP\n.endm\n";
    std::string doublingArguments = ".macro A0 x\n  .word 0\n.endm\n";
    for (int level = 1; level <= 40; ++level) {
        const std::string n = std::to_string(level), below = std::to_string(level - 1);
        doublingMacros += ".macro M" + n + "\n  M" + below + "\n  M" + below + "\n.endm\n";
        doublingArguments += ".macro A" + n + " x\n  A" + below + " \\x\\x\n.endm\n";
    }
    for (const std::string& source :
         {doublingMacros + "  M40\n", doublingArguments + "  A40 1\n"}) {
        const AssemblyResult result = Assemble("t.s", source, MemoryReader({}));
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_NE(result.errors[0].message.find("expand to more than"), std::string::npos)
            << result.errors[0].ToString();
    }
    // A file that includes itself twice: 2^32 includes. Its first errors are the depth's, at
    // the bottom of the first chain; what matters is that it ends.
    const AssemblyResult twice =
        Assemble("t.s", ".include \"twice.s\"",
                 MemoryReader({{"twice.s", ".include \"twice.s\"\n.include \"twice.s\"\n"}}));
    // Only failure is required here; the number and kind of errors are not fixed.
    EXPECT_FALSE(twice.Ok());
}

// Each listed line shows a six-digit hex address and up to three words, then the line number and
// source. The .org line has no address. `.fill 4, 7` shows three words on its own line and puts
// the fourth on an address-only line at 0x13. `start` is 0, so LJMP start is 0x0020 0x0000.
TEST(Assembler, ListingShowsAddressWordsAndSource) {
    const AssemblyResult result =
        Assemble("t.s", "start: LJMP start ; go\n.org 0x10\n  .fill 4, 7\n", MemoryReader({}));
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.listing,
              "; t.s\n"
              "000000  0020 0000          1  start: LJMP start ; go\n"
              "                           2  .org 0x10\n"
              "000010  0007 0007 0007     3    .fill 4, 7\n"
              "000013  0007\n");
}

}  // namespace
}  // namespace pebblecast::zr480::tools::test

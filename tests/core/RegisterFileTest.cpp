/*
 * Tests for the special-function register file, reached through the fixture's Sfr(). They cover
 * how stored values are folded or have bits forced on a write, how a port read mixes pin levels
 * and output latches, a page bit in SYSCTL that swaps a second set of registers into indices 37 to
 * 63, reset values, and side effects that appear on writes made through the CPU's WriteData. Each
 * test starts from an empty program, so the registers begin at their reset values.
 */
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

class RegisterFileTest : public MachineFixture {
protected:
    void SetUp() override { Load({}); }
};

TEST_F(RegisterFileTest, BankRegistersFoldAboveTheBankCount) {
    // 0x40 itself is kept, while 0x41 and 0xFF come back as 0x01 and 0x3F, and 0x3F is unchanged.
    const std::pair<int, int> cases[] = {{0x41, 0x01}, {0x40, 0x40}, {0xFF, 0x3F}, {0x3F, 0x3F}};
    for (int reg : {BANK0, BANK1, BANK2}) {
        for (auto [written, stored] : cases) {
            Sfr().Write(reg, written);
            EXPECT_EQ(Sfr().Read(reg), stored) << "register " << reg << " <- " << written;
        }
    }
}

TEST_F(RegisterFileTest, PointersOneAndTwoKeepBitSeven) {
    Sfr().Write(PTR1, 0x05);
    Sfr().Write(PTR2, 0x00);
    // PTR0 is written last, showing that it keeps its value as written and that the write leaves
    // bit 7 of PTR1 and PTR2 set.
    Sfr().Write(PTR0, 0x05);
    EXPECT_EQ(Sfr().Read(PTR1), 0x85);
    EXPECT_EQ(Sfr().Read(PTR2), 0x80);
    EXPECT_EQ(Sfr().Read(PTR0), 0x05);
}

TEST_F(RegisterFileTest, PortShowsLevelOnInputsAndLatchOnOutputs) {
    Sfr().Write(PASEL, 0xF0);
    Sfr().Write(PALVL, 0xA0);
    Sfr().Write(PORTA, 0x0F);
    // PASEL bits set to 1 make those lines inputs: the high nibble reads the level 0xA0, the low
    // nibble reads the latch 0x0F, giving 0xAF.
    EXPECT_EQ(Sfr().Read(PORTA), 0xAF);
    EXPECT_EQ(Sfr().Latch(0), 0x0F);
    Sfr().Write(PASEL, 0x00);
    EXPECT_EQ(Sfr().Read(PORTA), 0x0F);
}

TEST_F(RegisterFileTest, PortCIsFourBitsWide) {
    Sfr().Write(PCSEL, 0x00);
    Sfr().Write(PORTC, 0xFA);
    // Only the low four bits of port C are kept: 0xFA reads back as 0x0A.
    EXPECT_EQ(Sfr().Read(PORTC), 0x0A);
    EXPECT_EQ(Sfr().Read(PCSEL), 0x00);
}

TEST_F(RegisterFileTest, PdecfgSelectsPortDAndEByNibble) {
    Sfr().Write(PORTD, 0x5A);
    Sfr().Write(PORTE, 0xA5);
    EXPECT_EQ(Sfr().Read(PORTD), 0);  // 0x33: all inputs at level 0
    EXPECT_EQ(Sfr().Read(PORTE), 0);
    Sfr().Write(PDECFG, 0x00);  // all outputs: the latches show
    EXPECT_EQ(Sfr().Read(PORTD), 0x5A);
    EXPECT_EQ(Sfr().Read(PORTE), 0xA5);
    Sfr().Write(PDECFG, 0x01);  // PORTD low nibble an input at level 0, high nibble the latch
    // PDECFG 0x01 makes only PORTD's low nibble an input, so 0x5A reads as 0x50.
    EXPECT_EQ(Sfr().Read(PORTD), 0x50);
}

TEST_F(RegisterFileTest, PageOneStandsInForIndices37To63) {
    Sfr().Write(40, 0x11);
    Sfr().Write(SYSCTL, 0x90);
    Sfr().Write(40, 0x22);
    Sfr().Write(SYSCTL, 0x91);  // index 32 is outside the paged range
    EXPECT_EQ(Sfr().Read(40), 0x22);
    // RawRead shows the page-0 value 0x11 kept underneath, while Read with page 1 selected shows
    // 0x22.
    EXPECT_EQ(Sfr().RawRead(40), 0x11);
    EXPECT_EQ(Sfr().Read(SYSCTL), 0x91);
    Sfr().Write(SYSCTL, 0x10);
    EXPECT_EQ(Sfr().Read(40), 0x11);
}

TEST_F(RegisterFileTest, PowerOnAndResetValues) {
    EXPECT_EQ(Sfr().Read(SYSCTL), 0x10);
    EXPECT_EQ(Sfr().Read(STATUS), 0xC0);
    EXPECT_EQ(Sfr().Read(PTRCTL), 0xF0);
    EXPECT_EQ(Sfr().Read(PTR1), 0x80);
    EXPECT_EQ(Sfr().Read(PTR2), 0x80);
    EXPECT_EQ(Sfr().Read(PCSEL), 0x0F);
    EXPECT_EQ(Sfr().Read(PDECFG), 0x33);
    for (int port : {PORTA, PORTB, PORTC}) EXPECT_EQ(Sfr().Read(port), 0) << port;
    EXPECT_EQ(Sfr().Latch(0), 0xFF);
    EXPECT_EQ(Sfr().Latch(1), 0xFF);
    EXPECT_EQ(Sfr().Latch(2), 0x0F);
}

TEST_F(RegisterFileTest, ResetWithPageOneSelectedWritesItsSlotsAndSelectsThePageLast) {
    Sfr().Write(PAWAKE, 0x5A);
    Sfr().Write(SYSCTL, 0x90);
    Sfr().Write(PAWAKE, 0x33);  // page 1
    // Reset clears page 1's PAWAKE to 0 and leaves page 0's 0x5A. The page bit is cleared last, so
    // the reset writes reach page 1's slots.
    Sfr().ResetSequence(0);
    EXPECT_EQ(Sfr().Read(SYSCTL), 0x10);
    EXPECT_EQ(Sfr().Read(PAWAKE), 0x5A);
    Sfr().Write(SYSCTL, 0x90);
    EXPECT_EQ(Sfr().Read(PAWAKE), 0);
}

TEST_F(RegisterFileTest, ResetReadsConfigBitOfWordTwelveWhichTheLoaderClears) {
    std::vector<uint16_t> program(16, 0);
    // Bit 9 of word 12 is set here; the loader clears it, both in the program image and in the
    // fixture's copy, so reset leaves SYSCTL at 0x10.
    program[12] = 0x0200;
    Load(program);
    EXPECT_EQ(image[12], 0);  // the caller's copy is fixed up too
    EXPECT_EQ(Sfr().Read(SYSCTL), 0x10);
}

TEST_F(RegisterFileTest, FirmwareWriteToPalvlDropsInterruptEnableOfLowLines) {
    Sfr().Write(PASEL, 0x00);
    Sfr().Write(PORTA, 0xFE);  // line 0 driven low
    Sfr().Write(PAIE, 0x01);
    GetCpu().WriteData(PALVL, 0x00);
    EXPECT_EQ(Sfr().Read(PAIE), 0x00);
    EXPECT_EQ(Sfr().Read(PORTA), 0xFE);
    EXPECT_EQ(Sfr().Latch(0), 0xFE);
}

TEST_F(RegisterFileTest, FirmwareWriteToPalvlWithScanGateRearmsPortA) {
    // With SCANCTL bit 6 set, a CPU write to PALVL instead sets every PAIE bit and makes PORTA
    // read 0xFF.
    Sfr().Write(SCANCTL, 0x40);
    Sfr().Write(PASEL, 0x00);
    GetCpu().WriteData(PALVL, 0x00);
    EXPECT_EQ(Sfr().Read(PORTA), 0xFF);
    EXPECT_EQ(Sfr().Read(PAIE), 0xFF);
}

TEST_F(RegisterFileTest, ScanLinesFollowScanControl) {
    Sfr().Write(LCDCTL, 0x21);
    Sfr().Write(SCANCTL, 0xA3);  // scan enabled, gate bit 7, line 3
    Sfr().UpdateScanLines();
    EXPECT_EQ(Sfr().Read(SCANL), 0xF7);
    EXPECT_EQ(Sfr().Read(SCANH), 0xFF);
    Sfr().Write(SCANCTL, 0xBB);  // bit 4 drives all lines low
    Sfr().UpdateScanLines();
    EXPECT_EQ(Sfr().Read(SCANL), 0);
    Sfr().Write(SCANCTL, 0xAB);
    Sfr().UpdateScanLines();
    // A CPU write that turns off LCDCTL bit 5 clears the lines without waiting for
    // UpdateScanLines.
    GetCpu().WriteData(LCDCTL, 0x01);  // display off drops the lines at once
    EXPECT_EQ(Sfr().Read(SCANH), 0);
}

}  // namespace
}  // namespace pebblecast::zr480::test

#include <array>

#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

using InstructionTest = MachineFixture;

TEST_F(InstructionTest, FirstTickRunsNoCycleAndTwoCycleInstructionsTakeTwoTicks) {
    Load({Encode(Op::LJMP, 0x10), 0x0010});
    EXPECT_EQ(GetCpu().Tick(), TickResult::Nothing);  // main clock gate still shut
    EXPECT_EQ(GetCpu().GetPC(), 0);
    EXPECT_EQ(GetCpu().Tick(), TickResult::Nothing);  // first cycle: the whole effect
    EXPECT_EQ(GetCpu().GetPC(), 0x10);
    // The second cycle of the jump completes it; the next tick runs word 0x10, which lies past the
    // image and reads 0.
    EXPECT_EQ(GetCpu().Tick(), TickResult::Done);
    EXPECT_EQ(GetCpu().Tick(), TickResult::Done);  // a one-cycle no-op
}

TEST_F(InstructionTest, UndefinedWordsEndTheRunAndDefinedOnesDoNot) {
    // Each of these words is undefined: RunPass reports failure and the PC does not move past the
    // word.
    for (uint16_t word : {0x0003, 0x001F, 0x0040, 0x00FF, 0x2B00, 0x2BFD}) {
        Load({word});
        EXPECT_FALSE(machine.RunPass()) << std::hex << word;
        EXPECT_EQ(GetCpu().GetPC(), 0) << "the PC stays on the undefined word";
    }
    // Defined words keep the run going, even a RET or RETI taken with nothing pushed.
    for (Op op : {Op::NOP, Op::STSET, Op::LJMP, Op::LCALL, Op::RET, Op::RETI}) {
        const uint16_t word = Encode(op);
        Load({word});
        EXPECT_TRUE(machine.RunPass()) << std::hex << word;
    }
}

// Each repetition takes one pass. With a count of 1, REP and a single INCF leave 0x41 at 1 and the
// PC at 2.
TEST_F(InstructionTest, RepeatRunsTheNextInstructionCountTimesAnd256ForZero) {
    Load({Encode(Op::REP, 0x40), Encode(Op::INCF, 0x41), Encode(Op::NOP)});
    GetCpu().WriteData(0x40, 1);
    Run(2);
    EXPECT_EQ(GetCpu().ReadData(0x41), 1);
    EXPECT_EQ(GetCpu().GetPC(), 2);

    Load({Encode(Op::REP, 0x40), Encode(Op::INCF, 0x41), Encode(Op::NOP)});
    GetCpu().WriteData(0x40, 0);
    GetCpu().WriteData(0x41, 0);
    // A count of 0 means 256. After REP and 255 passes, 0x41 is 255 and the PC still points at the
    // INCF; the 256th pass wraps 0x41 to 0 and moves on to 2.
    Run(1 + 255);
    EXPECT_EQ(GetCpu().ReadData(0x41), 255);
    EXPECT_EQ(GetCpu().GetPC(), 1);
    Run(1);
    EXPECT_EQ(GetCpu().ReadData(0x41), 0);
    EXPECT_EQ(GetCpu().GetPC(), 2);
}

// Port A line interrupts: vector 2 holds a no-op, the main program starts at 0x20.
class InterruptTest : public MachineFixture {
protected:
    // Word 0 jumps to the main program at 0x20, which repeats INCF 0x41 three times using the
    // count stored in 0x40. PAIE stays 0 here, so no line requests until a test enables one.
    void SetUp() override {
        std::vector<uint16_t> program(0x30, Encode(Op::NOP));
        program[0] = Encode(Op::JMP, 0x20);
        program[0x20] = Encode(Op::REP, 0x40);
        program[0x21] = Encode(Op::INCF, 0x41);
        Load(program);
        GetCpu().WriteData(0x40, 3);
        Sfr().Write(SCANCTL, 0x40);  // every line may interrupt
        Sfr().Write(PASEL, 0x00);
        Sfr().Write(PORTA, 0xFC);  // lines 0 and 1 low
        Sfr().Write(SYSCTL, 0x10 | kSysGie);
    }
};

TEST_F(InterruptTest, NotTakenDuringARepeatButRightAfterIt) {
    Run(2);                   // jump, repeat
    // Run(2) has executed the jump and the REP; the three passes that follow are the three INCFs,
    // and the request must wait until they end.
    Sfr().Write(PAIE, 0x01);  // the request arrives while the repeat runs
    Run(3);
    EXPECT_EQ(GetCpu().ReadData(0x41), 3);
    EXPECT_EQ(Sfr().Read(PAIF), 0);
    // The next pass takes the interrupt: flag bit 0 set, GIE cleared, 0x22 (the word after the
    // INCF) pushed, and the NOP at vector 2 run, so the PC is 3.
    Run(1);
    EXPECT_EQ(Sfr().Read(PAIF), 0x01);
    EXPECT_EQ(GetCpu().GetPC(), 3);  // the handler's first word ran
    EXPECT_FALSE(Sfr().Read(SYSCTL) & kSysGie);
    EXPECT_EQ(GetCpu().PopReturn(), 0x22);
}

// With both lines enabled, a single check enters vector 2 once per line. The second entry pushes
// 2, the first handler's address, above the 0 pushed by the first entry.
TEST_F(InterruptTest, TwoLinesInOneCheckEnterTheVectorTwice) {
    Sfr().Write(PAIE, 0x03);
    Run(1);
    EXPECT_EQ(Sfr().Read(PAIF), 0x03);
    EXPECT_EQ(GetCpu().PopReturn(), 2);  // the second entry returns into the first handler
    EXPECT_EQ(GetCpu().PopReturn(), 0);
}

// SCANCTL 0 closes the gate: with every line low and every line enabled, no flag is set.
TEST_F(InterruptTest, ScanGateClosedBlocksEveryLine) {
    Sfr().Write(SCANCTL, 0x00);
    Sfr().Write(PORTA, 0x00);
    Sfr().Write(PAIE, 0xFF);
    Run(1);
    EXPECT_EQ(Sfr().Read(PAIF), 0);
}

// Reset clears the setup, so the same port and interrupt settings are written again under the
// other model; after ten passes the PC has not moved.
TEST_F(InterruptTest, AnotherChipModelExecutesNothingAndTakesNoInterrupt) {
    machine.Configure("ZR450", 64, 67);
    machine.Reset();
    machine.LoadImage(image);
    machine.SetRunFlag(true);
    Sfr().Write(SCANCTL, 0x40);
    Sfr().Write(PASEL, 0x00);
    Sfr().Write(PORTA, 0xFC);
    Sfr().Write(PAIE, 0x03);
    Sfr().Write(SYSCTL, 0x10 | kSysGie);
    Run(10);
    EXPECT_EQ(GetCpu().GetPC(), 0);
    EXPECT_EQ(Sfr().Read(PAIF), 0);
}

// The CALL sits in the last word of the 0x2000-word page, and the return address it pushes is
// 0x2000, the start of the next page.
TEST_F(InstructionTest, PageCallAtTheEndOfAPagePushesTheNextPage) {
    std::vector<uint16_t> program(0x2000, Encode(Op::NOP));
    program[0] = Encode(Op::LJMP, 0x1FFF);
    program[1] = 0x1FFF;
    program[0x1FFF] = Encode(Op::CALL, 0x100);
    Load(program);
    Run(2);
    EXPECT_EQ(GetCpu().GetPC(), 0x100);
    EXPECT_EQ(GetCpu().PopReturn(), 0x2000);
}

TEST_F(InstructionTest, ReturnStackKeepsSeventeenBitsAndWrapsSp) {
    Load({});
    Sfr().Write(SP, 0);
    // Each entry takes two cells, so SP 0 wraps down to 254.
    GetCpu().PushReturn(0x1ABCD);
    EXPECT_EQ(Sfr().Read(SP), 254);
    // Cell 255 is bank 64 offset 0x7F; cell 254 holds the high entry, seen as 8 bits.
    Sfr().Write(BANK0, 64);
    EXPECT_EQ(GetCpu().ReadData(0xFF), 0xCD);
    EXPECT_EQ(GetCpu().ReadData(0xFE), 0xAB);
    EXPECT_EQ(GetCpu().PopReturn(), 0x1ABCD);
    EXPECT_EQ(Sfr().Read(SP), 0);
}

// Word 0's low byte is 0x40. TBLRD reads the byte at pointer 0, then decrements the pointer, which
// wraps across TBL0 to TBL2 to 0xFFFFFF.
TEST_F(InstructionTest, TableReadsWalkTheTwentyFourBitPointer) {
    Load({Encode(Op::TBLRD, 0x40), Encode(Op::TBLRI, 0x41), Encode(Op::TBLR, 0x42)});
    Run(1);                                    // post-decrement from 0 wraps to 0xFFFFFF
    EXPECT_EQ(GetCpu().ReadData(0x40), 0x40);  // low byte of word 0
    for (int reg : {TBL0, TBL1, TBL2}) EXPECT_EQ(Sfr().Read(reg), 0xFF);
    Sfr().Write(TBL2, 0);
    Sfr().Write(TBL1, 0);
    Sfr().Write(TBL0, 1);
    // From pointer 1, TBLRI reads the high byte of word 0 and steps to 2, and TBLR then reads the
    // low byte of word 1.
    Run(2);  // odd byte address: high byte of word 0, then 2: low byte of word 1
    EXPECT_EQ(GetCpu().ReadData(0x41), 0x2E);
    EXPECT_EQ(GetCpu().ReadData(0x42), 0x41);
}

TEST_F(InstructionTest, ArithmeticAndBranchEdgeCases) {
    Load({Encode(Op::LDI, 1), Encode(Op::SUBI, 0)});  // A := 0 - A
    Run(2);
    // 0 - 1 gives 0xFF, and CY reads 0 when the subtraction borrows.
    EXPECT_EQ(Sfr().Read(ACC), 0xFF);
    EXPECT_EQ(Sfr().Read(STATUS) & CY, 0);

    // With [0x40] = 1, A becomes 0 and no branch is taken: the PC skips the target word and lands
    // on 2. With 0, A wraps to 0xFF and the branch goes to 0x10.
    Load({Encode(Op::DJNZA, 0x40), 0x0010, Encode(Op::NOP)});  // A := [f] - 1, branch if not zero
    GetCpu().WriteData(0x40, 1);
    Run(1);
    EXPECT_EQ(Sfr().Read(ACC), 0);
    EXPECT_EQ(GetCpu().GetPC(), 2);
    Load({Encode(Op::DJNZA, 0x40), 0x0010});
    GetCpu().WriteData(0x40, 0);
    Run(1);
    EXPECT_EQ(Sfr().Read(ACC), 0xFF);
    EXPECT_EQ(GetCpu().GetPC(), 0x10);
}

TEST_F(InstructionTest, ProgramCounterRegistersReadAndWriteAsData) {
    std::vector<uint16_t> program(0x300, Encode(Op::NOP));
    program[0] = Encode(Op::JMP, 0x2F0);
    program[0x2F0] = Encode(Op::LDA, PCL);       // sees the next instruction's address
    program[0x2F1] = Encode(Op::LDR, ACC, PCH);  // A := PCH
    program[0x2F2] = Encode(Op::LDI, 0xFE);
    program[0x2F3] = Encode(Op::STA, PCX);  // bits 1-7 are stored, bit 0 is PC bit 16
    Load(program);
    Run(2);
    // LDA PCL at 0x2F0 reads 0xF1, the next instruction's low byte, and LDR then copies PCH, which
    // is 0x02.
    EXPECT_EQ(Sfr().Read(ACC), 0xF1);
    Run(1);
    EXPECT_EQ(Sfr().Read(ACC), 0x02);
    Run(2);
    // PCX reads back the stored 0xFE while the PC stays 0x2F4, so the store did not move the PC.
    EXPECT_EQ(Sfr().Read(PCX), 0xFE);
    EXPECT_EQ(GetCpu().GetPC(), 0x2F4);
    Run(1);  // every move of the PC rewrites PCX
    EXPECT_EQ(Sfr().Read(PCX), 0x00);
    EXPECT_EQ(Sfr().Read(PCL), 0xF5);

    // Setting PCX to 0x01 in a saved main page and restoring it sets PC bit 16, so 0x02F5 becomes
    // 0x102F5.
    std::array<uint8_t, kMainRegisterCount> saved{};
    Sfr().SaveMainPage(saved);
    EXPECT_EQ(saved[PCH], 0x02);
    saved[PCX] = 0x01;
    Sfr().RestoreMainPage(saved);
    EXPECT_EQ(GetCpu().GetPC(), 0x102F5);
}

// Three passes run SCALL, LDI 5 and RET; the PC is back at 1 before LDI 7 runs, and SP has
// returned to 0.
TEST_F(InstructionTest, SubroutineCallAndReturn) {
    std::vector<uint16_t> program(0x20, Encode(Op::NOP));
    program[0] = Encode(Op::SCALL, 0x10);
    program[1] = Encode(Op::LDI, 7);
    program[0x10] = Encode(Op::LDI, 5);
    program[0x11] = Encode(Op::RET);
    Load(program);
    Run(3);
    EXPECT_EQ(GetCpu().GetPC(), 1);
    EXPECT_EQ(Sfr().Read(ACC), 5);
    EXPECT_EQ(Sfr().Read(SP), 0);
}

}  // namespace
}  // namespace pebblecast::zr480::test

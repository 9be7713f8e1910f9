#include <array>

#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

using InstructionTest = MachineFixture;

constexpr uint16_t LongJump(int high) {
    return uint16_t(0x0020 | high);
}

TEST_F(InstructionTest, FirstTickRunsNoCycleAndTwoCycleInstructionsTakeTwoTicks) {
    Load({LongJump(0), 0x0010});
    EXPECT_EQ(GetCpu().Tick(), TickResult::Nothing);  // main clock gate still shut
    EXPECT_EQ(GetCpu().GetPC(), 0);
    EXPECT_EQ(GetCpu().Tick(), TickResult::Nothing);  // first cycle: the whole effect
    EXPECT_EQ(GetCpu().GetPC(), 0x10);
    EXPECT_EQ(GetCpu().Tick(), TickResult::Done);
    EXPECT_EQ(GetCpu().Tick(), TickResult::Done);  // a one-cycle no-op
}

TEST_F(InstructionTest, UndefinedWordsEndTheRunAndDefinedOnesDoNot) {
    for (uint16_t word : {0x0003, 0x001F, 0x0040, 0x00FF, 0x2B00, 0x2BFD}) {
        Load({word});
        EXPECT_FALSE(machine.RunPass()) << std::hex << word;
        EXPECT_EQ(GetCpu().GetPC(), 0) << "the PC stays on the undefined word";
    }
    for (uint16_t word : {0x0000, 0x0001, 0x0020, 0x0030, 0x2BFE, 0x2BFF}) {
        Load({word});
        EXPECT_TRUE(machine.RunPass()) << std::hex << word;
    }
}

TEST_F(InstructionTest, RepeatRunsTheNextInstructionCountTimesAnd256ForZero) {
    Load({Repeat(0x40), IncrementF(0x41), kNop});
    GetCpu().WriteData(0x40, 1);
    Run(2);
    EXPECT_EQ(GetCpu().ReadData(0x41), 1);
    EXPECT_EQ(GetCpu().GetPC(), 2);

    Load({Repeat(0x40), IncrementF(0x41), kNop});
    GetCpu().WriteData(0x40, 0);
    GetCpu().WriteData(0x41, 0);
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
    void SetUp() override {
        std::vector<uint16_t> program(0x30, kNop);
        program[0] = PageJump(0x20);
        program[0x20] = Repeat(0x40);
        program[0x21] = IncrementF(0x41);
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
    Sfr().Write(PAIE, 0x01);  // the request arrives while the repeat runs
    Run(3);
    EXPECT_EQ(GetCpu().ReadData(0x41), 3);
    EXPECT_EQ(Sfr().Read(PAIF), 0);
    Run(1);
    EXPECT_EQ(Sfr().Read(PAIF), 0x01);
    EXPECT_EQ(GetCpu().GetPC(), 3);  // the handler's first word ran
    EXPECT_FALSE(Sfr().Read(SYSCTL) & kSysGie);
    EXPECT_EQ(GetCpu().PopReturn(), 0x22);
}

TEST_F(InterruptTest, TwoLinesInOneCheckEnterTheVectorTwice) {
    Sfr().Write(PAIE, 0x03);
    Run(1);
    EXPECT_EQ(Sfr().Read(PAIF), 0x03);
    EXPECT_EQ(GetCpu().PopReturn(), 2);  // the second entry returns into the first handler
    EXPECT_EQ(GetCpu().PopReturn(), 0);
}

TEST_F(InterruptTest, ScanGateClosedBlocksEveryLine) {
    Sfr().Write(SCANCTL, 0x00);
    Sfr().Write(PORTA, 0x00);
    Sfr().Write(PAIE, 0xFF);
    Run(1);
    EXPECT_EQ(Sfr().Read(PAIF), 0);
}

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

TEST_F(InstructionTest, PageCallAtTheEndOfAPagePushesTheNextPage) {
    std::vector<uint16_t> program(0x2000, kNop);
    program[0] = LongJump(0);
    program[1] = 0x1FFF;
    program[0x1FFF] = PageCall(0x100);
    Load(program);
    Run(2);
    EXPECT_EQ(GetCpu().GetPC(), 0x100);
    EXPECT_EQ(GetCpu().PopReturn(), 0x2000);
}

TEST_F(InstructionTest, ReturnStackKeepsSeventeenBitsAndWrapsSp) {
    Load({});
    Sfr().Write(SP, 0);
    GetCpu().PushReturn(0x1ABCD);
    EXPECT_EQ(Sfr().Read(SP), 254);
    // Cell 255 is bank 64 offset 0x7F; cell 254 holds the high entry, seen as 8 bits.
    Sfr().Write(BANK0, 64);
    EXPECT_EQ(GetCpu().ReadData(0xFF), 0xCD);
    EXPECT_EQ(GetCpu().ReadData(0xFE), 0xAB);
    EXPECT_EQ(GetCpu().PopReturn(), 0x1ABCD);
    EXPECT_EQ(Sfr().Read(SP), 0);
}

TEST_F(InstructionTest, TableReadsWalkTheTwentyFourBitPointer) {
    Load({Op(0x2E, 0x40), Op(0x2D, 0x41), Op(0x2C, 0x42)});
    Run(1);                                    // post-decrement from 0 wraps to 0xFFFFFF
    EXPECT_EQ(GetCpu().ReadData(0x40), 0x40);  // low byte of word 0
    for (int reg : {TBL0, TBL1, TBL2}) EXPECT_EQ(Sfr().Read(reg), 0xFF);
    Sfr().Write(TBL2, 0);
    Sfr().Write(TBL1, 0);
    Sfr().Write(TBL0, 1);
    Run(2);  // odd byte address: high byte of word 0, then 2: low byte of word 1
    EXPECT_EQ(GetCpu().ReadData(0x41), 0x2E);
    EXPECT_EQ(GetCpu().ReadData(0x42), 0x41);
}

TEST_F(InstructionTest, ArithmeticAndBranchEdgeCases) {
    Load({LoadA(1), Op(0x4C, 0)});  // A := 0 - A
    Run(2);
    EXPECT_EQ(Sfr().Read(ACC), 0xFF);
    EXPECT_EQ(Sfr().Read(STATUS) & CY, 0);

    Load({Op(0x50, 0x40), 0x0010, kNop});  // A := [f] - 1, branch if not zero
    GetCpu().WriteData(0x40, 1);
    Run(1);
    EXPECT_EQ(Sfr().Read(ACC), 0);
    EXPECT_EQ(GetCpu().GetPC(), 2);
    Load({Op(0x50, 0x40), 0x0010});
    GetCpu().WriteData(0x40, 0);
    Run(1);
    EXPECT_EQ(Sfr().Read(ACC), 0xFF);
    EXPECT_EQ(GetCpu().GetPC(), 0x10);
}

TEST_F(InstructionTest, ProgramCounterRegistersReadAndWriteAsData) {
    std::vector<uint16_t> program(0x300, kNop);
    program[0] = PageJump(0x2F0);
    program[0x2F0] = LoadFromF(PCL);       // sees the next instruction's address
    program[0x2F1] = Op(0x80 | ACC, PCH);  // A := PCH
    program[0x2F2] = LoadA(0xFE);
    program[0x2F3] = StoreA(PCX);  // bits 1-7 are stored, bit 0 is PC bit 16
    Load(program);
    Run(2);
    EXPECT_EQ(Sfr().Read(ACC), 0xF1);
    Run(1);
    EXPECT_EQ(Sfr().Read(ACC), 0x02);
    Run(2);
    EXPECT_EQ(Sfr().Read(PCX), 0xFE);
    EXPECT_EQ(GetCpu().GetPC(), 0x2F4);
    Run(1);  // every move of the PC rewrites PCX
    EXPECT_EQ(Sfr().Read(PCX), 0x00);
    EXPECT_EQ(Sfr().Read(PCL), 0xF5);

    std::array<uint8_t, kMainRegisterCount> saved{};
    Sfr().SaveMainPage(saved);
    EXPECT_EQ(saved[PCH], 0x02);
    saved[PCX] = 0x01;
    Sfr().RestoreMainPage(saved);
    EXPECT_EQ(GetCpu().GetPC(), 0x102F5);
}

TEST_F(InstructionTest, SubroutineCallAndReturn) {
    std::vector<uint16_t> program(0x20, kNop);
    program[0] = uint16_t(0x3000 | 0x10);  // short call
    program[1] = LoadA(7);
    program[0x10] = LoadA(5);
    program[0x11] = kReturn;
    Load(program);
    Run(3);
    EXPECT_EQ(GetCpu().GetPC(), 1);
    EXPECT_EQ(Sfr().Read(ACC), 5);
    EXPECT_EQ(Sfr().Read(SP), 0);
}

}  // namespace
}  // namespace pebblecast::zr480::test

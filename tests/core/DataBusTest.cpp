/*
 * Drives the CPU's data bus through a MachineFixture loaded with an empty program. It checks how
 * addresses split between registers, common RAM and the selected bank, how the indirect pointers
 * and the LCD address step and wrap, and how the machine's bank copies clip. Tests that execute
 * instructions load their own program and run a few with Run. The rest call ReadData and WriteData
 * directly and read the results back through Sfr() or BankedCell.
 */
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

class DataBusTest : public MachineFixture {
protected:
    void SetUp() override { Load({}); }
    // BankedCell indexes banked RAM linearly at 128 cells per bank, so bank 5, offset 0 is cell
    // 640.
    int Linear(int bank, int offset) { return bank * 128 + offset; }
};

TEST_F(DataBusTest, AddressesReachRegistersCommonRamAndTheSelectedBank) {
    GetCpu().WriteData(ACC, 0x12);
    GetCpu().WriteData(0x40, 0x34);
    Sfr().Write(BANK0, 5);
    // With BANK0 at 5, address 0x80 is offset 0 of bank 5; once BANK0 moves to 6, the same address
    // reads that bank's untouched cell.
    GetCpu().WriteData(0x80, 0x56);
    EXPECT_EQ(Sfr().Read(ACC), 0x12);
    EXPECT_EQ(GetCpu().ReadData(0x40), 0x34);
    EXPECT_EQ(GetCpu().BankedCell(Linear(5, 0)), 0x56);
    Sfr().Write(BANK0, 6);
    EXPECT_EQ(GetCpu().ReadData(0x40), 0x34);  // common RAM ignores the bank
    EXPECT_EQ(GetCpu().ReadData(0x80), 0);
}

// Instructions decode their operand in full when the chip has no common RAM: 0x40 and up
// then reach the selected bank.
TEST_F(DataBusTest, InstructionsReachBankedRamAt0x40WithoutCommonRam) {
    GetCpu().Init(64, kModeProvisional, "ZR480");
    ASSERT_EQ(GetCpu().CommonRamSize(), 0);
    GetCpu().CopyImage(0, std::vector<uint16_t>{Encode(Op::LDI, 7), Encode(Op::STA, 0x41),
                                                Encode(Op::INCF, 0x41)});
    Sfr().Write(BANK0, 2);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(GetCpu().RunInstruction(), TickResult::Done);
    // 7 is stored at 0x41 and then incremented, so the 8 lands at offset 1 of bank 2.
    EXPECT_EQ(GetCpu().BankedCell(Linear(2, 1)), 8);
}

TEST_F(DataBusTest, Ind1StepsAcrossBanksBothWays) {
    Sfr().Write(PTRCTL, 0x22);  // pointer 1 auto-step, upwards
    Sfr().Write(PTR1, 0xFF);
    Sfr().Write(BANK1, 63);
    GetCpu().SetBankedCell(Linear(63, 0x7F), 0x99);
    // PTR1 0xFF with BANK1 63 reaches the last cell of bank 63. Stepping past it returns PTR1 to
    // 0x80 and wraps BANK1 to 0, and stepping down undoes both.
    EXPECT_EQ(GetCpu().ReadData(IND1), 0x99);
    EXPECT_EQ(Sfr().Read(PTR1), 0x80);
    EXPECT_EQ(Sfr().Read(BANK1), 0);

    Sfr().Write(PTRCTL, 0x02);  // downwards
    GetCpu().ReadData(IND1);
    EXPECT_EQ(Sfr().Read(PTR1), 0xFF);
    EXPECT_EQ(Sfr().Read(BANK1), 63);
}

TEST_F(DataBusTest, Ind0ReachesRegistersAndWrapsWithoutBankChange) {
    Sfr().Write(ACC, 0x5C);
    Sfr().Write(PTR0, 0x0A);
    Sfr().Write(PTRCTL, 0x00);
    // PTR0 at 0x0A reaches the register written as ACC.
    EXPECT_EQ(GetCpu().ReadData(IND0), 0x5C);
    Sfr().Write(PTRCTL, 0x11);
    Sfr().Write(PTR0, 0xFF);
    Sfr().Write(BANK0, 3);
    GetCpu().ReadData(IND0);
    // Unlike PTR1, PTR0 wraps from 0xFF to 0x00 and leaves BANK0 unchanged.
    EXPECT_EQ(Sfr().Read(PTR0), 0x00);
    EXPECT_EQ(Sfr().Read(BANK0), 3);
}

TEST_F(DataBusTest, ReadModifyWriteInstructionStepsThePointerOnce) {
    Load({Encode(Op::INCF, IND1)});
    Sfr().Write(PTRCTL, 0x22);
    Sfr().Write(PTR1, 0x90);
    Sfr().Write(BANK1, 2);
    GetCpu().SetBankedCell(Linear(2, 0x10), 7);
    // The instruction both reads and writes through IND1, yet PTR1 advances only once, from 0x90
    // to 0x91.
    Run(1);
    EXPECT_EQ(GetCpu().BankedCell(Linear(2, 0x10)), 8);
    EXPECT_EQ(Sfr().Read(PTR1), 0x91);
}

TEST_F(DataBusTest, ArithmeticOnPtr1MovesTheLinearAddress) {
    Load({Encode(Op::INCF, PTR1)});
    Sfr().Write(PTR1, 0xFF);
    Sfr().Write(BANK1, 3);  // linear address 3 x 128 + 0x7F
    Run(1);
    EXPECT_EQ(Sfr().Read(PTR1), 0x80);
    EXPECT_EQ(Sfr().Read(BANK1), 4);  // bit 0 cleared, then + 2
}

TEST_F(DataBusTest, AddingToPclCarriesIntoPchOnly) {
    // A := 3; PCL += A at address 0x00FE... placed at 0x1FE so that PCL wraps.
    std::vector<uint16_t> program(0x200, Encode(Op::NOP));
    program[0] = Encode(Op::JMP, 0x1FD);
    program[0x1FD] = Encode(Op::LDI, 3);
    program[0x1FE] = Encode(Op::ADDF, PCL);  // next PC 0x1FF, + 3 = 0x202 with the carry into PCH
    Load(program);
    Run(3);
    EXPECT_EQ(GetCpu().GetPC(), 0x202);
}

TEST_F(DataBusTest, LcdDataPortStepsItsAddressEvenBeyondTheColumns) {
    Sfr().Write(PTRCTL, 0x44);  // LCD auto-step upwards
    Sfr().Write(LCDPAGE, 1);
    Sfr().Write(LCDADR, 200);
    GetCpu().WriteData(LCDDAT, 0xAA);
    EXPECT_EQ(Sfr().Read(LCDADR), 201);
    // Sfr().Read shows the register as last written, while the bus read below fetches display
    // memory at column 200, which kept nothing.
    EXPECT_EQ(Sfr().Read(LCDDAT), 0xAA);
    Sfr().Write(LCDADR, 200);
    EXPECT_EQ(GetCpu().ReadData(LCDDAT), 0);
    Sfr().Write(LCDADR, 0xFF);
    GetCpu().ReadData(LCDDAT);
    EXPECT_EQ(Sfr().Read(LCDADR), 0x00);
    Sfr().Write(PTRCTL, 0x04);  // downwards
    // The write lands at column 0 before the address steps down and wraps to 0xFF.
    GetCpu().WriteData(LCDDAT, 0x3C);
    EXPECT_EQ(Sfr().Read(LCDADR), 0xFF);
    EXPECT_EQ(GetCpu().Lcd().Read(1, 0), 0x3C);
}

TEST_F(DataBusTest, RamBankCopiesUseTheOffsetWithinTheBank) {
    const uint8_t in[3] = {1, 2, 3};
    // The offset 0x84 is taken within the bank, so the data lands at offset 4, where the read with
    // offset 4 finds it.
    machine.WriteRamBank(in, 62, 0x80 + 4);
    uint8_t out[3] = {};
    machine.ReadRamBank(out, 62, 4);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(GetCpu().BankedCell(Linear(62, 4)), 1);
}

TEST_F(DataBusTest, RamBankCopiesStopAtTheEndOfBankedRam) {
    std::vector<uint8_t> in(200, 0x77);
    machine.WriteRamBank(in, 255, 0x70);  // 16 cells left in the last bank
    EXPECT_EQ(GetCpu().BankedCell(Linear(255, 0x7F)), 0x77);
    EXPECT_EQ(GetCpu().BankedCell(Linear(0, 0)), 0);  // nothing wrapped into bank 0
    std::vector<uint8_t> out(200, 0x11);
    machine.ReadRamBank(out, 255, 0x70);
    EXPECT_EQ(out[15], 0x77);
    EXPECT_EQ(out[16], 0x11);  // left as it was
}

}  // namespace
}  // namespace pebblecast::zr480::test

// HALT into the stop and sleep states and the ways out, on the virtual clock.
#include <vector>

#include "core/MachineState.h"
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

class PowerStateTest : public MachineFixture {
protected:
    void SetUp() override {
        Load({Encode(Op::HALT), Encode(Op::LDI, 0x42), Encode(Op::NOP)});
        Sfr().Write(PAWAKE, 0x01);  // the power-key line may wake the CPU
        Sfr().Write(PALVL, 0x01);
    }
};

TEST_F(PowerStateTest, HaltEntersTheStopStateAfter200Ms) {
    const int64_t before = Clock().NowNs();
    Run(1);
    EXPECT_EQ(machine.GetCpuState(), kStop);
    EXPECT_GE(Clock().NowNs() - before, 200'000'000);
    EXPECT_EQ(GetCpu().GetPC(), 1);
}

TEST_F(PowerStateTest, WakeEventWithThePowerLineLowResumesAfterHalt) {
    Run(1);
    machine.WakeCpu();  // line still high: the CPU stays stopped
    Run(1);
    EXPECT_EQ(machine.GetCpuState(), kStop);

    machine.WakeCpu();
    machine.SetPortPin(0, false);
    Run(1);
    EXPECT_EQ(machine.GetCpuState(), kSlowRun);  // SYSCTL bit 0 is clear
    Run(1);
    EXPECT_EQ(Sfr().Read(ACC), 0x42);
}

TEST_F(PowerStateTest, SleepStateEndsOnATimerOneOverflow) {
    Sfr().Write(SYSCTL, 0x10 | kSysSleepOnHalt | kSysFastClock);
    Sfr().Write(T1PR, 0);
    Sfr().Write(T1CTL, 0x88);  // run, wake on expiry: expires on the fifth step
    Sfr().Write(PAWAKE, 0);
    Run(1);
    ASSERT_EQ(machine.GetCpuState(), kSleep);
    const int64_t asleep = Clock().NowNs();
    for (int pass = 0; pass < 10000 && machine.GetCpuState() == kSleep; ++pass) Run(1);
    EXPECT_EQ(machine.GetCpuState(), kFastRun);
    EXPECT_EQ(Sfr().Read(TMRIF), 0x02);
    // Five sleep ticks of 20 ms each.
    EXPECT_GE(Clock().NowNs() - asleep, 100'000'000);
    EXPECT_LT(Clock().NowNs() - asleep, 120'000'000);
    Run(1);
    EXPECT_EQ(Sfr().Read(ACC), 0x42);
}

TEST_F(PowerStateTest, RunStateFollowsTheClockSelectBit) {
    Load({Encode(Op::BSET, SYSCTL, 0), Encode(Op::NOP), Encode(Op::BCLR, SYSCTL, 0),
          Encode(Op::NOP)});  // set, then clear bit 0
    Run(1);
    EXPECT_EQ(machine.GetCpuState(), kFastRun);
    Run(2);
    EXPECT_EQ(machine.GetCpuState(), kSlowRun);
}

// The run state is compared with SYSCTL only after a write that may have changed it, so every
// way of writing SYSCTL must be seen.
TEST_F(PowerStateTest, RunStateFollowsEveryWayOfWritingSysctl) {
    Load({Encode(Op::LDI, SYSCTL), Encode(Op::STA, PTR0), Encode(Op::LDI, 0x11),
          Encode(Op::STA, IND0), Encode(Op::NOP)});  // through IND0
    Run(4);
    EXPECT_EQ(machine.GetCpuState(), kFastRun);

    Load({Encode(Op::NOP), Encode(Op::NOP), Encode(Op::NOP)});  // a restored state file
    Sfr().Write(SYSCTL, 0x11);
    const std::vector<uint8_t> file = SaveMachineState(machine, {});
    Sfr().Write(SYSCTL, 0x10);
    Run(1);
    ASSERT_EQ(machine.GetCpuState(), kSlowRun);
    RestoreMachineState(machine, std::span<const uint8_t, kStateFileSize>(file));
    Run(1);
    EXPECT_EQ(machine.GetCpuState(), kFastRun);
}

}  // namespace
}  // namespace pebblecast::zr480::test

/*
 * Tests of the three timers, driven through register writes and through PeripheralTick or Tick.
 * Starting a timer loads its counter from the period and a prescaler factor, and an expiry sets
 * that timer's bit in TMRIF (0x04 for timer 2). An interrupt is taken only if SYSCTL's global
 * enable is already set at the expiry. SetUp runs one clock step first, because the timers count
 * only once the sub gate has opened.
 */
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

class TimerTest : public MachineFixture {
protected:
    void SetUp() override {
        Load({});
        GetCpu().Tick();  // one clock step opens the sub gate the timers count on
    }
};

TEST_F(TimerTest, ZeroPeriodExpiresEverySecondPeripheralTick) {
    Sfr().Write(T2CTL, 0x08);
    // With period 0 the start loads a counter of 1, and the timer then expires on every second
    // peripheral tick: flags 0, 1, 0, 1.
    EXPECT_EQ(GetCpu().GetTimer(2).Counter(), 1u);
    std::vector<int> flags;
    for (int tick = 0; tick < 4; ++tick) {
        GetCpu().PeripheralTick();
        flags.push_back(Bit(Sfr().Read(TMRIF), 2));
        // TMRIF is cleared after each tick, so each flag belongs to a single tick.
        Sfr().Write(TMRIF, 0);
    }
    EXPECT_EQ(flags, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(TimerTest, StartLoadsWithThePrescalerHeldBeforeTheWrite) {
    Sfr().Write(T1PR, 9);
    Sfr().Write(T1CTL, 0x0B);
    // Period 9 gives 9 + 1 = 10, scaled by the factor held before this write (x 4), so 40; after
    // the 41 ticks below the reload uses the factor this write chose (x 256), giving 2560.
    EXPECT_EQ(GetCpu().GetTimer(1).Counter(), 10u * 4);
    for (int i = 0; i <= 40; ++i) GetCpu().PeripheralTick();
    EXPECT_EQ(GetCpu().GetTimer(1).Counter(), 10u * 256);  // the first reload uses x 256

    Sfr().Write(T0PRL, 0xFF);
    Sfr().Write(T0PRH, 0xFF);
    // Writing 0x03 first, without the run bit, sets the prescaler bits so that the start below
    // loads with them.
    Sfr().Write(T0CTL, 0x03);
    Sfr().Write(T0CTL, 0x0B);
    EXPECT_EQ(GetCpu().GetTimer(0).Counter(), 4194304u);
    Sfr().Write(T0PRL, 0);
    // A start written while the timer is already running does not reload, so the new period low
    // byte has no effect yet.
    Sfr().Write(T0CTL, 0x0B);  // already running: no reload
    EXPECT_EQ(GetCpu().GetTimer(0).Counter(), 4194304u);
}

TEST_F(TimerTest, InhibitBitFreezesTimerZero) {
    Sfr().Write(T0CTL, 0x08);
    Sfr().Write(T0CTL, 0x0C);
    const uint32_t before = GetCpu().GetTimer(0).Counter();
    for (int i = 0; i < 5; ++i) GetCpu().PeripheralTick();
    EXPECT_EQ(GetCpu().GetTimer(0).Counter(), before);
    EXPECT_EQ(Sfr().Read(TMRIF), 0);
}

TEST_F(TimerTest, ExpiryWithInterruptsOffSetsTheFlagAndNeverInterrupts) {
    Sfr().Write(T2CTL, 0x18);  // run, interrupt enable; GIE is 0
    GetCpu().PeripheralTick();
    GetCpu().PeripheralTick();
    EXPECT_EQ(Sfr().Read(TMRIF), 0x04);
    // Setting GIE after the flag is already up does not enter the vector: a pending flag raises no
    // interrupt afterwards, and GIE stays set.
    Sfr().Write(SYSCTL, 0x10 | kSysGie);
    Run(1);
    EXPECT_NE(GetCpu().GetPC(), kTimerVector + 1);
    EXPECT_TRUE(Sfr().Read(SYSCTL) & kSysGie);
}

TEST_F(TimerTest, ExpiryWithInterruptsOnEntersTheTimerVector) {
    Sfr().Write(SYSCTL, 0x10 | kSysGie);
    Sfr().Write(T2CTL, 0x18);
    GetCpu().PeripheralTick();
    GetCpu().PeripheralTick();
    Run(1);
    // PC one past kTimerVector shows that the vector was entered on this step.
    EXPECT_EQ(GetCpu().GetPC(), kTimerVector + 1);
    EXPECT_EQ(Sfr().Read(TMRIF), 0x04);
}

TEST_F(TimerTest, PeripheralGateOpensAtMostEvery30Microseconds) {
    // At 1 µs per tick the gate opens on every 30th tick: timer 2 with period 0 then
    // expires every 60 ticks.
    Sfr().Write(T2CTL, 0x08);
    int expiries = 0;
    for (int tick = 0; tick < 600; ++tick) {
        GetCpu().Tick();
        if (Sfr().Read(TMRIF)) ++expiries, Sfr().Write(TMRIF, 0);
    }
    // 600 ticks at one expiry every 60 give 10.
    EXPECT_EQ(expiries, 10);
}

}  // namespace
}  // namespace pebblecast::zr480::test

// The key button's click halves on the caller's thread, where SetPortPin writes at once.
#include <optional>

#include "core/KeyClick.h"
#include "core/KeyTable.h"
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

class KeyClickTest : public MachineFixture {
protected:
    // The calculator on, running NOPs, or off after a HALT; the ON line high and able to wake
    // it either way.
    void SwitchOn() { LoadWithPowerLine({Encode(Op::NOP)}); }
    void SwitchOff() {
        LoadWithPowerLine({Encode(Op::HALT), Encode(Op::NOP), Encode(Op::NOP)});
        Run(1);
        ASSERT_EQ(machine.GetCpuState(), kStop);
    }
    int OnLine() { return Sfr().RawRead(PORTA) & 1; }
    int Held() {
        GetCpu().Keys().TakeHandOver();  // what the next pass would take
        return GetCpu().Keys().HeldCount();
    }

private:
    void LoadWithPowerLine(std::vector<uint16_t> program) {
        Load(std::move(program));
        Sfr().Write(PAWAKE, 0x01);
        Sfr().Write(PALVL, 0x01);
        Sfr().RawBitWrite(PORTA, 0, 1);
    }
};

TEST_F(KeyClickTest, OtherKeysPressWhileOnAndSendNothingWhileOff) {
    const int seven = FindKeyByCaption("7");
    SwitchOn();
    const std::optional<KeyRelease> release = BeginKeyClick(machine, seven);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->key, seven);
    EXPECT_EQ(release->holdMs, 50);
    EXPECT_FALSE(release->raisePowerLine);
    EXPECT_EQ(Held(), 1);
    EndKeyClick(machine, *release);
    EXPECT_EQ(Held(), 0);

    SwitchOff();
    EXPECT_FALSE(BeginKeyClick(machine, seven));
    EXPECT_FALSE(BeginKeyClick(machine, kKeyCount));  // no such key, on or off
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(OnLine(), 1);
}

TEST_F(KeyClickTest, PowerKeyWhileOnPressesWithoutTouchingTheOnLine) {
    SwitchOn();
    const std::optional<KeyRelease> release = BeginKeyClick(machine, kPowerKey);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->holdMs, 60);
    EXPECT_FALSE(release->raisePowerLine);
    EXPECT_EQ(OnLine(), 1);
    EXPECT_EQ(Held(), 1);
    EndKeyClick(machine, *release);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(OnLine(), 1);
}

TEST_F(KeyClickTest, PowerKeyWhileOffRunsTheWakeSequence) {
    SwitchOff();
    const std::optional<KeyRelease> release = BeginKeyClick(machine, kPowerKey);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->key, kPowerKey);
    EXPECT_EQ(release->holdMs, 60);
    EXPECT_TRUE(release->raisePowerLine);
    EXPECT_EQ(OnLine(), 0);  // held low while the key is down
    Run(1);                  // the wake event was signalled and the low line wakes the CPU
    EXPECT_EQ(machine.GetCpuState(), kSlowRun);
    EXPECT_EQ(Held(), 1);
    EndKeyClick(machine, *release);
    EXPECT_EQ(OnLine(), 1);
    EXPECT_EQ(Held(), 0);
}

}  // namespace
}  // namespace pebblecast::zr480::test

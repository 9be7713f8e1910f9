// The controller with its real emulation thread and the steady clock. These tests also run
// under ThreadSanitizer.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "core/KeyClick.h"
#include "core/KeyTable.h"
#include "core/Machine.h"
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

using namespace std::chrono_literals;

// Shows PORTB in LCD column 0 of page 0, forever.
std::vector<uint16_t> PortMirrorProgram() {
    return {
        // Return lines read 1 unless a key pulls them low.
        Encode(Op::LDI, 0xFF),
        Encode(Op::STA, PBLVL),
        // Display on.
        Encode(Op::LDI, 0x21),
        Encode(Op::STA, LCDCTL),
        Encode(Op::LDA, PORTB),
        Encode(Op::STA, LCDDAT),
        Encode(Op::JMP, 4),
    };
}

template <typename Predicate>
bool WaitFor(Predicate done) {
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(1ms))
        if (done()) return true;
    return false;
}

class MachineThreadTest : public testing::Test {
protected:
    void Boot(std::vector<uint16_t> program) {
        image = std::move(program);
        machine.Boot(image);
        machine.Start();
    }
    int Column0() {
        std::array<uint8_t, kLcdPageColumns> page{};
        machine.ReadLcdPage(0, page);
        return page[0];
    }

    Machine machine;
    std::vector<uint16_t> image;
};

TEST_F(MachineThreadTest, KeysFromAnotherThreadReachTheFirmwareAndTheDisplay) {
    Boot(PortMirrorProgram());
    ASSERT_TRUE(WaitFor([&] { return Column0() == 0xFF; }));
    // PORTA pins are inputs at level 0, so every drive line reads low.
    const KeyPins p = PinsOfKey(FindKeyByCaption("8"));
    std::thread ui([&] { machine.PressKey(p.firstIndex, p.firstBit, p.secondIndex, p.secondBit); });
    ui.join();
    EXPECT_TRUE(WaitFor([&] { return Column0() == 0xF7; }));
    machine.ReleaseKey(p.firstIndex, p.firstBit, p.secondIndex, p.secondBit);
    EXPECT_TRUE(WaitFor([&] { return Column0() == 0xFF; }));
    machine.Stop();
    EXPECT_FALSE(machine.IsThreadAlive());
    EXPECT_FALSE(machine.IsReset());
}

TEST_F(MachineThreadTest, StartTwiceKeepsTheThreadAndRestartRunsAgain) {
    Boot(PortMirrorProgram());
    machine.Start();
    EXPECT_TRUE(machine.IsThreadAlive());
    ASSERT_TRUE(WaitFor([&] { return Column0() == 0xFF; }));
    machine.Stop();
    EXPECT_FALSE(machine.IsThreadAlive());

    Boot(PortMirrorProgram());  // Reset, load and chip reset before the new Start
    EXPECT_TRUE(machine.IsThreadAlive());
    EXPECT_TRUE(WaitFor([&] { return Column0() == 0xFF; }));
    machine.Stop();
}

TEST_F(MachineThreadTest, StopInTheStopStateEndsTheThread) {
    Boot({Encode(Op::HALT)});
    ASSERT_TRUE(WaitFor([&] { return machine.GetCpuState() == kStop; }));
    machine.Stop();
    EXPECT_FALSE(machine.IsThreadAlive());
}

TEST_F(MachineThreadTest, UndefinedFirstWordEndsTheThread) {
    Boot({0x0003});
    EXPECT_TRUE(WaitFor([&] { return !machine.IsThreadAlive(); }));
    machine.Start();  // the run flag is still set: nothing starts until Stop
    EXPECT_FALSE(machine.IsThreadAlive());
    machine.Stop();
}

// The steady clock with a 1 ms halt pause in place of 200 ms, so that a hundred power
// cycles take a moment.
class QuickHaltClock final : public HostClock {
public:
    int64_t NowNs() const override { return m_steady.NowNs(); }
    void WaitMs(int) override { m_steady.WaitMs(1); }
    void Yield() override { m_steady.Yield(); }
    int64_t TickNs() const override { return m_steady.TickNs(); }
    int GatePollInterval() const override { return m_steady.GatePollInterval(); }

private:
    SteadyClock m_steady;
};

// The calculator switches itself off at once and counts in bank 0 byte 0 how often the power
// key switched it on again.
std::vector<uint16_t> PowerCycleProgram() {
    return {
        // The ON line low wakes the CPU.
        Encode(Op::LDI, 0x01), Encode(Op::STA, PAWAKE), Encode(Op::STA, PALVL),
        Encode(Op::HALT),      Encode(Op::INCF, 0x80),  Encode(Op::JMP, 3),
    };
}

TEST(PowerKeyThreadTest, WakeSequenceSwitchesTheCalculatorOnAHundredTimesInARow) {
    Machine machine{std::make_unique<QuickHaltClock>()};
    std::vector<uint16_t> image = PowerCycleProgram();
    machine.Boot(image);
    machine.Start();
    auto wakeCount = [&] {
        std::array<uint8_t, 1> count{};
        machine.ReadRamBank(count, 0, 0);
        return int(count[0]);
    };
    for (int wake = 1; wake <= 100; ++wake) {
        ASSERT_TRUE(WaitFor([&] { return machine.GetCpuState() == kStop; })) << "cycle " << wake;
        const KeyRelease release = BeginWakeSequence(machine);
        ASSERT_TRUE(WaitFor([&] { return wakeCount() == wake; })) << "wake-up missed: " << wake;
        EndKeyClick(machine, release);
    }
    machine.Stop();
    EXPECT_FALSE(machine.IsThreadAlive());
}

// The steady clock whose halt pause lasts until the test opens it.
class HeldHaltClock final : public HostClock {
public:
    int64_t NowNs() const override { return m_steady.NowNs(); }
    void WaitMs(int) override {
        waiting = true;
        while (!open) std::this_thread::sleep_for(1ms);
    }
    void Yield() override { m_steady.Yield(); }
    int64_t TickNs() const override { return m_steady.TickNs(); }
    int GatePollInterval() const override { return m_steady.GatePollInterval(); }

    std::atomic<bool> waiting{false};  // the emulation thread has reached the pause
    std::atomic<bool> open{false};     // the test lets it go on

private:
    SteadyClock m_steady;
};

// A click on the power key during the pause before the stop state is the wake sequence: a
// plain press would reach a chip that no longer reads keys, and the click would be lost.
TEST(PowerKeyThreadTest, PowerKeyClickedWhileTheChipStopsSwitchesItBackOn) {
    auto clock = std::make_unique<HeldHaltClock>();
    HeldHaltClock& halt = *clock;
    Machine machine{std::move(clock)};
    std::vector<uint16_t> image = PowerCycleProgram();
    machine.Boot(image);
    machine.Start();
    ASSERT_TRUE(WaitFor([&] { return halt.waiting.load(); }));
    EXPECT_TRUE(machine.IsOff());
    const std::optional<KeyRelease> release = BeginKeyClick(machine, kPowerKey);
    ASSERT_TRUE(release);
    EXPECT_TRUE(release->raisePowerLine);
    halt.open = true;
    std::array<uint8_t, 1> count{};
    EXPECT_TRUE(WaitFor([&] {
        machine.ReadRamBank(count, 0, 0);
        return count[0] == 1;
    }));
    EndKeyClick(machine, *release);
    machine.Stop();
}

}  // namespace
}  // namespace pebblecast::zr480::test

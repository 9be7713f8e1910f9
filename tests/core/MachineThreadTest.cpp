// The controller with its real emulation thread and the steady clock. These tests also run
// under ThreadSanitizer.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

#include "CMachine.h"
#include "KeyTable.h"
#include "MachineFixture.h"

namespace zr480::test {
namespace {

using namespace std::chrono_literals;

// Shows PORTB in LCD column 0 of page 0, forever.
std::vector<uint16_t> PortMirrorProgram() {
    return {
        LoadA(0xFF),      StoreA(PBLVL),   // return lines read 1 unless a key pulls them low
        LoadA(0x21),      StoreA(LCDCTL),  // display on
        LoadFromF(PORTB), StoreA(LCDDAT), PageJump(4),
    };
}

class MachineThreadTest : public testing::Test {
protected:
    void Boot(std::vector<uint16_t> program) {
        image = std::move(program);
        machine.Configure("ZR480", 64, 67);
        if (!machine.IsReset()) machine.Reset();
        machine.LoadImage(image);
        machine.ResetChip(false);
        machine.Start();
    }
    template <typename Predicate>
    static bool WaitFor(Predicate done) {
        for (auto end = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(1ms))
            if (done()) return true;
        return false;
    }
    int Column0() {
        std::array<uint8_t, kLcdPageColumns> page{};
        machine.ReadLcdPage(0, page);
        return page[0];
    }
    void Click(int key, std::chrono::milliseconds hold = 50ms) {
        const KeyPins p = PinsOfKey(key);
        machine.PressKey(p.firstIndex, p.firstBit, p.secondIndex, p.secondBit);
        std::this_thread::sleep_for(hold);
        machine.ReleaseKey(p.firstIndex, p.firstBit, p.secondIndex, p.secondBit);
    }

    CMachine machine;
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
    EXPECT_EQ(machine.IsReset(), 0);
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
    Boot({kHalt});
    ASSERT_TRUE(WaitFor([&] { return machine.GetCpuState() == kStop; }));
    machine.Stop();
    EXPECT_FALSE(machine.IsThreadAlive());
}

TEST_F(MachineThreadTest, PowerKeyWakesTheStoppedCalculator) {
    Boot({LoadA(0x01), StoreA(PAWAKE), StoreA(PALVL), kHalt, LoadA(0x21), StoreA(LCDCTL),
          LoadA(0x5A), StoreA(LCDDAT), PageJump(8)});
    ASSERT_TRUE(WaitFor([&] { return machine.GetCpuState() == kStop; }));
    // The power-key sequence while the calculator is off. The line goes low before the
    // wake event: the other way round the thread may test the line before it falls.
    machine.SetPortPin(0, 0);
    machine.WakeCpu();
    Click(kPowerKey, 60ms);
    machine.SetPortPin(0, 1);
    EXPECT_TRUE(WaitFor([&] { return Column0() == 0x5A; }));
    EXPECT_NE(machine.GetCpuState(), kStop);
    machine.Stop();
}

TEST_F(MachineThreadTest, UndefinedFirstWordEndsTheThread) {
    Boot({0x0003});
    EXPECT_TRUE(WaitFor([&] { return !machine.IsThreadAlive(); }));
    machine.Start();  // the run flag is still set: nothing starts until Stop
    EXPECT_FALSE(machine.IsThreadAlive());
    machine.Stop();
}

}  // namespace
}  // namespace zr480::test

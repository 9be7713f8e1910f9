// The calculator as the browser's worker runs it, driven here as the worker drives it: Run for a
// slice, then let the time it asks for go by on a fake host clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/KeyTable.h"
#include "core/Opcodes.h"
#include "web/src/WebCalculator.h"
#include "web/src/WebDisplays.h"

namespace pebblecast::web {
namespace {

constexpr int64_t kNsPerMs = 1'000'000;

std::vector<uint8_t> ReadBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ImageBytes(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> bytes;
    for (const uint16_t word : words)
        bytes.insert(bytes.end(), {uint8_t(word), uint8_t(word >> 8)});
    return bytes;
}

int Key(const char* caption) {
    return zr480::FindKeyByCaption(caption);
}

class WebCalculatorTest : public testing::Test {
protected:
    // Every reading of the host clock takes 30 µs: the peripheral gate opens at each of its
    // readings, so the firmware's timers run as they do on the desktop.
    WebCalculatorTest() : calculator([this] { return now += 30'000; }) {}

    void BootDemo() { ASSERT_TRUE(calculator.Boot(ReadBytes(DEMO_IMAGE))); }

    // The worker's loop for `ms` of host time: a slice, then the wait the calculator asks for
    // (to the end when it is idle).
    void RunFor(double ms) {
        const int64_t end = now + int64_t(ms * kNsPerMs);
        while (now < end) {
            const double delay = calculator.Run(10);
            now += delay < 0 ? end - now : int64_t(delay * kNsPerMs);
        }
    }

    // Clicks the keys 150 ms apart, as a teacher would, and lets the last one settle.
    void Click(std::initializer_list<const char*> captions) {
        for (const char* caption : captions) {
            calculator.Click(Key(caption));
            RunFor(150);
        }
        RunFor(300);
    }

    std::string Dots() const { return zr480::LcdFrameText(calculator.Frame(), '\n'); }

    int64_t now = 1'000'000'000;
    WebCalculator calculator;
};

TEST_F(WebCalculatorTest, AnEmptyImageCannotStartTheCalculator) {
    const Result<void> booted = calculator.Boot({});
    ASSERT_FALSE(booted);
    EXPECT_NE(booted.Message().find("micrologiciel"), std::string::npos);
}

TEST_F(WebCalculatorTest, AnIdleCalculatorLetsTheWorkerWaitForEachSleepTick) {
    BootDemo();
    RunFor(500);
    // The demo firmware sleeps between keys: each call runs what one sleep tick brings and has
    // the worker wait for the next 20 ms tick; none has it run again at once.
    int calls = 0;
    const int64_t end = now + 1000 * kNsPerMs;
    for (; now < end; ++calls) {
        const double delay = calculator.Run(10);
        ASSERT_GE(delay, 19) << "call " << calls;
        ASSERT_LE(delay, 20) << "call " << calls;
        now += int64_t(delay * kNsPerMs);
    }
    EXPECT_LE(calls, 50);
}

TEST_F(WebCalculatorTest, ClicksReachTheHistoryOnceReleasedAndDirectionRunsShareAnEntry) {
    BootDemo();
    RunFor(500);
    calculator.Click(Key("7"));
    RunFor(20);
    EXPECT_TRUE(calculator.TakeHistoryChanges().empty()) << "the key is still held";
    RunFor(100);
    ASSERT_EQ(calculator.TakeHistoryChanges().size(), 1u);
    Click({"up", "up", "7"});
    const std::vector<HistoryChange> changes = calculator.TakeHistoryChanges();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].key, Key("up"));
    EXPECT_EQ(changes[0].entry, 1);
    EXPECT_EQ(changes[1].entry, 1);
    EXPECT_EQ(changes[1].count, 2);
    EXPECT_EQ(changes[2].entry, 2);
    EXPECT_EQ(changes[2].count, 1);
}

TEST_F(WebCalculatorTest, TheSameKeysGiveTheSameDisplayWhateverTheTimingOfTheClicks) {
    BootDemo();
    RunFor(500);
    Click({"1", "n/d", "2", "+", "1", "n/d", "3", "="});
    const std::string fast = Dots();
    calculator.RestoreDefaultState();
    RunFor(500);
    for (const char* caption : {"1", "n/d", "2", "+", "1", "n/d", "3", "="}) {
        calculator.Click(Key(caption));
        RunFor(400);
    }
    EXPECT_EQ(Dots(), fast);
    EXPECT_NE(fast.find('#'), std::string::npos);
}

TEST_F(WebCalculatorTest, PowerKeySwitchesOffForGoodAndOnAgain) {
    BootDemo();
    RunFor(500);
    Click({"On/Off"});
    RunFor(500);
    EXPECT_FALSE(calculator.SwitchedOn());
    EXPECT_EQ(calculator.Run(10), WebCalculator::kIdle) << "off: nothing to do until a click";
    RunFor(1000);
    EXPECT_FALSE(calculator.SwitchedOn()) << "the power watch leaves a calculator the user "
                                             "switched off";
    Click({"7"});  // shown in the history, not sent
    ASSERT_EQ(calculator.TakeHistoryChanges().size(), 2u);
    EXPECT_FALSE(calculator.SwitchedOn());
    Click({"On/Off"});
    EXPECT_TRUE(calculator.SwitchedOn());
}

TEST_F(WebCalculatorTest, PowerWatchSwitchesOnAgainAFirmwareThatSwitchedItselfOff) {
    using zr480::Encode, zr480::Op;
    // Halts into the stop state, to wake when the ON line goes low, and counts its wake-ups in
    // the first byte of common RAM (the state file's first byte).
    ASSERT_TRUE(calculator.Boot(ImageBytes({
        Encode(Op::LDI, 1),
        Encode(Op::STA, zr480::PALVL),
        Encode(Op::LDI, 0xFF),  // 2: the ON line high
        Encode(Op::STA, zr480::PORTA),
        Encode(Op::LDI, 1),
        Encode(Op::STA, zr480::PAWAKE),
        Encode(Op::HALT),
        Encode(Op::INCF, 0x40),
        Encode(Op::JMP, 2),
    })));
    RunFor(1000);
    // Each stop comes after the 200 ms pause of HALT; the power watch then wakes the CPU.
    const int wakeUps = calculator.SaveState(false)[0];
    EXPECT_GE(wakeUps, 3);
    EXPECT_LE(wakeUps, 5);
}

TEST_F(WebCalculatorTest, AnUndefinedInstructionEndsTheEmulation) {
    ASSERT_TRUE(calculator.Boot(ImageBytes({0x0003})));  // no instruction
    EXPECT_EQ(calculator.Run(10), WebCalculator::kIdle);
    EXPECT_TRUE(calculator.Ended());
    calculator.RestoreDefaultState();
    EXPECT_FALSE(calculator.Ended());
}

TEST_F(WebCalculatorTest, StateBytesRestoreTheCalculatorWithTheWindowSettingsKept) {
    BootDemo();
    RunFor(500);
    Click({"7", "->M", "1", "+", "2", "="});
    const std::vector<uint8_t> saved = calculator.SaveState(true);
    ASSERT_EQ(saved.size(), zr480::kStateFileSize);
    const std::string shown = Dots();

    int64_t otherNow = now;
    WebCalculator other([&otherNow] { return otherNow += 30'000; });
    ASSERT_TRUE(other.Boot(ReadBytes(DEMO_IMAGE)));
    const Result<bool> restored = other.RestoreState(saved);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(*restored) << "the history-hidden flag comes back";
    EXPECT_EQ(zr480::LcdFrameText(other.Frame(), '\n'), shown);
    EXPECT_EQ(other.SaveState(true), saved) << "nothing ran yet: the same bytes";
}

TEST_F(WebCalculatorTest, BytesOfTheWrongSizeAreNoStateAndChangeNothing) {
    BootDemo();
    RunFor(500);
    Click({"4", "2"});
    const std::string shown = Dots();
    const Result<bool> restored = calculator.RestoreState(std::vector<uint8_t>(1000, 0));
    ASSERT_FALSE(restored);
    EXPECT_NE(restored.Message().find("34 816"), std::string::npos);
    EXPECT_EQ(Dots(), shown);
}

TEST_F(WebCalculatorTest, DisplaysRedrawOnlyWhatChangedAndCarryTheDotsAsText) {
    BootDemo();
    RunFor(500);
    WebDisplays displays;
    displays.SetLayout(1, 2, {});
    ASSERT_TRUE(displays.Update(calculator.Frame()));
    EXPECT_EQ(displays.ChangedRect(LcdSizeIndex::Large), (PixelRect{0, 0, 718, 256}));
    EXPECT_EQ(displays.ChangedPixels(LcdSizeIndex::Large).size(), 718u * 256u);
    EXPECT_EQ(displays.Dots(), zr480::LcdFrameText(calculator.Frame(), '/'));
    EXPECT_FALSE(displays.Update(calculator.Frame()));
    EXPECT_TRUE(displays.ChangedRect(LcdSizeIndex::Large).IsEmpty());
    // A new layout draws both pictures whole, even for the same frame.
    displays.SetLayout(1, 3, {});
    ASSERT_TRUE(displays.Update(calculator.Frame()));
    EXPECT_EQ(displays.ChangedRect(LcdSizeIndex::Large), (PixelRect{0, 0, 1077, 384}));
    EXPECT_EQ(displays.ChangedRect(LcdSizeIndex::Face), (PixelRect{0, 0, 220, 76}));

    Click({"8"});
    ASSERT_TRUE(displays.Update(calculator.Frame()));
    const PixelRect changed = displays.ChangedRect(LcdSizeIndex::Large);
    EXPECT_LT(changed.width * changed.height, 1077 * 384 / 4) << "one digit, not the picture";
    EXPECT_EQ(displays.Capture(calculator.Frame()).size(), 359u * 128u);
}

}  // namespace
}  // namespace pebblecast::web

#pragma once
// A configured, reset machine on the virtual clock with a program built in memory, driven
// pass by pass on the test's own thread.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/Machine.h"

namespace pebblecast::zr480::test {

// Encoders for the instruction words the tests use.
constexpr uint16_t Op(int high, int low) {
    return uint16_t(high << 8 | (low & 0xFF));
}
constexpr uint16_t kNop = 0x0000;
constexpr uint16_t kHalt = 0x0002;
constexpr uint16_t kReturn = 0x2BFE;
constexpr uint16_t kReturnFromInterrupt = 0x2BFF;
constexpr uint16_t LoadA(int k) {
    return Op(0x4E, k);
}  // A := k
constexpr uint16_t StoreA(int f) {
    return Op(0x21, f);
}  // [f] := A
constexpr uint16_t LoadFromF(int f) {
    return Op(0x20, f);
}  // A := [f]
constexpr uint16_t IncrementF(int f) {
    return Op(0x1D, f);
}  // [f] := [f] + 1
constexpr uint16_t SetBitF(int f, int b) {
    return Op(0x70 | b, f);
}
constexpr uint16_t PageJump(int p) {
    return uint16_t(0xC000 | p);
}
constexpr uint16_t PageCall(int p) {
    return uint16_t(0xE000 | p);
}
constexpr uint16_t Repeat(int f) {
    return Op(0x27, f);
}

class MachineFixture : public testing::Test {
protected:
    MachineFixture() : machine(std::make_unique<VirtualClock>()) {}

    // Loads `program` as a restart does (Stop, then the start-up's Boot, which resets the
    // stopped machine) and makes the machine runnable on this thread.
    void Load(std::vector<uint16_t> program) {
        image = std::move(program);
        machine.Stop();
        machine.Boot(image);
        machine.SetRunFlag(true);
    }
    // Runs `count` passes of the emulation loop (one instruction each while running).
    void Run(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(machine.RunPass()) << "pass " << i;
    }
    Cpu& GetCpu() { return machine.GetCpu(); }
    SfrRam& Sfr() { return machine.GetCpu().Sfr(); }
    VirtualClock& Clock() { return static_cast<VirtualClock&>(machine.Clock()); }

    Machine machine;
    std::vector<uint16_t> image;
};

}  // namespace pebblecast::zr480::test

#pragma once
// A configured, reset machine on the virtual clock with a program built in memory (its words
// made with Encode), driven pass by pass on the test's own thread.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/Machine.h"
#include "core/Opcodes.h"

namespace pebblecast::zr480::test {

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

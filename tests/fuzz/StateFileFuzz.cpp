// Arbitrary state files restored into the demo calculator, which then runs with arbitrary keys
// clicked, as `zr480 run --state-in` does.
//
// Input: the clicks (FuzzFirmware.h), then the state file's bytes; a shorter file is completed
// with zeros (so seeds need not carry a saved file's long zero tail), a longer one cut.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/MachineState.h"
#include "tests/fuzz/FuzzFirmware.h"
#include "tools/src/HeadlessRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pebblecast;
    fuzz::FuzzInput input({data, size});
    const std::vector<zr480::tools::KeyClick> clicks = fuzz::ReadClicks(input);
    std::vector<uint8_t> state(zr480::kStateFileSize, 0);
    const auto bytes = input.Take(state.size());
    std::ranges::copy(bytes, state.begin());

    zr480::tools::HeadlessRunner runner(fuzz::FirmwareImage(), 1000);
    runner.RestoreState(std::span<const uint8_t, zr480::kStateFileSize>(state));
    runner.ScheduleClicks(clicks);
    runner.Run({10'000, fuzz::kMaxRunMs});
    // What the window does at close.
    (void)zr480::SaveMachineState(runner.GetMachine(), zr480::WindowState{});
    return 0;
}

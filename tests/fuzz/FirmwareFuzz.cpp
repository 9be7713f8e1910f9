// Arbitrary firmware images run headless on the virtual clock for a bounded number of passes,
// with arbitrary keys clicked meanwhile, as `zr480 run` drives them.
//
// Input: the clicks (FuzzFirmware.h), then the image bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzFirmware.h"
#include "tools/src/HeadlessRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pebblecast;
    fuzz::FuzzInput input({data, size});
    const std::vector<zr480::tools::KeyClick> clicks = fuzz::ReadClicks(input);
    const std::vector<uint16_t> image = zr480::DecodeFirmwareImage(input.Rest());
    zr480::tools::HeadlessRunner runner(image, 1000);
    runner.ScheduleClicks(clicks);
    runner.Run({5'000, fuzz::kMaxRunMs});
    return 0;
}

#pragma once
// For the targets that run firmware: key clicks read from a fuzz input, and the image they run
// (FIRMWARE_IMAGE, the path the build gives them).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/FirmwareImage.h"
#include "core/KeyTable.h"
#include "tests/fuzz/FuzzInput.h"
#include "tools/src/HeadlessRunner.h"

namespace pebblecast::fuzz {

// The virtual time a run lasts at most: the clicks fall within its first 255 ms.
inline constexpr double kMaxRunMs = 400;

// Zero to seven clicks on any key, sorted by time (0-255 ms): a count byte, then a key byte
// and a time byte per click.
inline std::vector<zr480::tools::KeyClick> ReadClicks(FuzzInput& input) {
    std::vector<zr480::tools::KeyClick> clicks(size_t(input.Below(8)));
    for (zr480::tools::KeyClick& click : clicks) {
        click.key = input.Below(zr480::kKeyCount);
        click.atMs = input.Byte();
    }
    std::ranges::stable_sort(clicks, {}, &zr480::tools::KeyClick::atMs);
    return clicks;
}

#ifdef FIRMWARE_IMAGE
// The image, read once; a build without it cannot fuzz anything.
inline const std::vector<uint16_t>& FirmwareImage() {
    static const std::vector<uint16_t> image = [] {
        auto read = zr480::ReadFirmwareImage(FIRMWARE_IMAGE);
        if (!read) {
            std::fprintf(stderr, "%s\n", read.Message().c_str());
            std::abort();
        }
        return *read;
    }();
    return image;
}
#endif

}  // namespace pebblecast::fuzz

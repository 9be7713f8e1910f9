#pragma once
// The box filter: every source pixel within half a pixel of the centre counts fully, the rest
// not at all.
#include <cmath>

#include "capture/ResampleFilter.h"

namespace pebblecast::capture {

class BoxFilter final : public ResampleFilter {
public:
    BoxFilter() : ResampleFilter(0.5f) {}

    float Filter(float x) const override { return std::fabs(x) <= GetWidth() ? 1.0f : 0.0f; }
};

}  // namespace pebblecast::capture

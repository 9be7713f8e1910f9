#pragma once
// The box filter: every source pixel within half a pixel of the centre counts fully, the rest
// not at all.
#include <cmath>

#include "CGenericFilter.h"

namespace capture {

class CBoxFilter final : public CGenericFilter {
public:
    CBoxFilter() : CGenericFilter(0.5f) {}

    float Filter(float x) const override { return std::fabs(x) <= GetWidth() ? 1.0f : 0.0f; }
};

}  // namespace capture

#pragma once
// A resampling filter: its width is how far, in source pixels, it reaches on each side of an
// output pixel's centre; Filter gives the weight at a distance from that centre.

namespace pebblecast::capture {

class ResampleFilter {
public:
    explicit ResampleFilter(float width) : m_width(width) {}
    virtual ~ResampleFilter() = default;

    virtual float Filter(float x) const = 0;
    float GetWidth() const { return m_width; }

private:
    float m_width;
};

}  // namespace pebblecast::capture

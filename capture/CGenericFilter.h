#pragma once
// A resampling filter: its width is how far, in source pixels, it reaches on each side of an
// output pixel's centre; Filter gives the weight at a distance from that centre.

namespace capture {

class CGenericFilter {
public:
    explicit CGenericFilter(float width) : m_width(width) {}
    virtual ~CGenericFilter() = default;

    virtual float Filter(float x) const = 0;
    float GetWidth() const { return m_width; }

private:
    float m_width;
};

}  // namespace capture

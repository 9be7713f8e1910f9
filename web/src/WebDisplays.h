#pragma once
// The page's two displays, brought up to the machine's LCD frame by the worker's loop: the face
// display and the large display as pictures (LcdRaster) at the page's scales and in its projector
// look, and the panel's dots as text for the large display's data-dots attribute.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/LcdFrame.h"
#include "display/LcdRaster.h"

namespace pebblecast::web {

class WebDisplays {
public:
    // Takes effect at the next update, which then draws both pictures whole.
    void SetLayout(int faceScale, int largeScale, LcdLook look);
    // Brings both pictures and the text to `frame`; false when nothing changed.
    bool Update(const zr480::LcdFrame& frame);
    // The part of a display's picture the last update changed (empty: nothing) and its pixels,
    // rows from the top.
    PixelRect ChangedRect(LcdSizeIndex display) const { return At(display).changed; }
    const std::vector<uint32_t>& ChangedPixels(LcdSizeIndex display) const {
        return At(display).changedPixels;
    }
    // The dots as `zr480 run --lcd` prints them, rows joined by '/'.
    const std::string& Dots() const { return m_dots; }
    // A capture: the large display at its own size (359 x 128) in the current look.
    std::vector<uint32_t> Capture(const zr480::LcdFrame& frame) const;

private:
    struct Display {
        int scale = 1;
        std::optional<LcdRaster> raster;  // none until the next update after a layout change
        PixelRect changed;
        std::vector<uint32_t> changedPixels;
    };
    const Display& At(LcdSizeIndex display) const { return m_displays[size_t(display)]; }

    std::array<Display, 2> m_displays;  // by LcdSizeIndex
    LcdLook m_look;
    zr480::LcdFrame m_frame;  // the frame of the last update
    std::string m_dots;
};

}  // namespace pebblecast::web

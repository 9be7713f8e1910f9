/*
 * Keeps a raster for each display and the last frame shown, and draws only when the frame differs
 * or a layout change dropped a raster. Each display's changed rectangle and pixels stay readable
 * until the next Update.
 */
#include "web/src/WebDisplays.h"

namespace pebblecast::web {

void WebDisplays::SetLayout(int faceScale, int largeScale, LcdLook look) {
    m_look = look;
    m_displays[size_t(LcdSizeIndex::Face)].scale = faceScale;
    m_displays[size_t(LcdSizeIndex::Large)].scale = largeScale;
    // Dropped rasters are built again at the new scale and look, and they also disable the
    // equal-frame shortcut below.
    for (Display& display : m_displays) display.raster.reset();
}

bool WebDisplays::Update(const zr480::LcdFrame& frame) {
    // The worker asks after every slice, mostly for a frame it has already shown.
    const bool drawn = m_displays[0].raster && m_displays[1].raster;
    // The changes are cleared here, so callers read an empty rectangle rather than the last one.
    if (drawn && m_frame == frame) {
        for (Display& display : m_displays) {
            display.changed = {};
            display.changedPixels.clear();
        }
        return false;
    }
    m_frame = frame;
    bool changed = false;
    for (size_t index = 0; index < m_displays.size(); ++index) {
        Display& display = m_displays[index];
        if (!display.raster) display.raster.emplace(LcdSizeIndex(index), display.scale, m_look);
        display.changed = display.raster->Update(frame);
        display.changedPixels = display.raster->Copy(display.changed);
        changed |= !display.changed.IsEmpty();
    }
    std::string dots = zr480::LcdFrameText(frame, '/');
    // The dots text alone can make the result true.
    changed |= dots != m_dots;
    m_dots = std::move(dots);
    return changed;
}

std::vector<uint32_t> WebDisplays::Capture(const zr480::LcdFrame& frame) const {
    LcdRaster picture(LcdSizeIndex::Large, 1, m_look);
    picture.Update(frame);
    return picture.Pixels();
}

}  // namespace pebblecast::web

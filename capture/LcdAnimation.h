#pragma once
// An animated recording of the LCD: the window hands it the frame at every display refresh
// with the time since the recording started, and it keeps a frame only when it differs from
// the last one kept, so that every change the display shows is there with its time and an
// unchanged screen costs one comparison. It stops taking frames at ten minutes or 20,000
// frames. EncodeLcdAnimation writes it as a looping animated GIF: each frame the LCD picture
// at the face display's size, magnified 1 to 5 times through the capture resampler, shown for
// as long as it was on the screen. A recording made with the key strip keeps, beside each LCD
// frame, the picture of the last keys pressed, drawn under the LCD in the GIF; a new strip
// alone makes a new frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "capture/PixelWord.h"
#include "core/LcdFrame.h"
#include "core/Result.h"

namespace pebblecast::capture {

class LcdAnimation {
public:
    static constexpr int64_t kMaxMs = 10 * 60 * 1000;
    static constexpr size_t kMaxFrames = 20'000;
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 5;

    // The key strip's picture, AnimationStripSize(zoom) pixels; a new picture is a new object,
    // so that telling whether the strip changed is comparing pointers.
    using StripPicture = std::shared_ptr<const std::vector<PixelWord>>;

    struct Frame {
        zr480::LcdFrame lcd;
        int64_t ms = 0;      // when it appeared, from the start of the recording
        StripPicture strip;  // null: a white strip, or none without the strip
    };

    explicit LcdAnimation(bool withStrip = false) : m_withStrip(withStrip) {
        m_frames.reserve(kInitialFrames);
    }

    // The frame shown at `ms` (not before the last call's), with the strip shown then. False
    // once the recording is full (past ten minutes, or a change past 20,000 frames): the frame
    // is then not kept and the caller stops.
    bool Add(const zr480::LcdFrame& frame, int64_t ms, const StripPicture& strip = nullptr);
    // Where the last frame ends; the recording takes no frame after it.
    void Stop(int64_t ms);

    const std::vector<Frame>& Frames() const { return m_frames; }
    int64_t EndMs() const { return m_endMs; }
    bool WithStrip() const { return m_withStrip; }

private:
    static constexpr size_t kInitialFrames = 1024;
    bool m_withStrip;
    std::vector<Frame> m_frames;
    int64_t m_endMs = 0;
};

// Each frame's delay in hundredths of a second, as GIF counts them: frame i starts at its time
// rounded to the nearest hundredth, so that no delay's rounding adds up along the animation.
// Every delay is at least one hundredth.
std::vector<int> AnimationDelays(const LcdAnimation& animation);

// The LCD picture of `frame` at the face display's base size (220 x 76), magnified `zoom`
// times through the capture resampler: black and white pixel words.
std::vector<PixelWord> AnimationPicture(const zr480::LcdFrame& frame, int zoom);
ImageSize AnimationPictureSize(int zoom);
// The key strip under the LCD picture: as wide, and half a history cell high per zoom step.
ImageSize AnimationStripSize(int zoom);
// A whole frame of `animation` at `zoom`: the LCD picture, then the strip when it has one.
ImageSize AnimationFrameSize(const LcdAnimation& animation, int zoom);
std::vector<PixelWord> AnimationFramePicture(const LcdAnimation::Frame& frame, bool withStrip,
                                             int zoom);

// The colour `pixel` has in a GIF with the strip: the nearest of the colour cube's.
PixelWord AnimationColour(PixelWord pixel);

// The GIF file's bytes: looping, every frame whole, with the delays above; black and white
// alone without the strip, a 6 x 6 x 6 colour cube (black and white exact) with it. A failure
// for an empty recording or when giflib fails.
Result<std::vector<uint8_t>> EncodeLcdAnimation(const LcdAnimation& animation, int zoom);

}  // namespace pebblecast::capture

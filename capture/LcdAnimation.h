#pragma once
// An animated recording of the LCD: the window hands it the frame at every display refresh
// with the time since the recording started, and it keeps a frame only when it differs from
// the last one kept, so that every change the display shows is there with its time and an
// unchanged screen costs one comparison. It stops taking frames at ten minutes or 20,000
// frames. EncodeLcdAnimation writes it as a looping animated GIF: each frame the LCD picture
// at the face display's size, magnified 1 to 5 times through the capture resampler, shown for
// as long as it was on the screen.
#include <cstdint>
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

    struct Frame {
        zr480::LcdFrame lcd;
        int64_t ms = 0;  // when it appeared, from the start of the recording
    };

    LcdAnimation() { m_frames.reserve(kInitialFrames); }

    // The frame shown at `ms` (not before the last call's). False once the recording is full
    // (past ten minutes, or a change past 20,000 frames): the frame is then not kept and the
    // caller stops.
    bool Add(const zr480::LcdFrame& frame, int64_t ms);
    // Where the last frame ends; the recording takes no frame after it.
    void Stop(int64_t ms);

    const std::vector<Frame>& Frames() const { return m_frames; }
    int64_t EndMs() const { return m_endMs; }

private:
    static constexpr size_t kInitialFrames = 1024;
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

// The GIF file's bytes: looping, every frame whole, with the delays above. A failure for an
// empty recording or when giflib fails.
Result<std::vector<uint8_t>> EncodeLcdAnimation(const LcdAnimation& animation, int zoom);

}  // namespace pebblecast::capture

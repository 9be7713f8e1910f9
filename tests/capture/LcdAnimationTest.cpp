// The LCD animation: unchanged frames merged, the limits of a recording, and the GIF decoded
// back with giflib: its frame count, delays within 10 ms of the recorded times, pictures equal
// to the LCD pictures, looping; with the key strip, a new strip alone makes a frame and each
// frame is the LCD picture over the strip.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "capture/LcdAnimation.h"

namespace pebblecast::capture {
namespace {

// Page -1 leaves a blank frame; otherwise every byte of that page is set to bits.
zr480::LcdFrame FrameWith(int page, uint8_t bits) {
    zr480::LcdFrame frame;
    if (page >= 0) frame.pages[size_t(page)].fill(bits);
    return frame;
}

// The in-memory source handed to giflib: the bytes and the read position reached so far.
struct ByteReader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// giflib's read callback: copies at most length bytes from the current position and returns how
// many, fewer at the end of the data.
int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<ByteReader*>(gif->UserData);
    const int available = int(std::min(size_t(length), reader->bytes->size() - reader->at));
    std::memcpy(out, reader->bytes->data() + reader->at, size_t(available));
    reader->at += size_t(available);
    return available;
}

// Decodes a GIF held in memory; gif is null if opening or slurping failed, and code then holds
// giflib's error.
struct DecodedGif {
    explicit DecodedGif(const std::vector<uint8_t>& bytes) : reader{&bytes} {
        gif = DGifOpen(&reader, ReadBytes, &code);
        if (gif && DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &code);
            gif = nullptr;
        }
    }
    ~DecodedGif() {
        if (gif) DGifCloseFile(gif, &code);
    }
    // Frame i's pixels as pixel words, through its palette.
    std::vector<PixelWord> Pixels(int i) const {
        // The frame's local palette is used if present, otherwise the global one; words are built
        // with red in the low byte, as the LCD pictures are.
        const SavedImage& image = gif->SavedImages[i];
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        std::vector<PixelWord> pixels;
        for (int p = 0; p < image.ImageDesc.Width * image.ImageDesc.Height; ++p) {
            const GifColorType colour = map->Colors[image.RasterBits[p]];
            pixels.push_back(PixelWord(colour.Red) | PixelWord(colour.Green) << 8 |
                             PixelWord(colour.Blue) << 16);
        }
        return pixels;
    }
    ByteReader reader;
    int code = 0;
    GifFileType* gif = nullptr;
};

TEST(LcdAnimationTest, DecodesToTheRecordedFramesAndTimes) {
    const zr480::LcdFrame blank = FrameWith(-1, 0), top = FrameWith(0, 0xFF),
                          middle = FrameWith(1, 0x0F);
    LcdAnimation animation;
    // Frames start at 0, 83, 247 and 1333; the repeats at 40 and 120 are merged into the frame
    // before them.
    EXPECT_TRUE(animation.Add(blank, 0));
    EXPECT_TRUE(animation.Add(blank, 40));  // unchanged: merged
    EXPECT_TRUE(animation.Add(top, 83));
    EXPECT_TRUE(animation.Add(top, 120));
    EXPECT_TRUE(animation.Add(middle, 247));
    EXPECT_TRUE(animation.Add(blank, 1333));
    animation.Stop(1400);
    ASSERT_EQ(animation.Frames().size(), 4u);
    // These delays, in hundredths of a second, fit the frame starts and the stop time rounded to
    // 8, 25, 133 and 140: their differences are 8, 17, 108 and 7.
    EXPECT_EQ(AnimationDelays(animation), (std::vector<int>{8, 17, 108, 7}));

    const int zoom = 3;
    const Result<std::vector<uint8_t>> gif = EncodeLcdAnimation(animation, zoom);
    ASSERT_TRUE(gif) << gif.Message();
    const DecodedGif decoded(*gif);
    ASSERT_NE(decoded.gif, nullptr) << decoded.code;
    ASSERT_EQ(decoded.gif->ImageCount, 4);
    // 660 × 228 at zoom 3 is 220 × 76 per unit of zoom.
    EXPECT_EQ(decoded.gif->SWidth, 660);
    EXPECT_EQ(decoded.gif->SHeight, 228);
    const SavedImage& first = decoded.gif->SavedImages[0];
    bool loops = false;
    // Looping is marked by the 11-byte NETSCAPE2.0 application extension on the first frame.
    for (int e = 0; e < first.ExtensionBlockCount; ++e)
        loops |= first.ExtensionBlocks[e].ByteCount == 11 &&
                 std::memcmp(first.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0;
    EXPECT_TRUE(loops);

    // startMs adds up the decoded delays, ten milliseconds per unit, so each frame starts within
    // 10 ms of its recorded time.
    int64_t startMs = 0;
    for (int i = 0; i < decoded.gif->ImageCount; ++i) {
        const LcdAnimation::Frame& recorded = animation.Frames()[size_t(i)];
        EXPECT_LE(std::abs(startMs - recorded.ms), 10) << "frame " << i;
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(decoded.gif, i, &control), GIF_OK);
        startMs += control.DelayTime * 10;

        ASSERT_EQ(decoded.gif->SavedImages[i].ImageDesc.Width, 660);
        const std::vector<PixelWord> picture = AnimationPicture(recorded.lcd, zoom);
        const std::vector<PixelWord> pixels = decoded.Pixels(i);
        EXPECT_EQ(pixels, picture) << "frame " << i;
        EXPECT_TRUE(std::count(pixels.begin(), pixels.end(), kBlackPixel) > 0)
            << "frame " << i;  // the panel's frame at least
    }
    // The last delay brings the total to within 10 ms of the stop time.
    EXPECT_LE(std::abs(startMs - 1400), 10);
}

TEST(LcdAnimationTest, WithTheKeyStripEachFrameIsTheLcdOverTheStrip) {
    const int zoom = 2;
    const ImageSize strip = AnimationStripSize(zoom);
    ASSERT_EQ(strip.width, AnimationPictureSize(zoom).width);
    const size_t stripPixels = size_t(strip.width) * size_t(strip.height);
    // A strip with a colour of the cube (a red key) and one between its levels (grey 0x70,
    // nearest level 0x66), on white.
    auto keys = std::make_shared<std::vector<PixelWord>>(stripPixels, kWhitePixel);
    // The first 40 strip pixels are red and the next 40 are grey, which the encoder is expected to
    // turn into 0x666666.
    std::fill_n(keys->begin(), 40, PixelWord(0x0000FF));
    std::fill_n(keys->begin() + 40, 40, PixelWord(0x707070));
    const LcdAnimation::StripPicture first = keys;
    const LcdAnimation::StripPicture second =
        std::make_shared<std::vector<PixelWord>>(stripPixels, PixelWord(0xFF0000));
    const zr480::LcdFrame screen = FrameWith(2, 0x3C);

    LcdAnimation animation(true);
    // A frame without a strip is shown over a white strip.
    EXPECT_TRUE(animation.Add(screen, 0, nullptr));
    // A new strip alone starts a frame; the same strip at 60 is merged into it.
    EXPECT_TRUE(animation.Add(screen, 30, first));  // a key pressed, the LCD unchanged
    EXPECT_TRUE(animation.Add(screen, 60, first));  // nothing changed: merged
    EXPECT_TRUE(animation.Add(screen, 90, second));
    animation.Stop(200);
    ASSERT_EQ(animation.Frames().size(), 3u);

    const Result<std::vector<uint8_t>> gif = EncodeLcdAnimation(animation, zoom);
    ASSERT_TRUE(gif) << gif.Message();
    const DecodedGif decoded(*gif);
    ASSERT_NE(decoded.gif, nullptr) << decoded.code;
    ASSERT_EQ(decoded.gif->ImageCount, 3);
    EXPECT_EQ(decoded.gif->SWidth, strip.width);
    EXPECT_EQ(decoded.gif->SHeight, AnimationPictureSize(zoom).height + strip.height);

    const std::vector<PixelWord> lcd = AnimationPicture(screen, zoom);
    std::vector<PixelWord> expectedFirst(*keys);
    std::fill_n(expectedFirst.begin() + 40, 40, PixelWord(0x666666));
    const std::vector<std::vector<PixelWord>> strips = {
        std::vector<PixelWord>(stripPixels, kWhitePixel), expectedFirst, *second};
    for (int i = 0; i < 3; ++i) {
        const std::vector<PixelWord> pixels = decoded.Pixels(i);
        ASSERT_EQ(pixels.size(), lcd.size() + stripPixels);
        // Each decoded frame holds the LCD picture's rows first, then the strip's rows below them.
        EXPECT_TRUE(std::equal(lcd.begin(), lcd.end(), pixels.begin())) << "frame " << i;
        EXPECT_TRUE(std::equal(strips[size_t(i)].begin(), strips[size_t(i)].end(),
                               pixels.begin() + ptrdiff_t(lcd.size())))
            << "frame " << i;
    }
}

TEST(LcdAnimationTest, StopsTakingFramesAtTenMinutesOrTwentyThousandFrames) {
    LcdAnimation byTime;
    EXPECT_TRUE(byTime.Add(FrameWith(0, 1), 0));
    // A frame at exactly kMaxMs is still taken; one millisecond later is refused, even for an
    // unchanged picture.
    EXPECT_TRUE(byTime.Add(FrameWith(0, 2), LcdAnimation::kMaxMs));
    EXPECT_FALSE(byTime.Add(FrameWith(0, 3), LcdAnimation::kMaxMs + 1));
    EXPECT_FALSE(byTime.Add(FrameWith(0, 2), LcdAnimation::kMaxMs + 1));  // unchanged too
    byTime.Stop(LcdAnimation::kMaxMs + 40);
    // EndMs stays at kMaxMs, although Stop was given a later time.
    EXPECT_EQ(byTime.EndMs(), LcdAnimation::kMaxMs);
    EXPECT_EQ(byTime.Frames().size(), 2u);

    LcdAnimation byCount;
    for (size_t i = 0; i < LcdAnimation::kMaxFrames; ++i)
        ASSERT_TRUE(byCount.Add(FrameWith(0, uint8_t(i % 2 + 1)), int64_t(i)));
    // The next frame is refused once the count is reached, although its time is far below kMaxMs.
    EXPECT_FALSE(byCount.Add(FrameWith(0, 7), 30'000));
    EXPECT_EQ(byCount.Frames().size(), LcdAnimation::kMaxFrames);

    // An animation with no frames cannot be encoded.
    EXPECT_FALSE(EncodeLcdAnimation(LcdAnimation(), 1));
}

}  // namespace
}  // namespace pebblecast::capture

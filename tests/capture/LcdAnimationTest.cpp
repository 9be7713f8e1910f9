// The LCD animation: unchanged frames merged, the limits of a recording, and the GIF decoded
// back with giflib: its frame count, delays within 10 ms of the recorded times, pictures equal
// to the LCD pictures, looping.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "capture/LcdAnimation.h"

namespace pebblecast::capture {
namespace {

zr480::LcdFrame FrameWith(int page, uint8_t bits) {
    zr480::LcdFrame frame;
    if (page >= 0) frame.pages[size_t(page)].fill(bits);
    return frame;
}

struct ByteReader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<ByteReader*>(gif->UserData);
    const int available = int(std::min(size_t(length), reader->bytes->size() - reader->at));
    std::memcpy(out, reader->bytes->data() + reader->at, size_t(available));
    reader->at += size_t(available);
    return available;
}

TEST(LcdAnimationTest, DecodesToTheRecordedFramesAndTimes) {
    const zr480::LcdFrame blank = FrameWith(-1, 0), top = FrameWith(0, 0xFF),
                          middle = FrameWith(1, 0x0F);
    LcdAnimation animation;
    EXPECT_TRUE(animation.Add(blank, 0));
    EXPECT_TRUE(animation.Add(blank, 40));  // unchanged: merged
    EXPECT_TRUE(animation.Add(top, 83));
    EXPECT_TRUE(animation.Add(top, 120));
    EXPECT_TRUE(animation.Add(middle, 247));
    EXPECT_TRUE(animation.Add(blank, 1333));
    animation.Stop(1400);
    ASSERT_EQ(animation.Frames().size(), 4u);
    EXPECT_EQ(AnimationDelays(animation), (std::vector<int>{8, 17, 108, 7}));

    const int zoom = 3;
    const Result<std::vector<uint8_t>> gif = EncodeLcdAnimation(animation, zoom);
    ASSERT_TRUE(gif) << gif.Message();
    ByteReader reader{&*gif};
    int code = 0;
    GifFileType* decoded = DGifOpen(&reader, ReadBytes, &code);
    ASSERT_NE(decoded, nullptr) << code;
    ASSERT_EQ(DGifSlurp(decoded), GIF_OK);
    ASSERT_EQ(decoded->ImageCount, 4);
    EXPECT_EQ(decoded->SWidth, 660);
    EXPECT_EQ(decoded->SHeight, 228);
    const SavedImage& first = decoded->SavedImages[0];
    bool loops = false;
    for (int e = 0; e < first.ExtensionBlockCount; ++e)
        loops |= first.ExtensionBlocks[e].ByteCount == 11 &&
                 std::memcmp(first.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0;
    EXPECT_TRUE(loops);

    int64_t startMs = 0;
    for (int i = 0; i < decoded->ImageCount; ++i) {
        const LcdAnimation::Frame& recorded = animation.Frames()[size_t(i)];
        EXPECT_LE(std::abs(startMs - recorded.ms), 10) << "frame " << i;
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(decoded, i, &control), GIF_OK);
        startMs += control.DelayTime * 10;

        const SavedImage& image = decoded->SavedImages[i];
        ASSERT_EQ(image.ImageDesc.Width, 660);
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : decoded->SColorMap;
        const std::vector<PixelWord> picture = AnimationPicture(recorded.lcd, zoom);
        size_t differing = 0, dark = 0;
        for (size_t p = 0; p < picture.size(); ++p) {
            const GifColorType colour = map->Colors[image.RasterBits[p]];
            const PixelWord decodedPixel =
                PixelWord(colour.Red) | PixelWord(colour.Green) << 8 | PixelWord(colour.Blue) << 16;
            differing += decodedPixel != picture[p];
            dark += colour.Red == 0;
        }
        EXPECT_EQ(differing, 0u) << "frame " << i;
        EXPECT_GT(dark, 0u) << "frame " << i;  // the panel's frame at least
    }
    EXPECT_LE(std::abs(startMs - 1400), 10);
    DGifCloseFile(decoded, &code);
}

TEST(LcdAnimationTest, StopsTakingFramesAtTenMinutesOrTwentyThousandFrames) {
    LcdAnimation byTime;
    EXPECT_TRUE(byTime.Add(FrameWith(0, 1), 0));
    EXPECT_TRUE(byTime.Add(FrameWith(0, 2), LcdAnimation::kMaxMs));
    EXPECT_FALSE(byTime.Add(FrameWith(0, 3), LcdAnimation::kMaxMs + 1));
    EXPECT_FALSE(byTime.Add(FrameWith(0, 2), LcdAnimation::kMaxMs + 1));  // unchanged too
    byTime.Stop(LcdAnimation::kMaxMs + 40);
    EXPECT_EQ(byTime.EndMs(), LcdAnimation::kMaxMs);
    EXPECT_EQ(byTime.Frames().size(), 2u);

    LcdAnimation byCount;
    for (size_t i = 0; i < LcdAnimation::kMaxFrames; ++i)
        ASSERT_TRUE(byCount.Add(FrameWith(0, uint8_t(i % 2 + 1)), int64_t(i)));
    EXPECT_FALSE(byCount.Add(FrameWith(0, 7), 30'000));
    EXPECT_EQ(byCount.Frames().size(), LcdAnimation::kMaxFrames);

    EXPECT_FALSE(EncodeLcdAnimation(LcdAnimation(), 1));
}

}  // namespace
}  // namespace pebblecast::capture

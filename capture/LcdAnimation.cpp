/*
 * Records the LCD and writes the recording as an animated GIF. Add keeps a frame only when the LCD
 * or the strip pointer changed, and Stop fixes when the last frame ends. Encoding turns frame
 * times into delays in hundredths of a second, then draws each frame: the LCD through LcdRaster at
 * base size, magnified by TwoPassScaler with a box filter, with the strip appended below. PutFrame
 * maps each pixel to a palette index. giflib writes through AppendBytes into a byte vector. A
 * black-and-white palette is used without the strip, a 6 x 6 x 6 cube with it.
 */
#include "capture/LcdAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

#include "capture/TwoPassScaler.h"
#include "core/UserText.h"
#include "display/LcdRaster.h"

namespace pebblecast::capture {

namespace {

constexpr LcdSize kBase = kFaceBaseSize;
// The strip's height at zoom 1: a key picture about a sixth of the LCD's width.
constexpr int kStripBaseHeight = 27;
// Levels of each channel in the colour cube of a recording with the strip.
constexpr int kCubeLevels = 6;
// 216 colours; the palette has 256 entries, and Palette fills the rest with black.
constexpr int kCubeColours = kCubeLevels * kCubeLevels * kCubeLevels;
constexpr int kCubePaletteSize = 256;  // GIF palettes hold a power of two

// giflib's output callback: UserData is the vector EncodeLcdAnimation hands to EGifOpen, and
// returning `length` reports every byte as written.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// Frees the colour map on every return of EncodeLcdAnimation, failures included.
struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Loops for ever: the application extension browsers and viewers read.
bool PutLoopForever(GifFileType* gif) {
    static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block 1 followed by a 16-bit little-endian loop count of 0, which viewers read as
    // endless.
    static const GifByteType kLoop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kName, kName) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Level 0 to 5 spread evenly over a byte: 0, 51, 102, 153, 204, 255; level 3 gives 3 * 255 / 5 =
// 153.
GifByteType CubeLevelByte(int level) {
    return GifByteType(level * 255 / (kCubeLevels - 1));
}

// The cube's nearest colour: each channel rounded to one of six levels 0, 51, ..., 255.
GifPixelType CubeIndex(PixelWord pixel) {
    // Rounds to the nearest level: byte 25 gives (125 + 127) / 255 = 0, byte 26 gives 257 / 255 =
    // 1, byte 128 gives 767 / 255 = 3. Red is the most significant digit, so black is index 0 and
    // white is 215.
    const auto level = [](unsigned byte) { return (byte * (kCubeLevels - 1) + 127) / 255; };
    return GifPixelType(level(pixel & 0xFF) * kCubeLevels * kCubeLevels +
                        level(pixel >> 8 & 0xFF) * kCubeLevels + level(pixel >> 16 & 0xFF));
}

std::vector<GifColorType> Palette(bool colour) {
    if (!colour) return {{0, 0, 0}, {255, 255, 255}};
    std::vector<GifColorType> palette(kCubePaletteSize, GifColorType{0, 0, 0});
    // Same red, green, blue digit order as CubeIndex, so entry i holds the colour of index i.
    for (int i = 0; i < kCubeColours; ++i)
        palette[size_t(i)] = {CubeLevelByte(i / (kCubeLevels * kCubeLevels)),
                              CubeLevelByte(i / kCubeLevels % kCubeLevels),
                              CubeLevelByte(i % kCubeLevels)};
    return palette;
}

// Each frame covers the whole screen at 0, 0 with no local colour map, so the global palette
// applies. `line` is one row of indices, sized once by the caller and reused on every row.
bool PutFrame(GifFileType* gif, std::span<const PixelWord> pixels, ImageSize size, int delay,
              bool colour, std::vector<GifPixelType>& line) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, size.width, size.height, false, nullptr) != GIF_OK)
        return false;
    for (int y = 0; y < size.height; ++y) {
        const PixelWord* row = &pixels[size_t(y) * size_t(size.width)];
        // Without the strip, palette index 0 is black, 1 white; the resampler gives nothing
        // else.
        for (int x = 0; x < size.width; ++x)
            line[size_t(x)] = colour ? CubeIndex(row[x]) : RedByte(row[x]) >= 0x80 ? 1 : 0;
        if (EGifPutLine(gif, line.data(), size.width) != GIF_OK) return false;
    }
    return true;
}

}  // namespace

bool LcdAnimation::Add(const zr480::LcdFrame& frame, int64_t ms, const StripPicture& strip) {
    // Past ten minutes the recording ends even on a screen that no longer changes.
    if (ms > kMaxMs) return false;
    // An unchanged frame returns true before the frame limit is checked, so a full recording ends
    // only on a change. Strips are compared by pointer.
    if (!m_frames.empty() && m_frames.back().lcd == frame && m_frames.back().strip == strip)
        return true;
    if (m_frames.size() >= kMaxFrames) return false;
    m_frames.push_back({frame, ms, strip});
    return true;
}

void LcdAnimation::Stop(int64_t ms) {
    // Clamped to ten minutes, but never before the last frame's time: last frame at 5000 and
    // Stop(4990) gives 5000, and its delay then takes the one-hundredth minimum.
    m_endMs = std::min(ms, kMaxMs);
    if (!m_frames.empty()) m_endMs = std::max(m_endMs, m_frames.back().ms);
}

std::vector<int> AnimationDelays(const LcdAnimation& animation) {
    const auto& frames = animation.Frames();
    // Rounds to the nearest hundredth. Frames at 0, 14 and 29 ms start at 0, 1 and 3, which gives
    // delays of 1 and 2.
    const auto hundredths = [](int64_t ms) { return (ms + 5) / 10; };
    std::vector<int> delays;
    delays.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // The last frame runs until EndMs. That value stays 0 until Stop is called, so the last
        // frame's delay is then the one-hundredth minimum.
        const int64_t end = i + 1 < frames.size() ? frames[i + 1].ms : animation.EndMs();
        delays.push_back(int(std::max<int64_t>(1, hundredths(end) - hundredths(frames[i].ms))));
    }
    return delays;
}

ImageSize AnimationPictureSize(int zoom) {
    return {kBase.width * zoom, kBase.height * zoom};
}

// Turns the cube index back into a pixel word, red in the low byte: 0x00808080 rounds to level 3
// in each channel and becomes 0x00999999.
PixelWord AnimationColour(PixelWord pixel) {
    const int index = CubeIndex(pixel);
    return PixelWord(CubeLevelByte(index / (kCubeLevels * kCubeLevels))) |
           PixelWord(CubeLevelByte(index / kCubeLevels % kCubeLevels)) << 8 |
           PixelWord(CubeLevelByte(index % kCubeLevels)) << 16;
}

ImageSize AnimationStripSize(int zoom) {
    return {kBase.width * zoom, kStripBaseHeight * zoom};
}

ImageSize AnimationFrameSize(const LcdAnimation& animation, int zoom) {
    ImageSize size = AnimationPictureSize(zoom);
    // The strip adds 27 rows per zoom step, so 54 at zoom 2.
    if (animation.WithStrip()) size.height += AnimationStripSize(zoom).height;
    return size;
}

std::vector<PixelWord> AnimationFramePicture(const LcdAnimation::Frame& frame, bool withStrip,
                                             int zoom) {
    std::vector<PixelWord> picture = AnimationPicture(frame.lcd, zoom);
    if (!withStrip) return picture;
    const ImageSize strip = AnimationStripSize(zoom);
    const size_t stripPixels = size_t(strip.width) * size_t(strip.height);
    // A strip is used only when its size matches this zoom; a null or other-sized strip becomes
    // white rows. Either way the frame has AnimationFrameSize pixels.
    if (frame.strip && frame.strip->size() == stripPixels)
        picture.insert(picture.end(), frame.strip->begin(), frame.strip->end());
    else
        picture.resize(picture.size() + stripPixels, kWhitePixel);
    return picture;
}

std::vector<PixelWord> AnimationPicture(const zr480::LcdFrame& frame, int zoom) {
    LcdRaster raster(LcdSizeIndex::Face, 1, LcdLook{false, true});
    raster.Update(frame);
    std::vector<PixelWord> base(raster.Pixels().begin(), raster.Pixels().end());
    // Clears the top byte, leaving only the three colour bytes of the pixel-word layout.
    for (PixelWord& pixel : base) pixel &= 0x00FFFFFF;
    const ImageSize size = AnimationPictureSize(zoom);
    std::vector<PixelWord> out(size_t(size.width) * size_t(size.height));
    // The scaler thresholds the red byte, so the result holds only black and white words.
    TwoPassScaler<BoxFilter>().Scale(base, kBase.width, kBase.height, out, size.width, size.height);
    return out;
}

Result<std::vector<uint8_t>> EncodeLcdAnimation(const LcdAnimation& animation, int zoom) {
    // Fails before giflib is opened, so nothing needs closing.
    if (animation.Frames().empty())
        return Failure{PEBBLECAST_USER_TEXT("LcdAnimation", "l'animation n'a aucune image")};
    // Out-of-range zooms are pulled in: 8 becomes 5, 0 becomes 1.
    zoom = std::clamp(zoom, LcdAnimation::kMinZoom, LcdAnimation::kMaxZoom);
    const bool colour = animation.WithStrip();
    const ImageSize size = AnimationFrameSize(animation, zoom);
    std::vector<GifColorType> palette = Palette(colour);
    const std::unique_ptr<ColorMapObject, MapDeleter> map(
        GifMakeMapObject(int(palette.size()), palette.data()));
    int code = 0;
    std::vector<uint8_t> bytes;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &code);
    // A map that cannot be made still closes an opened file, so neither leaks.
    if (!map || !gif) {
        if (gif) EGifCloseFile(gif, &code);
        return Failure{PEBBLECAST_USER_TEXT("LcdAnimation", "mémoire insuffisante")};
    }
    // True asks for GIF89a, the version that has the graphics control and application extensions
    // written below.
    EGifSetGifVersion(gif, true);
    bool written = EGifPutScreenDesc(gif, size.width, size.height, map->BitsPerPixel, 0,
                                     map.get()) == GIF_OK &&
                   PutLoopForever(gif);
    const std::vector<int> delays = AnimationDelays(animation);
    std::vector<GifPixelType> line(size_t(size.width));
    // Stops at the first failure. Each frame's picture is built only when it is written, so one
    // frame's pixels are held at a time.
    for (size_t i = 0; written && i < delays.size(); ++i)
        written = PutFrame(gif, AnimationFramePicture(animation.Frames()[i], colour, zoom), size,
                           delays[i], colour, line);
    // The error is read before EGifCloseFile frees `gif`.
    if (!written) code = gif->Error;
    int closeCode = 0;
    // A failed close replaces the code only when nothing failed before, so the first error is the
    // one reported.
    if (EGifCloseFile(gif, &closeCode) != GIF_OK && written) {
        written = false;
        code = closeCode;
    }
    if (!written) {
        const char* text = GifErrorString(code);
        // GifErrorString can give null for a code it does not know; the number is then reported.
        return Failure{text ? text : "erreur GIF " + std::to_string(code)};
    }
    return bytes;
}

}  // namespace pebblecast::capture

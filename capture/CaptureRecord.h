#pragma once
// One screen capture of the LCD as the capture window keeps it.
#include <string>
#include <vector>

#include "capture/PixelWord.h"

namespace pebblecast::capture {

// Every capture is the LCD window's image at its native size.
inline constexpr int kCaptureWidth = 220;
inline constexpr int kCaptureHeight = 76;

// The image file formats a capture can be saved in; the numbers are the format codes.
enum class ImageFormat { Jpeg = 1, Gif = 2, Tiff = 3, Png = 4 };

struct CaptureRecord {
    int number = 0;       // 1 for the first capture of the program run
    std::string caption;  // "Écran<number>", then the name of the file it was last saved to
    std::vector<PixelWord> capturedPixels;  // capture size, never changed
    std::vector<PixelWord> displayPixels;   // display size, at the current zoom
    bool selected = false;
    bool saved = false;
    std::string savedPath;      // last file this capture was saved to; empty until then
    ImageFormat savedFormat{};  // meaningful once saved
};

}  // namespace pebblecast::capture

/*
 * Builds the inputs and readers the export tests compare against. A capture buffer comes from
 * ColouredCapture, and GIF files and Qt images are turned back into pixel words with red in the
 * low byte, green next and blue in bits 16-23, so both can be compared word for word with what was
 * exported. ScriptedPrompts stands in for the dialogs: each call takes the front of its own queue
 * and logs the question, folder or error it was given.
 */
#include "tests/capture/ExportTestSupport.h"

#include <gif_lib.h>

#include "capture/CaptureRecord.h"

namespace pebblecast::capture {

std::vector<PixelWord> ColouredCapture(int seed) {
    std::vector<PixelWord> pixels(std::size_t(kCaptureWidth) * kCaptureHeight, kBlackPixel);
    const PixelWord colours[] = {0x00C8D8B0, 0x00203040, 0x0090A0FF, 0x00FFFFFF};
    for (int y = 1; y < kCaptureHeight - 1; ++y)
        for (int x = 1; x < kCaptureWidth - 1; ++x)
            pixels[std::size_t(y) * kCaptureWidth + x] = colours[(x / 9 + y / 7 + seed) % 4];
    return pixels;
}

DecodedGif ReadGif(const QString& path) {
    DecodedGif result;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
    if (!gif) return result;
    // Only the first image is read; ok stays false if slurping fails, there is no image, or
    // neither a local nor a global palette exists.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1) {
        const SavedImage& image = gif->SavedImages[0];
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        result.size = {image.ImageDesc.Width, image.ImageDesc.Height};
        // Testing map in the loop condition leaves pixels empty when there is no palette.
        for (int i = 0; map && i < result.size.width * result.size.height; ++i) {
            const GifColorType& c = map->Colors[image.RasterBits[i]];
            result.pixels.push_back(PixelWord(c.Red) | PixelWord(c.Green) << 8 |
                                    PixelWord(c.Blue) << 16);
        }
        result.ok = map != nullptr;
    }
    // Reached whenever the open succeeded, whether or not decoding did.
    DGifCloseFile(gif, &error);
    return result;
}

std::vector<PixelWord> PixelsOf(const QImage& image) {
    std::vector<PixelWord> pixels;
    // Converting to RGB32 first gives pixel() the same QRgb layout for any source format; alpha is
    // dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            pixels.push_back(PixelWord(qRed(p)) | PixelWord(qGreen(p)) << 8 |
                             PixelWord(qBlue(p)) << 16);
        }
    return pixels;
}

std::optional<FileChoice> ScriptedPrompts::ChooseFile(const QString& folder, const QString& name) {
    openedIn.append(folder);
    initialName = name;
    // An empty queue answers as a cancelled dialog, but the folder and name are still recorded.
    if (files.empty()) return std::nullopt;
    auto choice = files.front();
    files.pop_front();
    return choice;
}

std::optional<FolderChoice> ScriptedPrompts::ChooseFolder(const QString& folder) {
    openedIn.append(folder);
    if (folders.empty()) return std::nullopt;
    auto choice = folders.front();
    folders.pop_front();
    return choice;
}

bool ScriptedPrompts::AskYesNo(const QString& question) {
    asked.append(question);
    // An empty queue answers no.
    const bool answer = !yesNo.empty() && yesNo.front();
    if (!yesNo.empty()) yesNo.pop_front();
    return answer;
}

ReplaceAnswer ScriptedPrompts::AskReplace(const QString& question) {
    asked.append(question);
    // An empty queue answers Cancel.
    if (replace.empty()) return ReplaceAnswer::Cancel;
    const ReplaceAnswer answer = replace.front();
    replace.pop_front();
    return answer;
}

void ScriptedPrompts::ShowError(const QString& text) {
    errors.append(text);
}

}  // namespace pebblecast::capture

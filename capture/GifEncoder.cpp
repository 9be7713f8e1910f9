/*
 * Encodes pixels into an in-memory GIF through giflib. Colours are first indexed exactly, with a
 * median-cut quantization as the fallback when there are more than 256. The palette is then padded
 * to a power of two, and one full-frame image is written row by row into a byte vector through a
 * write callback. The low 24 bits of a pixel word hold the colour, with red in the lowest byte;
 * the top byte is ignored.
 */
#include "capture/GifEncoder.h"

#include <gif_lib.h>

#include <memory>
#include <unordered_map>

#include "core/UserText.h"

namespace pebblecast::capture {

namespace {

constexpr int kMaxColours = 256;

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

GifColorType ColourOf(PixelWord pixel) {
    return {GifByteType(pixel & 0xFF), GifByteType(pixel >> 8 & 0xFF),
            GifByteType(pixel >> 16 & 0xFF)};
}

// A colour map holds a power of two of entries, at least two.
int MapSize(int colours) {
    // For 3 colours the loop goes 2, then 4; a single colour still gets 2 entries.
    int size = 2;
    while (size < colours) size *= 2;
    return size;
}

// The image as palette indices with its palette, or an empty palette when it has more than
// kMaxColours colours.
struct Indexed {
    std::vector<GifPixelType> indices;
    std::vector<GifColorType> palette;
};

Indexed IndexExactly(std::span<const PixelWord> pixels) {
    Indexed image;
    image.indices.reserve(pixels.size());
    std::unordered_map<PixelWord, GifPixelType> indexOf;
    for (PixelWord pixel : pixels) {
        // The key drops the top byte, so pixels that differ only there share an index. A new
        // colour gets the map's size before insertion as its index: 0, 1, 2 and so on.
        auto [entry, added] = indexOf.try_emplace(pixel & 0x00FFFFFF, GifPixelType(indexOf.size()));
        if (added) {
            // The 257th colour stops exact indexing. It would not fit an index byte, and the empty
            // result tells EncodeGif to quantize instead.
            if (indexOf.size() > kMaxColours) return {};
            image.palette.push_back(ColourOf(pixel));
        }
        image.indices.push_back(entry->second);
    }
    return image;
}

// Reduces a many-coloured image to kMaxColours colours with giflib's median cut.
Result<Indexed> Quantize(std::span<const PixelWord> pixels, ImageSize size) {
    // GifQuantizeBuffer takes the three channels as separate planes.
    std::vector<GifByteType> red(pixels.size()), green(pixels.size()), blue(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const GifColorType colour = ColourOf(pixels[i]);
        red[i] = colour.Red;
        green[i] = colour.Green;
        blue[i] = colour.Blue;
    }
    Indexed image;
    image.indices.resize(pixels.size());
    image.palette.resize(kMaxColours);
    // colours goes in as the largest palette allowed and comes back as the number giflib used, to
    // which the palette is shrunk.
    int colours = kMaxColours;
    if (GifQuantizeBuffer(unsigned(size.width), unsigned(size.height), &colours, red.data(),
                          green.data(), blue.data(), image.indices.data(),
                          image.palette.data()) != GIF_OK)
        return Failure{PEBBLECAST_USER_TEXT("GifEncoder", "la réduction des couleurs a échoué")};
    image.palette.resize(std::size_t(colours));
    return image;
}

// This is giflib's write callback. It appends to the vector that EGifOpen stored as UserData and
// reports every byte as written.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

std::string GifError(int code) {
    const char* text = GifErrorString(code);
    // When giflib has no text for a code, the number itself goes into the message.
    return text ? text : "erreur GIF " + std::to_string(code);
}

}  // namespace

Result<std::vector<uint8_t>> EncodeGif(std::span<const PixelWord> pixels, ImageSize size) {
    // GIF dimensions are 16-bit, and the pixels must fill width times height exactly, or the row
    // loop below would read past them.
    if (size.width <= 0 || size.height <= 0 || size.width > 0xFFFF || size.height > 0xFFFF ||
        pixels.size() != std::size_t(size.width) * std::size_t(size.height))
        return Failure{PEBBLECAST_USER_TEXT("GifEncoder", "taille d'image impossible en GIF")};
    Indexed image = IndexExactly(pixels);
    if (image.palette.empty()) {
        Result<Indexed> quantized = Quantize(pixels, size);
        if (!quantized) return Failure{quantized.Message()};
        image = std::move(*quantized);
    }

    // The padding entries are black and no index refers to them.
    image.palette.resize(std::size_t(MapSize(int(image.palette.size()))), GifColorType{0, 0, 0});
    const ColourMap map(GifMakeMapObject(int(image.palette.size()), image.palette.data()));
    int code = 0;
    std::vector<uint8_t> bytes;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &code);
    // If the map failed, the memory message is given; if only the open failed, giflib's code set
    // by EGifOpen is given.
    if (!map || !gif) {
        if (gif) EGifCloseFile(gif, &code);
        return Failure{map ? GifError(code)
                           : PEBBLECAST_USER_TEXT("GifEncoder", "mémoire insuffisante")};
    }
    // The map becomes the global colour table. The image then uses no local map and is not
    // interlaced.
    bool written = EGifPutScreenDesc(gif, size.width, size.height, map->BitsPerPixel, 0,
                                     map.get()) == GIF_OK &&
                   EGifPutImageDesc(gif, 0, 0, size.width, size.height, false, nullptr) == GIF_OK;
    // Row y starts at index y * width, and the loop stops at the first line that fails.
    for (int y = 0; written && y < size.height; ++y)
        written =
            EGifPutLine(gif, &image.indices[std::size_t(y) * size.width], size.width) == GIF_OK;
    if (!written) code = gif->Error;
    int closeCode = 0;
    // Closing writes the rest of the file, so its failure matters too. It replaces the code only
    // when everything before succeeded, so the first error is the one reported.
    if (EGifCloseFile(gif, &closeCode) != GIF_OK && written) {
        written = false;
        code = closeCode;
    }
    if (!written) return Failure{GifError(code)};
    return bytes;
}

}  // namespace pebblecast::capture

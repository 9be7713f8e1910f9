/*
 * Builds clipboard payloads as plain byte strings. The HTML document is assembled with eight-zero
 * placeholders, then FillOffset overwrites each with exactly eight digits, so the length and the
 * byte offsets already measured stay valid. The RTF and URL builders hex-encode bytes through
 * small digit tables.
 */
#include "capture/ClipboardDocuments.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pebblecast::capture {

namespace {

// Writes `value` as 8 digits over the eight zeros that follow `key` in `document`.
void FillOffset(std::string& document, std::string_view key, size_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08zu", value);
    // Exactly eight characters are replaced, so the document's length does not change.
    document.replace(document.find(key) + key.size(), 8, digits, 8);
}

}  // namespace

std::string HtmlClipboardDocument(std::string_view fragment) {
    std::string document =
        "Version:0.9\r\n"
        "StartHTML:00000000\r\n"
        "EndHTML:00000000\r\n"
        "StartFragment:00000000\r\n"
        "EndFragment:00000000\r\n"
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
        "<html><body>\r\n";
    // Offsets are byte positions from the document's start, header included.
    const size_t startHtml = document.find("<html>");
    const size_t startFragment = document.size();
    document += "<!--StartFragment -->\r\n";
    document += fragment;
    document += "\r\n";
    const size_t endFragment = document.size();
    document += "<!--EndFragment-->\r\n</body>\r\n</html>\r\n";
    FillOffset(document, "StartHTML:", startHtml);
    // Taken after the tail is appended; later fills keep this size unchanged.
    FillOffset(document, "EndHTML:", document.size());
    FillOffset(document, "StartFragment:", startFragment);
    FillOffset(document, "EndFragment:", endFragment);
    return document;
}

std::string RtfFontTextDocument(std::string_view text) {
    std::string document = "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 QuillonKeys;}}\\f0\\fs24 ";
    document += text;
    document += '}';
    return document;
}

std::string RtfPngPicture(std::string_view png) {
    static constexpr size_t kBytesPerLine = 64;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string picture = "{\\pict\\pngblip\r\n";
    // Two hex digits per byte, two for each line end, one for the brace: 130 bytes reserve 260 + 4
    // + 1 more.
    picture.reserve(picture.size() + png.size() * 2 + png.size() / kBytesPerLine * 2 + 1);
    for (size_t i = 0; i < png.size(); ++i) {
        const auto byte = uint8_t(png[i]);
        picture += kHex[byte >> 4];
        picture += kHex[byte & 0xF];
        // A line ends after every 64th byte, so 128 bytes give two line ends and 130 give two.
        if ((i + 1) % kBytesPerLine == 0) picture += "\r\n";
    }
    picture += '}';
    return picture;
}

std::string FileUrl(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolutePath) {
        const auto byte = uint8_t(c);
        if (std::isalnum(byte) || std::strchr("/-._~", c) != nullptr) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    return url;
}

std::string HtmlImage(std::string_view url) {
    std::string image = "<img src=\"";
    image += url;
    image += "\" alt=\"Border\" align=\"bottom\"/>";
    return image;
}

}  // namespace pebblecast::capture

#include "capture/DropFileList.h"

#include <cstdint>

#include "capture/LittleEndian.h"

namespace pebblecast::capture {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the UTF-8 sequence at `at` and moves past it; a malformed one gives U+FFFD and
// moves one byte on.
char32_t NextCodePoint(const std::string& text, size_t& at) {
    const auto byte = [&](size_t i) { return i < text.size() ? uint8_t(text[i]) : uint8_t(0); };
    const uint8_t lead = byte(at);
    int length = 1;
    char32_t value = lead;
    char32_t smallest = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else if (lead >= 0xE0) {
        length = lead < 0xF0 ? 3 : 0, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xC2) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0x80) {
        length = 0;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + size_t(i));
        if ((next & 0xC0) != 0x80) length = 0;
        value = value << 6 | (next & 0x3F);
    }
    const bool valid = length > 0 && value >= smallest && value <= 0x10FFFF &&
                       !(value >= 0xD800 && value <= 0xDFFF);
    at += valid ? size_t(length) : 1;
    return valid ? value : kReplacement;
}

void AppendUtf16(std::string& block, const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const char32_t code = NextCodePoint(text, at);
        if (code < 0x10000) {
            AppendLe16(block, uint16_t(code));
        } else {
            AppendLe16(block, uint16_t(0xD800 + ((code - 0x10000) >> 10)));
            AppendLe16(block, uint16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
}

}  // namespace

std::string DropFileListBlock(std::span<const std::string> paths) {
    std::string block;
    AppendLe32(block, uint32_t(kDropFileListHeaderSize));
    AppendLe32(block, 0);  // drop point x
    AppendLe32(block, 0);  // drop point y
    AppendLe32(block, 0);  // not dropped on a non-client area
    AppendLe32(block, 1);  // the paths are in wide characters
    for (const std::string& path : paths) {
        AppendUtf16(block, path);
        AppendLe16(block, 0);
    }
    AppendLe16(block, 0);
    return block;
}

}  // namespace pebblecast::capture

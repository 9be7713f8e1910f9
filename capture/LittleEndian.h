#pragma once
// Appends integers to a byte string least significant byte first, as the clipboard's binary
// blocks (bitmap headers, the dropped-file list) store them.
#include <cstdint>
#include <string>

namespace pebblecast::capture {

inline void AppendLe16(std::string& bytes, uint16_t value) {
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

inline void AppendLe32(std::string& bytes, uint32_t value) {
    AppendLe16(bytes, uint16_t(value & 0xFFFF));
    AppendLe16(bytes, uint16_t(value >> 16));
}

}  // namespace pebblecast::capture

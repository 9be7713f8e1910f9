#pragma once
// Small text helpers for the toolchain's output (the standard library of the build compiler
// has no std::format).
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pebblecast::zr480::tools {

// Upper-case hexadecimal digits of `value`, at least `digits` of them, without a prefix.
inline std::string HexDigits(uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    int count = 0;
    for (uint64_t rest = value; rest != 0; rest >>= 4) ++count;
    std::string out(size_t(std::max({count, digits, 1})), '0');
    for (auto digit = out.rbegin(); value != 0; ++digit, value >>= 4) *digit = kDigits[value & 0xF];
    return out;
}

// Lower-case hexadecimal digits of `bytes`, two a byte, without separators.
inline std::string LowerHexBytes(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

// "0x" followed by HexDigits.
inline std::string Hex(uint64_t value, int digits) {
    return "0x" + HexDigits(value, digits);
}

// `text` padded with spaces to at least `width` characters.
inline std::string PadRight(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

}  // namespace pebblecast::zr480::tools

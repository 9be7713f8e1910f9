#include "core/FirmwareImage.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace pebblecast::zr480 {

std::vector<uint16_t> DecodeFirmwareImage(std::span<const uint8_t> bytes) {
    std::vector<uint16_t> words(bytes.size() / 2);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return words;
}

Result<std::vector<uint16_t>> ReadFirmwareImage(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Failure{"cannot open " + path.string() + ": " + std::strerror(errno)};
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (file.bad()) return Failure{"cannot read " + path.string()};
    return DecodeFirmwareImage(bytes);
}

void ApplyImageFixUp(std::span<uint16_t> words) {
    for (size_t i = 12; i < 16 && i < words.size(); ++i) words[i] = 0;
}

}  // namespace pebblecast::zr480

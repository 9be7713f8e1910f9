/*
 * Turns an image file's bytes into program words, each pair taken low byte first, and clears words
 * 12-15 for the loader; ReadFirmwareImage turns a failed read into a message naming the file.
 */
#include "core/FirmwareImage.h"

#include "core/RegularFile.h"

namespace pebblecast::zr480 {

std::vector<uint16_t> DecodeFirmwareImage(std::span<const uint8_t> bytes) {
    // Integer halving drops a trailing odd byte, so 5 bytes give 2 words and the fifth byte is
    // never read.
    std::vector<uint16_t> words(bytes.size() / 2);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return words;
}

Result<std::vector<uint16_t>> ReadFirmwareImage(const std::filesystem::path& path) {
    const RegularFile file = ReadRegularFile(path, kMaxImageBytes);
    if (!file.Ok())
        return Failure{"cannot read image '" + path.string() + "': " + file.Reason(kMaxImageBytes)};
    return DecodeFirmwareImage(file.bytes);
}

void ApplyImageFixUp(std::span<uint16_t> words) {
    for (size_t i = 12; i < 16 && i < words.size(); ++i) words[i] = 0;
}

}  // namespace pebblecast::zr480

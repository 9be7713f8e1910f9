#pragma once
// The .sim firmware image: a flat array of little-endian 16-bit program words, no header.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pebblecast::zr480 {

struct FirmwareImage {
    std::vector<uint16_t> words;
    std::string error;  // empty when the file was read
    bool Ok() const { return error.empty(); }
};

// Reads an image file; a trailing odd byte is ignored. On failure `error` says why.
FirmwareImage ReadFirmwareImage(const std::filesystem::path& path);
// Decodes image bytes (the file's content).
std::vector<uint16_t> DecodeFirmwareImage(std::span<const uint8_t> bytes);
// The loader's fix-up: words 12-15 become 0 (only those the image has).
void ApplyImageFixUp(std::span<uint16_t> words);

}  // namespace pebblecast::zr480

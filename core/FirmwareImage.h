#pragma once
// The .sim firmware image: a flat array of little-endian 16-bit program words, no header.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/Result.h"

namespace pebblecast::zr480 {

// Reads an image file into its words; a trailing odd byte is ignored.
Result<std::vector<uint16_t>> ReadFirmwareImage(const std::filesystem::path& path);
// Decodes image bytes (the file's content).
std::vector<uint16_t> DecodeFirmwareImage(std::span<const uint8_t> bytes);
// The loader's fix-up: words 12-15 become 0 (only those the image has).
void ApplyImageFixUp(std::span<uint16_t> words);

}  // namespace pebblecast::zr480

#pragma once
// The .sim firmware image: a flat array of little-endian 16-bit program words, no header.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/Cpu.h"
#include "core/Result.h"

namespace pebblecast::zr480 {

// The largest image file: as many words as program memory holds, and a trailing odd byte.
inline constexpr size_t kMaxImageBytes = 2 * size_t(kProgramWords) + 1;

// Reads an image file into its words; a trailing odd byte is ignored. The file is read as
// ReadRegularFile reads it (core/RegularFile.h), with kMaxImageBytes as the cap; a failure
// names the file and says why, in English (the window words its own message).
Result<std::vector<uint16_t>> ReadFirmwareImage(const std::filesystem::path& path);
// Decodes image bytes (the file's content).
std::vector<uint16_t> DecodeFirmwareImage(std::span<const uint8_t> bytes);
// The loader's fix-up: words 12-15 become 0 (only those the image has).
void ApplyImageFixUp(std::span<uint16_t> words);

}  // namespace pebblecast::zr480

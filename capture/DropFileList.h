#pragma once
// The dropped-file list block file managers receive with a drag of files: a 20-byte header
// (the list's offset 20, a drop point of 0, 0, not in a non-client area, wide characters),
// then each full path in UTF-16 with its terminating zero, then one more zero character.
#include <span>
#include <string>

namespace pebblecast::capture {

inline constexpr size_t kDropFileListHeaderSize = 20;

// `paths` are UTF-8; bytes that are not valid UTF-8 become U+FFFD.
std::string DropFileListBlock(std::span<const std::string> paths);

}  // namespace pebblecast::capture

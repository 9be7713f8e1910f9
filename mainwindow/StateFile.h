#pragma once
// The state file on disk. It is written through a temporary file that replaces the old one
// only once complete, so that a crash or a full disk never leaves a half-written state file,
// and it is read only when it has exactly the size of a state file.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pebblecast {

// Writes `bytes` to `path`; returns what went wrong (French), empty on success.
QString WriteStateFile(const QString& path, const std::vector<uint8_t>& bytes);

// The file's bytes; nothing when it is missing (`error` stays empty), unreadable or of the
// wrong size (`error` says why, in French).
std::optional<std::vector<uint8_t>> ReadStateFile(const QString& path, QString& error);

}  // namespace pebblecast

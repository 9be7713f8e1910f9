#pragma once
// The state file on disk. It is written through a temporary file that replaces the old one
// only once complete, so that a crash or a full disk never leaves a half-written state file,
// and it is read only when it has exactly the size of a state file.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Result.h"

namespace pebblecast {

// Writes `bytes` to `path`; a failure says what went wrong.
Result<void> WriteStateFile(const QString& path, const std::vector<uint8_t>& bytes);

// Removes the temporary files a write to `path` left behind when the program was killed
// before it could finish ("current.QuillonState.XXXXXX" beside it). Only while no other copy
// of the program can be writing the state, that is at start-up.
void RemoveStaleStateTemporaries(const QString& path);

// The file's bytes; nothing when the file is missing. A file that cannot be read or has the
// wrong size is a failure that says why.
Result<std::optional<std::vector<uint8_t>>> ReadStateFile(const QString& path);

}  // namespace pebblecast

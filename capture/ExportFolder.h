#pragma once
// The folder "Pebblecast" inside the temporary folder, which holds the PNG files that copied
// and dragged pictures point at: receivers read them after the copy or the drop, so they stay
// there, and files older than a day are removed when the program starts.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace pebblecast::capture {

inline constexpr std::chrono::hours kExportFileLifetime{24};

std::filesystem::path ExportFolderPath(const std::filesystem::path& temporaryFolder);

// Creates the folder, readable by this user only, when it is missing. False when it cannot
// be created or belongs to another user (whose files must not be replaced).
bool PrepareExportFolder(const std::filesystem::path& folder);

// Writes `bytes` to `folder`/`name`, replacing an existing file in one step so that a reader
// never sees half a file. False when the file could not be written.
bool WriteExportFile(const std::filesystem::path& folder, const std::string& name,
                     std::string_view bytes);

// Removes the regular files of the folder last written more than kExportFileLifetime before
// `now`; returns how many went. A missing folder or another user's folder is left alone.
int RemoveStaleExportFiles(const std::filesystem::path& folder,
                           std::filesystem::file_time_type now);

}  // namespace pebblecast::capture

#pragma once
// The folder that holds the PNG files copied and dragged pictures point at: receivers read them
// after the copy or the drop, so they stay there, and files older than a day are removed when
// the program starts. It is "Pebblecast" in the temporary folder when that is a private folder
// of this user; the temporary folder is shared with every local user, so one planted there by
// someone else (a link to the user's documents, a folder anyone can write to) is refused and a
// private per-user folder is used instead.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace pebblecast::capture {

inline constexpr std::chrono::hours kExportFileLifetime{24};

std::filesystem::path ExportFolderPath(const std::filesystem::path& temporaryFolder);

// Why a folder may not hold export files.
enum class FolderProblem {
    None,          // a real folder of this user with mode 0700
    Missing,       // nothing there, or it could not be created
    NotAFolder,    // a file or anything else that is not a folder
    Link,          // a symbolic link, whatever it points at
    ForeignOwner,  // another user's
    WrongMode,     // others (or the group) may use it, or it has special mode bits
};

// Looks at `folder` itself, never at what a link points at.
FolderProblem CheckPrivateFolder(const std::filesystem::path& folder);
// Creates `folder` with mode 0700 when it is missing, then checks it.
FolderProblem PreparePrivateFolder(const std::filesystem::path& folder);

struct ExportFolderChoice {
    std::filesystem::path folder;  // empty when no private folder could be made
    FolderProblem sharedProblem = FolderProblem::None;  // why the shared folder was refused
};

// The folder for the export files: ExportFolderPath(`temporaryFolder`) when it is, or can be
// made, a private folder. Otherwise ExportFolderPath(`runtimeFolder`) when `runtimeFolder` (the
// user's runtime folder) is given and private, else `uniqueFolder`: a folder of a unique name
// in the temporary folder, made the first time it is needed and kept in `uniqueFolder` for the
// next exports.
ExportFolderChoice ChooseExportFolder(const std::filesystem::path& temporaryFolder,
                                      const std::filesystem::path& runtimeFolder,
                                      std::filesystem::path& uniqueFolder);

// Writes `bytes` to `folder`/`name`, replacing an existing file in one step so that a reader
// never sees half a file. False when the file could not be written (or `folder` is empty).
bool WriteExportFile(const std::filesystem::path& folder, const std::string& name,
                     std::string_view bytes);

// Removes the regular files of the folder last written more than kExportFileLifetime before
// `now`; returns how many went. A folder that is not private (CheckPrivateFolder) is left alone.
int RemoveStaleExportFiles(const std::filesystem::path& folder,
                           std::filesystem::file_time_type now);

}  // namespace pebblecast::capture

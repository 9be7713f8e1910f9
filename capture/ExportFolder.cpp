#include "capture/ExportFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace pebblecast::capture {

namespace fs = std::filesystem;

namespace {

// A real folder (not a link to one) owned by this user.
bool IsOwnFolder(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

}  // namespace

fs::path ExportFolderPath(const fs::path& temporaryFolder) {
    return temporaryFolder / "Pebblecast";
}

bool PrepareExportFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsOwnFolder(folder);
}

bool WriteExportFile(const fs::path& folder, const std::string& name, std::string_view bytes) {
    // A fresh file of a unique name, then renamed over the target: a link planted under the
    // target's name is replaced, never followed.
    std::string partial = (folder / ("." + name + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(partial.data());
    if (descriptor < 0) return false;
    const bool written = WriteAll(descriptor, bytes) && ::fchmod(descriptor, 0644) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed && std::rename(partial.c_str(), (folder / name).c_str()) == 0)
        return true;
    std::remove(partial.c_str());
    return false;
}

int RemoveStaleExportFiles(const fs::path& folder, fs::file_time_type now) {
    if (!IsOwnFolder(folder)) return 0;
    int removed = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) continue;
        const fs::file_time_type written = entry.last_write_time(entryError);
        if (entryError || now - written <= kExportFileLifetime) continue;
        if (fs::remove(entry.path(), entryError)) ++removed;
    }
    return removed;
}

}  // namespace pebblecast::capture

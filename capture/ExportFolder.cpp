#include "capture/ExportFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace pebblecast::capture {

namespace fs = std::filesystem;

namespace {

// Makes a folder of a unique name, private to this user, in `parent`; empty when it cannot.
fs::path MakeUniqueFolder(const fs::path& parent) {
    std::string name = (parent / "Pebblecast-XXXXXX").string();
    if (!::mkdtemp(name.data())) return {};
    // mkdtemp asks for 0700, but the umask may have taken more away.
    if (::chmod(name.c_str(), 0700) != 0 || CheckPrivateFolder(name) != FolderProblem::None)
        return {};
    return name;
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

FolderProblem CheckPrivateFolder(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return FolderProblem::Missing;
    if (S_ISLNK(info.st_mode)) return FolderProblem::Link;
    if (!S_ISDIR(info.st_mode)) return FolderProblem::NotAFolder;
    if (info.st_uid != ::geteuid()) return FolderProblem::ForeignOwner;
    if ((info.st_mode & 07777) != 0700) return FolderProblem::WrongMode;
    return FolderProblem::None;
}

FolderProblem PreparePrivateFolder(const fs::path& folder) {
    // Only a folder made here is given its mode: an existing one is taken as it is, or refused.
    if (::mkdir(folder.c_str(), 0700) == 0) ::chmod(folder.c_str(), 0700);
    return CheckPrivateFolder(folder);
}

ExportFolderChoice ChooseExportFolder(const fs::path& temporaryFolder,
                                      const fs::path& runtimeFolder, fs::path& uniqueFolder) {
    ExportFolderChoice choice;
    const fs::path shared = ExportFolderPath(temporaryFolder);
    choice.sharedProblem = PreparePrivateFolder(shared);
    if (choice.sharedProblem == FolderProblem::None) {
        choice.folder = shared;
        return choice;
    }
    if (!runtimeFolder.empty() &&
        PreparePrivateFolder(ExportFolderPath(runtimeFolder)) == FolderProblem::None) {
        choice.folder = ExportFolderPath(runtimeFolder);
        return choice;
    }
    if (uniqueFolder.empty() || CheckPrivateFolder(uniqueFolder) != FolderProblem::None)
        uniqueFolder = MakeUniqueFolder(temporaryFolder);
    choice.folder = uniqueFolder;
    return choice;
}

bool WriteExportFile(const fs::path& folder, const std::string& name, std::string_view bytes) {
    if (folder.empty()) return false;  // never the current folder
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
    if (CheckPrivateFolder(folder) != FolderProblem::None) return 0;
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

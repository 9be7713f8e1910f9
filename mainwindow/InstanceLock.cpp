#include "mainwindow/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pebblecast {

namespace {

// A file removed by the copy that held it may still be open in a copy that started just
// then: a lock on it would keep nobody out, so the lock counts only while the file is still
// the one at `path`. A few tries settle any such race.
constexpr int kTakeTries = 5;

bool SameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

Failure Reason(const std::string& path) {
    return Failure{path + " : " + std::strerror(errno)};
}

}  // namespace

std::string InstanceLockFolder(const std::string& fallback) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime && *runtime == '/' && lstat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return runtime;
    return fallback;
}

Result<bool> InstanceLock::Take(const std::string& path) {
    Release();
    for (int attempt = 0; attempt < kTakeTries; ++attempt) {
        // Never through a link: the folder is private, so a link there is not ours to follow.
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return Reason(path);
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            if (error == EWOULDBLOCK) return false;
            errno = error;
            return Reason(path);
        }
        if (SameFile(fd, path)) {
            m_fd = fd;
            m_path = path;
            return true;
        }
        close(fd);
    }
    return Failure{path + " : " + std::strerror(EAGAIN)};
}

void InstanceLock::Release() {
    if (m_fd < 0) return;
    // Removed while still locked, so that no copy can lock the old file and believe it holds
    // the lock.
    unlink(m_path.c_str());
    close(m_fd);
    m_fd = -1;
    m_path.clear();
}

}  // namespace pebblecast

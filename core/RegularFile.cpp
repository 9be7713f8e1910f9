#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pebblecast::zr480 {

namespace {

RegularFile Refused(FileProblem problem, int error = 0, uint64_t size = 0) {
    return {{}, problem, error, size};
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::string RegularFile::Reason(size_t maxBytes) const {
    switch (problem) {
        case FileProblem::None: return {};
        case FileProblem::Missing:
        case FileProblem::Unreadable: return std::strerror(error);
        case FileProblem::NotRegular: return "is not a regular file";
        case FileProblem::TooLarge:
            return "is " + std::to_string(size) + " bytes (at most " + std::to_string(maxBytes) +
                   ")";
    }
    return {};
}

RegularFile ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    // Looked at before it is opened: opening a FIFO or a device can block or have effects.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Refused(errno == ENOENT ? FileProblem::Missing : FileProblem::Unreadable, errno);
    if (!S_ISREG(info.st_mode)) return Refused(FileProblem::NotRegular);
    // Opened without blocking and looked at again through the descriptor, in case the path
    // was replaced in between.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return Refused(FileProblem::Unreadable, errno);
    if (::fstat(file.Get(), &info) != 0) return Refused(FileProblem::Unreadable, errno);
    if (!S_ISREG(info.st_mode)) return Refused(FileProblem::NotRegular);
    if (uint64_t(info.st_size) > maxBytes)
        return Refused(FileProblem::TooLarge, 0, uint64_t(info.st_size));

    // Read up to one byte past the cap: a file that grows, or a file whose size the system
    // does not know in advance, is caught all the same.
    RegularFile result;
    result.bytes.resize(size_t(info.st_size) + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled > maxBytes) return Refused(FileProblem::TooLarge, 0, filled);
            result.bytes.resize(std::min(filled * 2 + 4096, maxBytes + 1));
        }
        const ssize_t got =
            ::read(file.Get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Refused(FileProblem::Unreadable, errno);
        if (got == 0) break;
        filled += size_t(got);
    }
    result.bytes.resize(filled);
    result.size = filled;
    return result;
}

}  // namespace pebblecast::zr480

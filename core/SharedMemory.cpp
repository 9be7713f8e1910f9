#include "core/SharedMemory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace pebblecast::zr480 {

namespace {

// Maps the first `size` bytes of `fd`; null when the segment is shorter or cannot be mapped.
uint8_t* MapAtLeast(int fd, size_t size) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size < off_t(size)) return nullptr;
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return data == MAP_FAILED ? nullptr : static_cast<uint8_t*>(data);
}

// Why the segment behind `fd` may not be used as this user's private block of `size` bytes;
// empty when it may.
std::string Refusal(int fd, size_t size) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::strerror(errno);
    if (info.st_uid != geteuid()) return "il appartient à un autre utilisateur";
    if ((info.st_mode & 07777) != 0600) return "ses droits ne sont pas 0600";
    if (info.st_size != off_t(size))
        return "il fait " + std::to_string(info.st_size) + " octets au lieu de " +
               std::to_string(size);
    return {};
}

std::string Reason(const std::string& what, const std::string& name) {
    return what + " '" + name + "': " + std::strerror(errno);
}

// Shows a segment left behind by a killed creator to `onStale`, then removes it. False when
// the segment is still in use by a live creator.
bool ClearStale(const std::string& name, size_t size,
                const std::function<void(std::span<uint8_t>)>& onStale) {
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    if (fd >= 0) {
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return false;
        }
        if (uint8_t* data = MapAtLeast(fd, size)) {
            if (onStale) onStale({data, size});
            munmap(data, size);
        }
        close(fd);
    }
    shm_unlink(name.c_str());
    return true;
}

}  // namespace

SharedMemory::~SharedMemory() {
    Release();
}

SharedMemory::SharedMemory(SharedMemory&& other) noexcept {
    *this = std::move(other);
}

SharedMemory& SharedMemory::operator=(SharedMemory&& other) noexcept {
    if (this != &other) {
        Release();
        m_name = std::move(other.m_name);
        m_fd = std::exchange(other.m_fd, -1);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_owner = std::exchange(other.m_owner, false);
    }
    return *this;
}

SharedMemory::OpenResult SharedMemory::Open(const std::string& name, size_t size) {
    Release();
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    if (fd < 0 && errno == ENOENT) return OpenResult::Missing;
    const std::string refusal = fd < 0 ? std::string() : Refusal(fd, size);
    uint8_t* data = fd < 0 || !refusal.empty() ? nullptr : MapAtLeast(fd, size);
    if (!data) {
        std::fprintf(stderr, "pebblecast : le bloc de test « %s » est ignoré : %s.\n", name.c_str(),
                     refusal.empty() ? std::strerror(errno) : refusal.c_str());
        if (fd >= 0) close(fd);
        return refusal.empty() ? OpenResult::Unmappable : OpenResult::Refused;
    }
    m_name = name;
    m_fd = fd;
    m_data = data;
    m_size = size;
    return OpenResult::Mapped;
}

Result<void> SharedMemory::Create(const std::string& name, size_t size,
                                  const std::function<void(std::span<uint8_t>)>& onStale) {
    Release();
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        if (!ClearStale(name, size, onStale))
            return Failure{"the shared memory '" + name + "' is in use by another driver"};
        fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    }
    if (fd < 0) return Failure{Reason("cannot create the shared memory", name)};
    m_name = name;
    m_fd = fd;
    m_owner = true;  // from here on Release removes it
    // The umask may have taken bits away from 0600: the program refuses any other mode.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fchmod(fd, 0600) != 0 ||
        ftruncate(fd, off_t(size)) != 0) {
        Failure failure{Reason("cannot set up the shared memory", name)};
        Release();
        return failure;
    }
    m_data = MapAtLeast(fd, size);
    if (!m_data) {
        Failure failure{Reason("cannot map the shared memory", name)};
        Release();
        return failure;
    }
    m_size = size;
    return {};
}

bool SharedMemory::StillWhole() const {
    struct stat info {};
    return m_data && fstat(m_fd, &info) == 0 && info.st_size >= off_t(m_size);
}

void SharedMemory::Release() {
    if (m_data) munmap(m_data, m_size);
    if (m_owner) shm_unlink(m_name.c_str());
    if (m_fd >= 0) close(m_fd);  // closing also frees the creator's lock
    m_data = nullptr;
    m_size = 0;
    m_fd = -1;
    m_owner = false;
    m_name.clear();
}

}  // namespace pebblecast::zr480

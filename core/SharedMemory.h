#pragma once
// A named POSIX shared-memory segment mapped into this process: the test channel between a
// test driver, which creates it, and the program, which only ever opens it. Its name is fixed
// and its folder shared by every local user, so the program maps only a segment that is this
// user's own, private and of the expected size.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/Result.h"

namespace pebblecast::zr480 {

class SharedMemory {
public:
    enum class OpenResult {
        Mapped = 0,      // the segment is mapped
        Missing = 1,     // there is no segment of that name
        Unmappable = 2,  // it exists but cannot be opened or mapped
        Refused = 3,     // it is not this user's, its mode is not 0600, or its size is wrong
    };

    SharedMemory() = default;
    ~SharedMemory();
    SharedMemory(SharedMemory&& other) noexcept;
    SharedMemory& operator=(SharedMemory&& other) noexcept;
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // Opens the existing segment `name` read-write and maps it; never creates one. Only a
    // segment owned by this user, of mode 0600 and exactly `size` bytes long is mapped: another
    // user could otherwise drive (or stop) the program through it. A segment refused or that
    // cannot be mapped is said in one line on stderr, since the program then runs as if there
    // were none.
    OpenResult Open(const std::string& name, size_t size);
    // False once the mapped segment has been cut shorter than its mapping (touching the missing
    // end would crash the process): its user must stop using Bytes().
    bool StillWhole() const;

    // Creates segment `name` of `size` zero bytes with mode 0600, mapped, and removes it again at
    // destruction. The creator holds a lock on it for its whole life, so a segment of that name
    // whose lock is free was left behind by a creator that was killed: `onStale` sees its first
    // `size` bytes (when it has that many), then it is replaced. A segment whose lock is held
    // belongs to a live creator and is left alone. A failure says why.
    Result<void> Create(const std::string& name, size_t size,
                        const std::function<void(std::span<uint8_t>)>& onStale = {});

    bool IsMapped() const { return m_data != nullptr; }
    std::span<uint8_t> Bytes() const { return {m_data, m_size}; }

private:
    void Release();

    std::string m_name;
    int m_fd = -1;
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    bool m_owner = false;
};

}  // namespace pebblecast::zr480

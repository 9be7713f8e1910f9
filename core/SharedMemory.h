#pragma once
// A named POSIX shared-memory segment mapped into this process: the test channel between a
// test driver, which creates it, and the program, which only ever opens it.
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
        Unmappable = 2,  // it exists but cannot be opened or mapped, or is too small
    };

    SharedMemory() = default;
    ~SharedMemory();
    SharedMemory(SharedMemory&& other) noexcept;
    SharedMemory& operator=(SharedMemory&& other) noexcept;
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // Opens the existing segment `name` read-write and maps its first `size` bytes; never
    // creates one. A segment shorter than `size` is refused: touching its missing end would
    // crash the process.
    OpenResult Open(const std::string& name, size_t size);

    // Creates segment `name` of `size` zero bytes, mapped, and removes it again at destruction.
    // The creator holds a lock on it for its whole life, so a segment of that name whose lock
    // is free was left behind by a creator that was killed: `onStale` sees its first `size`
    // bytes (when it has that many), then it is replaced. A segment whose lock is held belongs
    // to a live creator and is left alone. A failure says why.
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

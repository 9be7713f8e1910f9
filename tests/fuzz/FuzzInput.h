#pragma once
// Reads a fuzz input front to back: small numbers and key clicks first, the bulk of the bytes
// last. Past the end every read gives zero, so any input is a valid one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pebblecast::fuzz {

class FuzzInput {
public:
    explicit FuzzInput(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint8_t Byte() {
        if (m_bytes.empty()) return 0;
        const uint8_t byte = m_bytes.front();
        m_bytes = m_bytes.subspan(1);
        return byte;
    }
    // A number from 0 to `limit` - 1 (`limit` at most 256).
    int Below(int limit) { return Byte() % limit; }
    // A number from 0 to 65535.
    int Word() {
        const int low = Byte();
        return low | Byte() << 8;
    }
    // Up to `count` bytes.
    std::span<const uint8_t> Take(size_t count) {
        const std::span<const uint8_t> taken = m_bytes.first(std::min(count, m_bytes.size()));
        m_bytes = m_bytes.subspan(taken.size());
        return taken;
    }
    std::span<const uint8_t> Rest() { return Take(m_bytes.size()); }
    bool Empty() const { return m_bytes.empty(); }

private:
    std::span<const uint8_t> m_bytes;
};

}  // namespace pebblecast::fuzz

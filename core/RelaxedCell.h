#pragma once
// A storage cell that two threads may touch without a data race. The emulation thread owns
// every write's meaning; the user-interface thread only reads whole values (display frames,
// test channel) or writes single pins, so relaxed ordering is all that is needed. On the
// usual targets a relaxed load or store is a plain move, so the hot path pays nothing.
#include <atomic>

#include "core/Registers.h"

namespace pebblecast::zr480 {

template <typename T>
class RelaxedCell {
public:
    RelaxedCell() = default;
    RelaxedCell(const RelaxedCell&) = delete;
    RelaxedCell& operator=(const RelaxedCell&) = delete;

    ZR480_HOT T Get() const { return m_value.load(std::memory_order_relaxed); }
    ZR480_HOT void Set(T value) { m_value.store(value, std::memory_order_relaxed); }

private:
    std::atomic<T> m_value{0};
};

}  // namespace pebblecast::zr480

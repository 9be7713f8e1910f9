/*
 * Set raises a flag and wakes one waiter; Wait blocks until the flag is raised and lowers it, so
 * several Sets before a Wait count once.
 */
#include "core/AutoResetEvent.h"

namespace pebblecast::zr480 {

void AutoResetEvent::Set() {
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_cv.notify_one();
}

void AutoResetEvent::Wait() {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return m_signalled; });
    m_signalled = false;
}

void AutoResetEvent::Reset() {
    std::lock_guard lock(m_mutex);
    m_signalled = false;
}

}  // namespace pebblecast::zr480

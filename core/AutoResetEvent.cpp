#include "AutoResetEvent.h"

namespace zr480 {

void CAutoResetEvent::Set() {
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_cv.notify_one();
}

void CAutoResetEvent::Wait() {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return m_signalled; });
    m_signalled = false;
}

void CAutoResetEvent::Reset() {
    std::lock_guard lock(m_mutex);
    m_signalled = false;
}

}  // namespace zr480

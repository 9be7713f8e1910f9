#pragma once
// An auto-reset event: Set releases at most one Wait, then the event is unsignalled again.
#include <condition_variable>
#include <mutex>

namespace pebblecast::zr480 {

class AutoResetEvent {
public:
    void Set();
    void Wait();
    void Reset();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_signalled = false;
};

}  // namespace pebblecast::zr480

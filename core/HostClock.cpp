#include "HostClock.h"

#include <chrono>
#include <thread>

namespace zr480 {

int64_t CSteadyClock::NowNs() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void CSteadyClock::WaitMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A timed sleep of 1 µs lasts tens of microseconds on Linux; yielding gives the processor
// away just as well without stalling the emulation.
void CSteadyClock::Yield() {
    std::this_thread::yield();
}

}  // namespace zr480

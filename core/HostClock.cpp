#include "core/HostClock.h"

#include <chrono>
#include <thread>

namespace pebblecast::zr480 {

int64_t SteadyClock::NowNs() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::WaitMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A timed sleep of 1 µs lasts tens of microseconds on Linux; yielding gives the processor
// away just as well without stalling the emulation.
void SteadyClock::Yield() {
    std::this_thread::yield();
}

}  // namespace pebblecast::zr480

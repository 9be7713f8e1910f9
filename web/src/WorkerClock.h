#pragma once
// Host time for the emulation in the browser's worker. Two things differ from the desktop's
// steady clock:
// - A worker cannot block, so a wait of the emulation (the sleep tick's 20 ms, the pause
//   before the stop state) is only recorded here; the worker's loop then lets that much time
//   pass before it runs the machine again.
// - Browsers round their clock to 100 µs outside isolated pages, coarser than the 30 µs
//   peripheral gate, which would then open at most once per step and slow the timers threefold.
//   The peripheral gate reads the clock at a steady rate of CPU ticks, so between two steps
//   this clock spreads its readings over the step at the rate of readings of the last step,
//   never reaching the next step early and never going back.
// - Reading the browser's clock costs about a microsecond in a worker, as much as tens of
//   emulated instructions, and it changes only every 100 µs: the gate's readings ask it only
//   one time in kReadingsPerSourceRead and count as readings within the step in between.
#include <cstdint>
#include <functional>

#include "core/HostClock.h"

namespace pebblecast::web {

class WorkerClock final : public zr480::HostClock {
public:
    // `source`: monotonic host time in nanoseconds, in whatever steps the host gives it.
    explicit WorkerClock(std::function<int64_t()> source);

    // The clock the peripheral gate reads, spread between the source's steps.
    int64_t NowNs() const override;
    void WaitMs(int ms) override { m_pendingWaitMs += ms; }
    void Yield() override {}
    int64_t TickNs() const override { return 0; }
    int GatePollInterval() const override { return zr480::SteadyClock().GatePollInterval(); }

    // The source itself, for the worker's own timing: reading it does not count as a reading of
    // the gate, and the gate's next reading reads the source too (the worker may have been
    // away).
    int64_t HostNs() {
        m_readingsToSource = 0;
        return m_source();
    }
    // The waits recorded since the last call, in milliseconds.
    int TakePendingWaitMs();

private:
    // A step longer than this is the worker having been away, not the clock's resolution.
    static constexpr int64_t kLongestStepNs = 1'000'000;
    static constexpr int kReadingsPerSourceRead = 8;

    std::function<int64_t()> m_source;
    int m_pendingWaitMs = 0;
    // The spreading between steps; NowNs is const for the gate, so this state is mutable.
    mutable int64_t m_step = 0;          // source value of the current step
    mutable int64_t m_resolutionNs = 0;  // shortest step seen (0: none yet)
    mutable double m_nsPerReading = 0;   // from the last step read throughout
    mutable int64_t m_readingsInStep = 0;
    mutable int64_t m_last = 0;          // the last value returned
    mutable int m_readingsToSource = 0;  // readings before the gate reads the source again
};

}  // namespace pebblecast::web

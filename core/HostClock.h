#pragma once
// The emulator's view of host time. The machine owns one clock; the steady clock is the
// default, the virtual clock makes a run deterministic (tests, the headless runner).
#include <cstdint>

namespace pebblecast::zr480 {

class HostClock {
public:
    virtual ~HostClock() = default;
    // Monotonic host time in nanoseconds; never 0 once running.
    virtual int64_t NowNs() const = 0;
    // Blocks the emulation thread for `ms` milliseconds of host time.
    virtual void WaitMs(int ms) = 0;
    // The emulation thread's periodic yield of the processor.
    virtual void Yield() = 0;
    // Nanoseconds the clock advances with every CPU tick (0 for a real clock).
    virtual int64_t TickNs() const = 0;
    // Called once in every CPU tick, after the peripheral gate has read the clock, when
    // TickNs() is not 0.
    virtual void AdvanceTick() {}
    // How many CPU ticks may pass between two readings of the clock by the peripheral gate.
    // A real clock is read only every few ticks so that reading it stays cheap; a clock that
    // advances with the ticks is read on every tick.
    virtual int GatePollInterval() const = 0;
};

class SteadyClock final : public HostClock {
public:
    // Reading the clock costs tens of nanoseconds, as much as several emulated instructions:
    // the gate reads it every 128 ticks, about once a microsecond at full speed, which keeps
    // the 30 µs peripheral gate within a few percent.
    int64_t NowNs() const override;
    void WaitMs(int ms) override;
    void Yield() override;
    int64_t TickNs() const override { return 0; }
    int GatePollInterval() const override { return 128; }
};

class VirtualClock final : public HostClock {
public:
    static constexpr int64_t kStartNs = 1'000'000'000;
    explicit VirtualClock(int64_t tickNs = 1000) : m_tickNs(tickNs) {}

    int64_t NowNs() const override { return m_now; }
    void WaitMs(int ms) override { m_now += int64_t{ms} * 1'000'000; }
    void Yield() override { m_now += 1000; }
    int64_t TickNs() const override { return m_tickNs; }
    void AdvanceTick() override { m_now += m_tickNs; }
    int GatePollInterval() const override { return 1; }

    void AdvanceNs(int64_t ns) { m_now += ns; }

private:
    int64_t m_now = kStartNs;
    int64_t m_tickNs;
};

}  // namespace pebblecast::zr480

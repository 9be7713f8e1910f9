// The worker's clock: waits recorded, not slept, and readings spread between the coarse steps of
// a browser's clock so that the 30 µs peripheral gate opens as often as on the desktop.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Cpu.h"
#include "web/src/WorkerClock.h"

namespace pebblecast::web {
namespace {

// A browser's clock in steps of `stepNs` while the gate reads the worker's clock at a steady
// rate: time moves on by one step every `readingsPerStep` readings of the gate (Read), however
// rarely the worker's clock asks the source (sourceReads counts how often).
struct SteppedHost {
    int64_t stepNs;
    int readingsPerStep;
    int64_t readings = 0;
    int64_t sourceReads = 0;
    int64_t startNs = 5'000'000'000;

    int64_t Source() {
        ++sourceReads;
        return startNs + (readings / readingsPerStep) * stepNs;
    }
    int64_t Read(WorkerClock& clock) {
        const int64_t now = clock.NowNs();
        ++readings;
        return now;
    }
};

// How often the peripheral gate (Cpu::PeripheralGate) opens over `readings` readings.
int GateOpenings(SteppedHost& host, WorkerClock& clock, int readings) {
    int openings = 0;
    int64_t last = host.Read(clock);
    for (int i = 0; i < readings; ++i) {
        const int64_t now = host.Read(clock);
        if (now - last >= zr480::kPeripheralGateNs) {
            last = now;
            ++openings;
        }
    }
    return openings;
}

TEST(WorkerClockTest, SpreadsReadingsOverACoarseStepSoTheGateKeepsItsPace) {
    SteppedHost host{100'000, 40};
    WorkerClock clock([&host] { return host.Source(); });
    // 100 steps of 100 µs: 333 gate openings at 30 µs, where the bare clock would give 100.
    const int openings = GateOpenings(host, clock, 100 * 40);
    EXPECT_GE(openings, 300);
    EXPECT_LE(openings, 334);
    // The browser's clock is dear to read: most readings do without it.
    EXPECT_LE(host.sourceReads, 100 * 40 / 4);
}

TEST(WorkerClockTest, NeverGoesBackNorReachesTheNextStepEarly) {
    SteppedHost host{100'000, 10};
    WorkerClock clock([&host] { return host.Source(); });
    int64_t previous = 0;
    for (int i = 0; i < 200; ++i) {
        const int64_t stepBefore = host.startNs + (host.readings / 10) * 100'000;
        const int64_t now = host.Read(clock);
        EXPECT_GE(now, previous);
        EXPECT_LT(now, stepBefore + 100'000);
        previous = now;
    }
}

TEST(WorkerClockTest, TimeAwayFromTheClockDoesNotChangeItsPace) {
    SteppedHost host{100'000, 40};
    WorkerClock clock([&host] { return host.Source(); });
    GateOpenings(host, clock, 400);
    host.startNs += 20'000'000;  // the worker waited 20 ms, and reads the time when back
    EXPECT_EQ(clock.HostNs(), host.Source());
    const int64_t back = host.Read(clock);
    EXPECT_GE(back, host.startNs) << "the first reading after the wait sees it whole";
    EXPECT_GE(GateOpenings(host, clock, 400), 30);
}

TEST(WorkerClockTest, WaitsAreRecordedForTheWorkerNotSlept) {
    int64_t now = 1'000'000;
    WorkerClock clock([&now] { return now; });
    clock.WaitMs(20);
    clock.WaitMs(200);
    EXPECT_EQ(clock.HostNs(), 1'000'000);
    EXPECT_EQ(clock.TakePendingWaitMs(), 220);
    EXPECT_EQ(clock.TakePendingWaitMs(), 0);
}

}  // namespace
}  // namespace pebblecast::web

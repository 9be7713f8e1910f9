// The worker's clock: waits recorded, not slept, and readings spread between the coarse steps of
// a browser's clock so that the 30 µs peripheral gate opens as often as on the desktop.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Cpu.h"
#include "web/src/WorkerClock.h"

namespace pebblecast::web {
namespace {

// A host clock in steps of `stepNs` that moves on by one step every `readingsPerStep` readings,
// as a browser's clock does while the gate reads it at a steady rate.
struct SteppedSource {
    int64_t stepNs;
    int readingsPerStep;
    int64_t readings = 0;
    int64_t startNs = 5'000'000'000;

    int64_t Read() { return startNs + (readings++ / readingsPerStep) * stepNs; }
};

// How often the peripheral gate (Cpu::PeripheralGate) opens over `readings` readings.
int GateOpenings(WorkerClock& clock, int readings) {
    int openings = 0;
    int64_t last = clock.NowNs();
    for (int i = 0; i < readings; ++i) {
        const int64_t now = clock.NowNs();
        if (now - last >= zr480::kPeripheralGateNs) {
            last = now;
            ++openings;
        }
    }
    return openings;
}

TEST(WorkerClockTest, SpreadsReadingsOverACoarseStepSoTheGateKeepsItsPace) {
    SteppedSource source{100'000, 40};
    WorkerClock clock([&source] { return source.Read(); });
    // 100 steps of 100 µs: 333 gate openings at 30 µs, where the bare clock would give 100.
    const int openings = GateOpenings(clock, 100 * 40);
    EXPECT_GE(openings, 300);
    EXPECT_LE(openings, 334);
}

TEST(WorkerClockTest, NeverGoesBackNorReachesTheNextStepEarly) {
    SteppedSource source{100'000, 10};
    WorkerClock clock([&source] { return source.Read(); });
    int64_t previous = 0;
    for (int i = 0; i < 200; ++i) {
        const int64_t stepBefore = source.startNs + (source.readings / 10) * 100'000;
        const int64_t now = clock.NowNs();
        EXPECT_GE(now, previous);
        EXPECT_LT(now, stepBefore + 100'000);
        previous = now;
    }
}

TEST(WorkerClockTest, TimeAwayFromTheClockDoesNotChangeItsPace) {
    SteppedSource source{100'000, 40};
    WorkerClock clock([&source] { return source.Read(); });
    GateOpenings(clock, 400);
    source.startNs += 20'000'000;  // the worker waited 20 ms
    EXPECT_GE(GateOpenings(clock, 400), 30);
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

/*
 * Times Machine::RunBurst on the real clock. MakeBenchMachine boots a copy of the image and sets
 * the run flag. RunPasses and RunForSeconds then call BenchBurst again and again, and each call
 * adds one burst's passes to a shared `done` counter and its instructions to the shared
 * BenchResult. Both loops end when BenchBurst returns false, which happens when the CPU is already
 * stopped or a burst reports it stopped. Elapsed time is read from the steady clock.
 */
#include "tools/src/BenchLoop.h"

#include <chrono>
#include <utility>
#include <vector>

#include "core/Registers.h"

namespace pebblecast::zr480::tools {

namespace {

using WallClock = std::chrono::steady_clock;

double SecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// Up to `passes` passes; false when the loop must end: a stopped CPU would block on its wake
// event, and an undefined word ends the emulation.
bool BenchBurst(Machine& machine, uint64_t passes, uint64_t& done, BenchResult& result) {
    if (machine.GetCpuState() == kStop) {
        result.stoppedEarly = true;
        return false;
    }
    // A burst may run fewer passes than asked, so `done` grows by what actually ran and the caller
    // asks again for what is left.
    const Machine::BurstResult burst = machine.RunBurst(passes);
    done += burst.passes;
    result.instructions += burst.instructions;
    if (burst.stopped) result.stoppedEarly = true;
    return !burst.stopped;
}

}  // namespace

std::unique_ptr<Machine> MakeBenchMachine(std::span<const uint16_t> image,
                                          std::unique_ptr<HostClock> clock) {
    auto machine = std::make_unique<Machine>(std::move(clock));
    std::vector<uint16_t> words(image.begin(), image.end());  // Boot fixes up its input
    machine->Boot(words);
    machine->SetRunFlag(true);
    return machine;
}

BenchResult RunPasses(Machine& machine, uint64_t passes) {
    BenchResult result;
    const auto start = WallClock::now();
    // The loop has an empty body: BenchBurst advances `done`, and each call asks for `passes -
    // done`, so a short burst is followed by one for the remainder.
    for (uint64_t done = 0; done < passes && BenchBurst(machine, passes - done, done, result);) {
    }
    result.seconds = SecondsSince(start);
    return result;
}

BenchResult RunForSeconds(Machine& machine, double seconds) {
    // Time is compared only after each batch of 4096 passes, so a run can go past `seconds` by up
    // to one batch.
    constexpr uint64_t kPassesBetweenClockReads = 4096;
    BenchResult result;
    const auto start = WallClock::now();
    for (;;) {
        bool running = true;
        for (uint64_t done = 0; done < kPassesBetweenClockReads && running;)
            running = BenchBurst(machine, kPassesBetweenClockReads - done, done, result);
        // Seconds are stored before the exit test, so a run that stops early still reports its
        // elapsed time.
        result.seconds = SecondsSince(start);
        if (!running || result.seconds >= seconds) return result;
    }
}

}  // namespace pebblecast::zr480::tools

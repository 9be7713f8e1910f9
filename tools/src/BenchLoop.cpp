#include "BenchLoop.h"

#include <chrono>
#include <vector>

#include "Registers.h"

namespace zr480::tools {

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// One pass; false when the loop must end: a stopped CPU would block on its wake event, and an
// undefined word ends the emulation.
bool BenchPass(CMachine& machine, BenchResult& result) {
    const int state = machine.GetCpuState();
    if (state == kStop || !machine.RunPass()) {
        result.stoppedEarly = true;
        return false;
    }
    if (state == kFastRun || state == kSlowRun) ++result.instructions;
    return true;
}

}  // namespace

std::unique_ptr<CMachine> MakeBenchMachine(std::span<const uint16_t> image) {
    auto machine = std::make_unique<CMachine>(std::make_unique<CSteadyClock>());
    std::vector<uint16_t> words(image.begin(), image.end());  // Boot fixes up its input
    machine->Boot(words);
    machine->SetRunFlag(true);
    return machine;
}

BenchResult RunPasses(CMachine& machine, uint64_t passes) {
    BenchResult result;
    const auto start = SteadyClock::now();
    for (uint64_t i = 0; i < passes && BenchPass(machine, result); ++i) {
    }
    result.seconds = SecondsSince(start);
    return result;
}

BenchResult RunForSeconds(CMachine& machine, double seconds) {
    constexpr int kPassesBetweenClockReads = 4096;
    BenchResult result;
    const auto start = SteadyClock::now();
    for (;;) {
        bool running = true;
        for (int i = 0; i < kPassesBetweenClockReads && running; ++i)
            running = BenchPass(machine, result);
        result.seconds = SecondsSince(start);
        if (!running || result.seconds >= seconds) return result;
    }
}

}  // namespace zr480::tools

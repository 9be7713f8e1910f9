// How many emulated instructions per second the controller's step loop runs on the real
// clock, on a CPU-bound image built here: the emulation thread's burst loop, and the one-pass
// loop it is held to.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/Machine.h"
#include "tools/src/BenchLoop.h"

namespace pebblecast {

namespace {

// A loop that never leaves the fast run state: register, RAM, ALU, bit-test and jump work,
// the mix a calculator's firmware spends its time on.
std::vector<uint16_t> CpuBoundImage() {
    return {
        0x7020,          // 0: BSET SYSCTL, 0       fast clock
        0x4E00,          // 1: LDI  0
        0x2140,          // 2: STA  0x40
        0x1D40,          // 3: INCF 0x40            loop:
        0x1040,          // 4: ADDA 0x40
        0x0641,          // 5: XORA 0x41
        0x2141,          // 6: STA  0x41
        0x600F, 0x0003,  // 7: JBS  STATUS, 0, loop
        0xC003,          // 9: JMP  loop
    };
}

// The image never halts (a halted CPU would wait for a key), so every pass runs exactly one
// instruction; an undefined word ends the benchmark with an error.
template <typename RunPasses>
void MeasureSteps(benchmark::State& state, RunPasses run) {
    constexpr int kPassesPerIteration = 10000;
    const std::vector<uint16_t> image = CpuBoundImage();
    auto machine = zr480::tools::MakeBenchMachine(image);
    uint64_t instructions = 0;
    for (auto _ : state) {
        if (!run(*machine, kPassesPerIteration))
            state.SkipWithError("the machine met an undefined word");
        instructions += kPassesPerIteration;
    }
    state.counters["instructions_per_second"] =
        benchmark::Counter(double(instructions), benchmark::Counter::kIsRate);
}

void BM_StepLoop(benchmark::State& state) {
    MeasureSteps(state, [](zr480::Machine& machine, int passes) {
        return !machine.RunBurst(uint64_t(passes)).stopped;
    });
}
BENCHMARK(BM_StepLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OnePassLoop(benchmark::State& state) {
    MeasureSteps(state, [](zr480::Machine& machine, int passes) {
        bool running = true;
        for (int i = 0; i < passes; ++i) running &= machine.RunPass();
        return running;
    });
}
BENCHMARK(BM_OnePassLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

}  // namespace pebblecast

BENCHMARK_MAIN();

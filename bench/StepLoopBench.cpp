// How many emulated instructions per second the controller's step loop runs on the real
// clock: the same RunPass loop the emulation thread runs, on a CPU-bound image built here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchLoop.h"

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

void BM_StepLoop(benchmark::State& state) {
    const std::vector<uint16_t> image = CpuBoundImage();
    auto machine = zr480::tools::MakeBenchMachine(image);
    uint64_t instructions = 0;
    for (auto _ : state) {
        const zr480::tools::BenchResult result = zr480::tools::RunPasses(*machine, 10000);
        if (result.stoppedEarly) state.SkipWithError("the CPU left the run state");
        instructions += result.instructions;
    }
    state.counters["instructions_per_second"] =
        benchmark::Counter(double(instructions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

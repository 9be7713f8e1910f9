// How many emulated instructions per second the controller's step loop runs on the real
// clock, on a CPU-bound image built here: the emulation thread's burst loop, and the one-pass
// loop it is held to.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/Machine.h"
#include "core/Opcodes.h"
#include "tools/src/BenchLoop.h"

namespace pebblecast {

namespace {

// A loop that never leaves the fast run state: register, RAM, ALU, bit-test and jump work,
// the mix a calculator's firmware spends its time on.
std::vector<uint16_t> CpuBoundImage() {
    using zr480::Encode, zr480::Op;
    constexpr uint16_t kLoop = 3;
    return {
        Encode(Op::BSET, zr480::SYSCTL, 0),  // fast clock
        Encode(Op::LDI, 0),
        Encode(Op::STA, 0x40),
        Encode(Op::INCF, 0x40),  // loop
        Encode(Op::ADDA, 0x40),
        Encode(Op::XORA, 0x41),
        Encode(Op::STA, 0x41),
        Encode(Op::JBS, zr480::STATUS, 0),
        kLoop,
        Encode(Op::JMP, kLoop),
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

#pragma once
// The emulation thread's loop (CMachine::RunBurst) on the real clock, timed: what
// `zr480 bench` and the benchmark measure.
#include <cstdint>
#include <memory>
#include <span>

#include "CMachine.h"

namespace zr480::tools {

// A machine on the steady clock with `image` loaded as at start-up, ready to run.
std::unique_ptr<CMachine> MakeBenchMachine(std::span<const uint16_t> image);

struct BenchResult {
    uint64_t instructions = 0;  // passes that ran an instruction
    double seconds = 0;
    bool stoppedEarly = false;  // the CPU stopped or met an undefined word
};

// Runs passes for `passes` iterations (or fewer, if the CPU stops).
BenchResult RunPasses(CMachine& machine, uint64_t passes);
// Runs passes until `seconds` of wall time have gone by (or the CPU stops).
BenchResult RunForSeconds(CMachine& machine, double seconds);

}  // namespace zr480::tools

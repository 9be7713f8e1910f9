#pragma once
// The emulation thread's loop (Machine::RunBurst) on the real clock, timed: what
// `zr480 bench` and the benchmark measure.
#include <cstdint>
#include <memory>
#include <span>

#include "core/HostClock.h"
#include "core/Machine.h"

namespace pebblecast::zr480::tools {

// A machine on `clock` (the steady clock unless said otherwise) with `image` loaded as at
// start-up, ready to run.
std::unique_ptr<Machine> MakeBenchMachine(
    std::span<const uint16_t> image,
    std::unique_ptr<HostClock> clock = std::make_unique<SteadyClock>());

struct BenchResult {
    uint64_t instructions = 0;  // passes that ran an instruction
    double seconds = 0;
    bool stoppedEarly = false;  // the CPU stopped or met an undefined word
};

// Runs passes for `passes` iterations (or fewer, if the CPU stops).
BenchResult RunPasses(Machine& machine, uint64_t passes);
// Runs passes until `seconds` of wall time have gone by (or the CPU stops).
BenchResult RunForSeconds(Machine& machine, double seconds);

}  // namespace pebblecast::zr480::tools

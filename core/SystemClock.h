#pragma once
// The chip's main and sub clocks, modelled as two gates that the CPU's tick consults: an
// instruction cycle runs in the fast run state when the main gate is open and in the slow
// run state when the sub gate is open; the timers count only while the sub gate is open.
namespace pebblecast::zr480 {

class SystemClock {
public:
    // One clock step per CPU tick in every cpu state, until the clock has settled. The ZR480 runs
    // both clocks with divider 1: the main counter goes 0, 1, 2, 2, ..., opening the main gate each
    // time it reaches 2, so that gate is shut after the very first step only; the sub counter
    // reaches its limit on every step, so the sub gate is always open. Before the first step both
    // gates are shut.
    void Step() {
        if (m_steps < 2) ++m_steps;
    }
    bool MainGate() const { return m_steps >= 2; }
    bool SubGate() const { return m_steps >= 1; }
    // From the second step on, both gates stay open and further steps change nothing.
    bool Settled() const { return MainGate(); }

private:
    int m_steps = 0;  // clock steps taken, counted up to 2: the gates stay as they are from then
};

}  // namespace pebblecast::zr480

#pragma once
// The chip's main and sub clocks, modelled as two gates that open on clock steps.
namespace zr480 {

class CSystemClock {
public:
    virtual ~CSystemClock() = default;

    // One clock step, taken once per CPU tick in every cpu state.
    void Step() {
        // Main clock: the gate opens when the counter reaches 2, which then restarts from the
        // divider. With divider 1 the gate is shut after the very first step only.
        m_mainGate = ++m_mainCounter == 2;
        if (m_mainGate) m_mainCounter = m_divider ? m_divider : 1;
        // Sub clock: opens on every step (its counter reaches 1 and starts again from 0).
        m_subGate = 1;
    }
    bool MainGate() const { return m_mainGate; }
    bool SubGate() const { return m_subGate; }

private:
    int m_mode = 1;  // in mode 1 both clocks run
    int m_divider = 1;
    int m_mainGate = 0;
    int m_mainCounter = 0;
    int m_subGate = 0;
    int m_subCounter = 0;  // always back at 0 after a step
};

}  // namespace zr480

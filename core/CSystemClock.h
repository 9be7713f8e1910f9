#pragma once
// The chip's main and sub clocks, modelled as two gates that open on clock steps.
namespace zr480 {

class CSystemClock {
public:
    virtual ~CSystemClock() = default;

    // One clock step, taken once per CPU tick in every cpu state.
    void Step() {
        // With divider 1 the main counter runs 0, 1, 2, then stays at 1 -> 2: the main gate is
        // shut after the first step only. The sub gate opens on every step.
        m_mainGate = 0;
        if (++m_mainCounter == 2) {
            m_mainCounter = m_divider ? m_divider : 1;
            m_mainGate = 1;
        }
        m_subGate = 0;
        if (++m_subCounter == 1) {
            m_subCounter = 0;
            m_subGate = 1;
        }
    }
    bool MainGate() const { return m_mainGate; }
    bool SubGate() const { return m_subGate; }

private:
    int m_mode = 1;  // in mode 1 both clocks run
    int m_divider = 1;
    int m_mainGate = 0;
    int m_mainCounter = 0;
    int m_subGate = 0;
    int m_subCounter = 0;
};

}  // namespace zr480

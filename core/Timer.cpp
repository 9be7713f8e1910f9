/*
 * Works out a timer's starting count from its period and control registers, and decides whether it
 * counts from the run and inhibit bits and the sub clock gate.
 */
#include "core/Timer.h"

#include "core/SfrRam.h"
#include "core/SystemClock.h"

namespace pebblecast::zr480 {

void Timer::Initialise(const SystemClock* clock, const SfrRam* sfr) {
    m_clock = clock;
    m_sfr = sfr;
    m_counter = 0;
    m_overflow = false;
}

void Timer::Load() {
    uint32_t period = m_sfr->RawRead(m_periodLow);
    if (m_periodHigh >= 0) period |= uint32_t(m_sfr->RawRead(m_periodHigh)) << 8;
    // The count is (period + 1) prescaler steps: period 9 with a prescaler entry of 4 gives 40.
    m_counter = (period + 1) * m_prescalers[m_sfr->RawRead(m_control) & kTimerPrescaler];
}

bool Timer::Running() const {
    const uint8_t control = m_sfr->RawRead(m_control);
    if (!(control & kTimerRun)) return false;
    if (m_hasInhibit && (control & kTimerInhibit)) return false;
    return m_clock->SubGate();
}

}  // namespace pebblecast::zr480

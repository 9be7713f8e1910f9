/*
 * Sets up and loads one timer: Initialise binds the clock and SFR file and clears count and
 * overflow, Load fills the counter, Running decides whether it may count.
 */
#include "CTimer.h"

#include "CSFRRam.h"
#include "CSystemClock.h"

namespace zr480 {

void CTimer::Initialise(const CSystemClock* clock, const CSFRRam* sfr) {
    m_clock = clock;
    m_sfr = sfr;
    m_counter = 0;
    m_overflow = false;
}

void CTimer::Load() {
    uint32_t period = m_sfr->RawRead(m_periodLow);
    if (m_periodHigh >= 0) period |= uint32_t(m_sfr->RawRead(m_periodHigh)) << 8;
    // Example: period 0x12, no high register, prescaler entry 4 gives (18 + 1) * 4 = 76.
    m_counter = (period + 1) * m_prescalers[m_sfr->RawRead(m_control) & kTimerPrescaler];
}

bool CTimer::Running() const {
    const uint8_t control = m_sfr->RawRead(m_control);
    if (!(control & kTimerRun)) return false;
    if (m_hasInhibit && (control & kTimerInhibit)) return false;
    return m_clock->SubGate();
}

}  // namespace zr480

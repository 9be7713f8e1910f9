#pragma once
// The three down-counting timers. They count peripheral ticks (at most one per 30 µs of host
// time) while their run bit is set and the sub clock gate is open, and latch an overflow when
// the counter runs out.
#include <array>
#include <cstdint>

#include "core/Registers.h"

namespace pebblecast::zr480 {

class SfrRam;
class SystemClock;

class Timer {
public:
    void Initialise(const SystemClock* clock, const SfrRam* sfr);
    // counter := (period + 1) x prescaler, all read from the main page now.
    void Load();
    bool Running() const;
    void Step() {
        if (m_counter > 0) {
            --m_counter;
        } else {
            Load();
            m_overflow = true;
        }
    }
    bool Overflow() const { return m_overflow; }
    void ClearOverflow() { m_overflow = false; }
    bool TestAndClear() {
        const bool was = m_overflow;
        m_overflow = false;
        return was;
    }
    uint32_t Counter() const { return m_counter; }
    uint8_t ControlRegister() const { return m_control; }

protected:
    Timer(uint8_t control, uint8_t periodLow, int periodHigh, std::array<uint32_t, 4> prescalers,
          bool hasInhibit)
        : m_control(control),
          m_periodLow(periodLow),
          m_periodHigh(periodHigh),
          m_prescalers(prescalers),
          m_hasInhibit(hasInhibit) {}

private:
    const uint8_t m_control;
    const uint8_t m_periodLow;
    const int m_periodHigh;  // register of the period's high byte, or -1
    const std::array<uint32_t, 4> m_prescalers;
    const bool m_hasInhibit;  // T0CTL bit 2 stops timer 0 from counting

    const SystemClock* m_clock = nullptr;
    const SfrRam* m_sfr = nullptr;
    uint32_t m_counter = 0;
    bool m_overflow = false;
};

class Timer0 final : public Timer {
public:
    Timer0() : Timer(T0CTL, T0PRL, T0PRH, {1, 4, 16, 64}, true) {}
};

class Timer1 final : public Timer {
public:
    Timer1() : Timer(T1CTL, T1PR, -1, {4, 16, 64, 256}, false) {}
};

class Timer2 final : public Timer {
public:
    Timer2() : Timer(T2CTL, T2PR, -1, {1, 2, 4, 8}, false) {}
};

}  // namespace pebblecast::zr480

// The return stack in banked RAM, the one-instruction repeat and
// interrupt entry.
#include "core/Cpu.h"

namespace pebblecast::zr480 {

// Stack cell k is banked-RAM entry (B - 1) x 128 + k, B being the bank count: the stack spans
// the top of bank B - 1 and bank B. Low entries hold PC bits 0-7 and are seen by firmware as
// data; high entries keep PC bits 8-16 (9 bits), of which data reads see the low 8.
void Cpu::PushReturn(int address) {
    const int base = (m_bankCount - 1) * kBankSize;
    const int u = (m_sfr.RawRead(SP) - 1) & 0xFF;
    SetBankedCell(base + u, address & 0xFF);
    SetBankedCell(base + u - 1, (address >> 8) & 0x1FF);
    m_sfr.Write(SP, u - 1);
}

int Cpu::PopReturn() {
    const int base = (m_bankCount - 1) * kBankSize;
    const int s = m_sfr.RawRead(SP);
    const int high = BankedCell(base + s);
    const int low = BankedCell(base + s + 1) & 0xFF;
    m_sfr.Write(SP, s + 2);
    return high * 256 + low;
}

void Cpu::EnterVector(int vector) {
    PushReturn(GetPC());
    SetPC(vector);
    m_sfr.Write(SYSCTL, m_sfr.Read(SYSCTL) & ~kSysGie);
}

// Runs when interrupts are enabled, no repeat is in progress and a source is requesting.
// GIE is sampled once: every source that qualifies now is taken, each entry returning into
// the previous handler.
void Cpu::TakeInterrupts() {
    if (m_chipVariant != kVariantZR480) return;  // an unrecognised chip executes nothing
    // Entering the vector changes neither the port enables nor the pins.
    const int lines = PortLinesRequesting();
    for (int line = 0; lines >> line != 0; ++line) {
        if (!Bit(lines, line)) continue;
        m_sfr.RawBitWrite(PAIF, line, 1);
        EnterVector(kPortVector);
    }

    // Timers 0, 1, 2: an enabled, latched overflow is taken and consumed.
    for (int n = 0; n < 3; ++n) {
        Timer& timer = *m_timerList[n];
        if (!timer.Overflow()) continue;
        if ((m_sfr.RawRead(timer.ControlRegister()) & kTimerInterruptEnable) &&
            timer.TestAndClear()) {
            m_sfr.SetBit(TMRIF, n, 1);
            EnterVector(kTimerVector);
        }
    }
}

}  // namespace pebblecast::zr480

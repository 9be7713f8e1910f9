/*
 * Holds the special-function registers and applies what writes to them do: bank values are
 * clamped, PTR1 and PTR2 keep bit 7, a rising timer run bit reloads that timer, and a port's data
 * register mixes its latch with pin levels by the select mask. Indexes in the page 1 range go to
 * m_page1 while page 1 is selected. Bind must come before any bank or timer-control write.
 */
#include "CSFRRam.h"

#include "CTimer.h"

namespace zr480 {

namespace {

// Register indexes of one port's data, level and select registers, and the mask of pins the port
// has.
struct PortDef {
    int data, level, select;  // level/select are -1 for PORTD and PORTE (PDECFG nibble masks)
    uint8_t width;
};
constexpr std::array<PortDef, 5> kPorts{{
    {PORTA, PALVL, PASEL, 0xFF},
    {PORTB, PBLVL, PBSEL, 0xFF},
    {PORTC, PCLVL, PCSEL, 0x0F},
    {PORTD, -1, -1, 0xFF},
    {PORTE, -1, -1, 0xFF},
}};
constexpr int kPortA = 0, kPortB = 1, kPortC = 2, kPortD = 3, kPortE = 4;

// PDECFG fields are two bits wide, each decoded to a nibble mask.
constexpr uint8_t NibbleMask(int field) {
    // For example the value 0x33 gives PORTD select field 3 (mask 0xFF) and level field 0 (mask
    // 0x00), and PORTE the same.
    constexpr uint8_t masks[4] = {0x00, 0x0F, 0xF0, 0xFF};
    return masks[field & 3];
}

}  // namespace

// Stores the pointers that the bank clamp and the timer start in WriteWithEffects read through.
void CSFRRam::Bind(const int* bankCount, CTimer* timer0, CTimer* timer1, CTimer* timer2) {
    m_bankCount = bankCount;
    m_timers = {timer0, timer1, timer2};
}

int CSFRRam::PortOf(int index) {
    switch (index) {
        case PORTA: return kPortA;
        case PORTB: return kPortB;
        case PORTC: return kPortC;
        case PORTD: return kPortD;
        case PORTE: return kPortE;
        default: return -1;
    }
}

// PORTD's level field is PDECFG bits 2-3 and PORTE's bits 6-7; ports A-C mask by width.
uint8_t CSFRRam::PortLevel(int port) const {
    switch (port) {
        case kPortD: return NibbleMask(RawRead(PDECFG) >> 2);
        case kPortE: return NibbleMask(RawRead(PDECFG) >> 6);
        default: return uint8_t(RawRead(kPorts[port].level) & kPorts[port].width);
    }
}

uint8_t CSFRRam::PortSelect(int port) const {
    switch (port) {
        case kPortD: return NibbleMask(RawRead(PDECFG));
        case kPortE: return NibbleMask(RawRead(PDECFG) >> 4);
        default: return uint8_t(RawRead(kPorts[port].select) & kPorts[port].width);
    }
}

// A select bit of 1 makes the pin an input showing its level; 0 shows the latch.
void CSFRRam::RecomputePort(int port) {
    const uint8_t select = PortSelect(port);
    // Example: latch 0xA5, select 0x0F, level 0x03 gives (0xA5 & 0xF0) | (0x03 & 0x0F) = 0xA3.
    const int pins = (m_latches[port] & ~select) | (PortLevel(port) & select);
    RawWrite(kPorts[port].data, pins & kPorts[port].width);
}

// Only a 0 to 1 change of bit 3 loads the timer; writing 1 over 1 leaves the count alone.
void CSFRRam::StartTimerIfRunBitRises(int index, int value) {
    // The load reads the control register before this write lands: the old prescaler
    // applies until the first reload.
    if (!Bit(RawRead(index), 3) && Bit(value, 3)) {
        const int timer = index == T0CTL ? 0 : index == T1CTL ? 1 : 2;
        m_timers[timer]->Load();
    }
}

void CSFRRam::WriteWithEffects(int index, int value) {
    value &= 0xFF;
    switch (index) {
        case BANK0:
        case BANK1:
        case BANK2:
            // Example with a bank count of 4: a value of 6 becomes 6 & 3 = 2.
            if (value > *m_bankCount) value &= *m_bankCount - 1;
            break;
        case PTR1:
        case PTR2: value |= 0x80; break;
        case T0CTL:
        case T1CTL:
        case T2CTL: StartTimerIfRunBitRises(index, value); break;
        default: break;
    }
    NoteWrite(index);
    if (index >= kPage1First && index <= kPage1Last && Page1Selected()) {
        m_page1[index - kPage1First] = uint8_t(value);
        return;
    }
    switch (index) {
        case PORTA:
        case PORTB:
        case PORTC:
        case PORTD:
        case PORTE: {
            const int port = PortOf(index);
            const uint8_t width = kPorts[port].width;
            const uint8_t select = PortSelect(port);
            // Pins with select bit 0 show the written value, the rest their level; while keys are
            // applied the latch keeps the firmware's last value.
            RawWrite(index, ((value & ~select) | (PortLevel(port) & select)) & width);
            if (!m_keyApplication) m_latches[port] = uint8_t(value & width);
            break;
        }
        case PALVL:
        case PASEL: RawWrite(index, value), RecomputePort(kPortA); break;
        case PBLVL:
        case PBSEL: RawWrite(index, value), RecomputePort(kPortB); break;
        case PCLVL:
        case PCSEL: RawWrite(index, value & 0x0F), RecomputePort(kPortC); break;
        case PDECFG:
            RawWrite(index, value);
            RecomputePort(kPortD);
            RecomputePort(kPortE);
            break;
        default: RawWrite(index, value); break;
    }
}

void CSFRRam::FirmwareWrite(int index, int value) {
    value &= 0xFF;
    if (index == LCDCTL) {
        // Switching the display and key scan off drops the scan lines at once.
        if (!Page1Selected() && !Bit(value, 5)) {
            Write(SCANL, 0);
            Write(SCANH, 0);
        }
        Write(LCDCTL, value);
    } else if (index == PALVL) {
        // Sampled before PALVL is written, and used only when no port A interrupt is enabled.
        const bool scanGate = Bit(RawRead(SCANCTL), 6);
        Write(PALVL, value);
        if (Page1Selected()) return;
        if (RawRead(PAIE) != 0) {
            // Lines that read low drop their interrupt enable, and the port latch takes the
            // current pin values.
            for (int pin = 0; pin < 8; ++pin) {
                if (!Bit(Read(PORTA), pin)) {
                    SetBit(PORTA, pin, 0);
                    SetBit(PAIE, pin, 0);
                }
            }
        } else if (scanGate) {
            Write(PORTA, 0xFF);
            Write(PAIE, 0xFF);
        }
    } else {
        Write(index, value);
    }
}

void CSFRRam::SetBit(int index, int bit, int value) {
    const int mask = 1 << bit;
    const int old = Read(index);
    Write(index, value ? old | mask : old & ~mask);
    if (m_keyApplication && PortOf(index) >= 0) {
        // A pressed key overrides the input pin; the latch keeps the firmware's value.
        const int now = Read(index);
        RawWrite(index, value ? now | mask : now & ~mask);
    }
}

// Sets or clears one bit with no write effects, but still records the write for change tracking.
void CSFRRam::RawBitWrite(int index, int bit, int value) {
    NoteWrite(index);
    const int old = RawRead(index);
    RawWrite(index, value ? old | (1 << bit) : old & ~(1 << bit));
}

// With the display and key scan enabled: SCANCTL selects one line to drive low, or all.
void CSFRRam::DriveScanLines() {
    const int scan = RawRead(SCANCTL);
    // Lines are driven only with bit 6 clear and bits 7 and 5 set; bit 4 then pulls every line
    // low.
    if (Bit(scan, 6) || !Bit(scan, 7) || !Bit(scan, 5)) return;
    if (Bit(scan, 4)) {
        RawWrite(SCANL, 0);
        RawWrite(SCANH, 0);
        return;
    }
    // Otherwise the low nibble picks the one low line: 5 gives 0xFFDF, so SCANL 0xDF and SCANH
    // 0xFF.
    const int lines = ~(1 << (scan & 0x0F)) & 0xFFFF;
    RawWrite(SCANL, lines & 0xFF);
    RawWrite(SCANH, lines >> 8);
}

void CSFRRam::Configure() {
    for (auto& reg : m_main) reg.Set(0);
    m_pc = 0;
    m_page1.fill(0);
    // Marks every kind of change as pending, so whatever looks for one after configuring sees it.
    m_changes = kEveryChange;
    Write(SP, 0);
    Write(PCX, 0);
    Write(PTR1, 0x80);
    Write(SYSCTL, 0);
    Write(PTRCTL, 0xF0);
    Write(PALVL, 0);
    Write(PASEL, 0xFF);
    Write(PBLVL, 0);
    Write(PBSEL, 0xFF);
    Write(PCLVL, 0);
    Write(PCSEL, 0xFF);
    Write(PDECFG, 0x33);
    Write(LCDCTL, 0);
}

// The table runs in order, so PORTA-PORTC are written before their level and select registers;
// SYSCTL comes last.
void CSFRRam::ResetSequence(int cfg) {
    SetPC(0);
    static constexpr std::pair<Reg, int> kResetWrites[] = {
        {PTR0, 0},  {BANK0, 0},    {SP, 0},       {BANK1, 0},     {PTR1, 0x80},   {PTR2, 0x80},
        {TBL0, 0},  {TBL1, 0},     {TBL2, 0},     {STATUS, 0xC0}, {PTRCTL, 0xF0}, {PORTA, 0xFF},
        {PALVL, 0}, {PASEL, 0xFF}, {PORTB, 0xFF}, {PBLVL, 0},     {PBSEL, 0xFF},  {PORTC, 0xFF},
        {PCLVL, 0}, {PCSEL, 0xFF}, {SCANCTL, 0},  {PAWAKE, 0},    {LCDADR, 0},    {T0CTL, 0},
        {T1CTL, 0}, {T2CTL, 0},    {PAIF, 0},     {PAIE, 0},      {TMRIF, 0},     {PDECFG, 0x33},
    };
    for (const auto& [reg, value] : kResetWrites) Write(reg, value);
    Write(SYSCTL, 0x10 | cfg);
}

// out must hold at least kMainRegisterCount bytes; the count is returned so a caller can move past
// the block.
int CSFRRam::SaveMainPage(std::span<uint8_t> out) const {
    for (int i = 0; i < kMainRegisterCount; ++i) out[i] = uint8_t(RawRead(i));
    return kMainRegisterCount;
}

int CSFRRam::SavePage1(std::span<uint8_t> out) const {
    for (int i = 0; i < kPage1RegisterCount; ++i) out[i] = m_page1[i];
    return kPage1RegisterCount;
}

// Raw writes run no port, bank or timer effect; every change is then marked pending instead.
int CSFRRam::RestoreMainPage(std::span<const uint8_t> in) {
    for (int i = 0; i < kMainRegisterCount; ++i) RawWrite(i, in[i]);
    m_changes = kEveryChange;
    return kMainRegisterCount;
}

int CSFRRam::RestorePage1(std::span<const uint8_t> in) {
    for (int i = 0; i < kPage1RegisterCount; ++i) m_page1[i] = in[i];
    return kPage1RegisterCount;
}

}  // namespace zr480

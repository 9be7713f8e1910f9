#include "core/SfrRam.h"

#include "core/Timer.h"

namespace pebblecast::zr480 {

namespace {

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
constexpr int kPortD = 3, kPortE = 4;

// PDECFG fields are two bits wide, each decoded to a nibble mask.
constexpr uint8_t NibbleMask(int field) {
    constexpr uint8_t masks[4] = {0x00, 0x0F, 0xF0, 0xFF};
    return masks[field & 3];
}

}  // namespace

void SfrRam::Bind(const int* bankCount, Timer* timer0, Timer* timer1, Timer* timer2) {
    m_bankCount = bankCount;
    m_timers = {timer0, timer1, timer2};
}

int SfrRam::PortOf(int index) {
    for (int port = 0; port < int(kPorts.size()); ++port)
        if (index == kPorts[port].data || index == kPorts[port].level ||
            index == kPorts[port].select)
            return port;
    return -1;
}

uint8_t SfrRam::PortLevel(int port) const {
    switch (port) {
        case kPortD: return NibbleMask(RawRead(PDECFG) >> 2);
        case kPortE: return NibbleMask(RawRead(PDECFG) >> 6);
        default: return uint8_t(RawRead(kPorts[port].level) & kPorts[port].width);
    }
}

uint8_t SfrRam::PortSelect(int port) const {
    switch (port) {
        case kPortD: return NibbleMask(RawRead(PDECFG));
        case kPortE: return NibbleMask(RawRead(PDECFG) >> 4);
        default: return uint8_t(RawRead(kPorts[port].select) & kPorts[port].width);
    }
}

// A select bit of 1 makes the pin an input showing its level; 0 shows the latch.
void SfrRam::RecomputePort(int port) {
    const uint8_t select = PortSelect(port);
    const int pins = (m_latches[port] & ~select) | (PortLevel(port) & select);
    RawWrite(kPorts[port].data, pins & kPorts[port].width);
}

void SfrRam::StartTimerIfRunBitRises(int index, int value) {
    // The load reads the control register before this write lands: the old prescaler
    // applies until the first reload.
    if (!(RawRead(index) & kTimerRun) && (value & kTimerRun)) {
        const int timer = index == T0CTL ? 0 : index == T1CTL ? 1 : 2;
        m_timers[timer]->Load();
    }
}

// The registers that decide whether a pin interrupts must take the path that notes their change.
static_assert(!SfrRam::IsPlain(PORTA) && !SfrRam::IsPlain(PALVL) && !SfrRam::IsPlain(PASEL) &&
              !SfrRam::IsPlain(PAIE) && !SfrRam::IsPlain(SCANCTL) && !SfrRam::IsPlain(SYSCTL));

void SfrRam::WriteWithEffects(int index, int value) {
    value &= 0xFF;
    const WriteKind kind = kRegisters[index].write;
    switch (kind) {  // what happens whichever page the value lands in
        case WriteKind::Bank:
            if (value > *m_bankCount) value &= *m_bankCount - 1;
            break;
        case WriteKind::Pointer: value |= 0x80; break;
        case WriteKind::TimerControl: StartTimerIfRunBitRises(index, value); break;
        case WriteKind::Plain:
        case WriteKind::SystemControl:
        case WriteKind::ScanControl:
        case WriteKind::PortData:
        case WriteKind::PortInput:
        case WriteKind::PortConfig: break;
    }
    NoteWrite(index);
    if (index >= kPage1First && index <= kPage1Last && Page1Selected()) {
        m_page1[index - kPage1First] = uint8_t(value);
        return;
    }
    switch (kind) {
        case WriteKind::PortData: {
            const int port = PortOf(index);
            const uint8_t width = kPorts[port].width;
            const uint8_t select = PortSelect(port);
            RawWrite(index, ((value & ~select) | (PortLevel(port) & select)) & width);
            if (!m_keyApplication) m_latches[port] = uint8_t(value & width);
            break;
        }
        case WriteKind::PortInput: {
            const int port = PortOf(index);
            RawWrite(index, value & kPorts[port].width);
            RecomputePort(port);
            break;
        }
        case WriteKind::PortConfig:
            RawWrite(index, value);
            RecomputePort(kPortD);
            RecomputePort(kPortE);
            break;
        case WriteKind::Plain:
        case WriteKind::Bank:
        case WriteKind::Pointer:
        case WriteKind::TimerControl:
        case WriteKind::SystemControl:
        case WriteKind::ScanControl: RawWrite(index, value); break;
    }
}

void SfrRam::FirmwareWrite(int index, int value) {
    value &= 0xFF;
    if (index == LCDCTL) {
        // Switching the display and key scan off drops the scan lines at once.
        if (!Page1Selected() && !(value & kLcdEnable)) {
            Write(SCANL, 0);
            Write(SCANH, 0);
        }
        Write(LCDCTL, value);
    } else if (index == PALVL) {
        const bool scanHold = RawRead(SCANCTL) & kScanHold;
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
        } else if (scanHold) {
            Write(PORTA, 0xFF);
            Write(PAIE, 0xFF);
        }
    } else {
        Write(index, value);
    }
}

void SfrRam::SetBit(int index, int bit, int value) {
    const int mask = 1 << bit;
    const int old = Read(index);
    Write(index, value ? old | mask : old & ~mask);
    if (m_keyApplication && kRegisters[index].write == WriteKind::PortData) {
        // A pressed key overrides the input pin; the latch keeps the firmware's value.
        const int now = Read(index);
        RawWrite(index, value ? now | mask : now & ~mask);
    }
}

void SfrRam::RawBitWrite(int index, int bit, int value) {
    NoteWrite(index);
    const int old = RawRead(index);
    RawWrite(index, value ? old | (1 << bit) : old & ~(1 << bit));
}

// With the display and key scan enabled: SCANCTL selects one line to drive low, or all.
void SfrRam::DriveScanLines() {
    const int scan = RawRead(SCANCTL);
    if ((scan & kScanHold) || !(scan & kScanEnable) || !(scan & kScanOutput)) return;
    if (scan & kScanAllLines) {
        RawWrite(SCANL, 0);
        RawWrite(SCANH, 0);
        return;
    }
    const int lines = ~(1 << (scan & kScanLine)) & 0xFFFF;
    RawWrite(SCANL, lines & 0xFF);
    RawWrite(SCANH, lines >> 8);
}

void SfrRam::Configure() {
    for (auto& reg : m_main) reg.Set(0);
    m_pc = 0;
    m_pcxUpper = 0;
    m_page1.fill(0);
    m_changes = kEveryChange;
    // Every register is 0 now, so only the others are written, in index order: a port's data
    // register comes before its level and select, and PDECFG after ports D and E.
    for (int i = 0; i < kMainRegisterCount; ++i)
        if (kRegisters[i].powerOn != 0) Write(i, kRegisters[i].powerOn);
}

void SfrRam::ResetSequence(int cfg) {
    SetPC(0);
    // In index order, SYSCTL last: it selects the page that indices 37-63 land in.
    for (int i = 0; i < kMainRegisterCount; ++i)
        if (i != SYSCTL && kRegisters[i].reset) Write(i, *kRegisters[i].reset);
    Write(SYSCTL, *kRegisters[SYSCTL].reset | cfg);
}

int SfrRam::SaveMainPage(std::span<uint8_t> out) const {
    for (int i = 0; i < kMainRegisterCount; ++i) out[i] = uint8_t(RawRead(i));
    return kMainRegisterCount;
}

int SfrRam::SavePage1(std::span<uint8_t> out) const {
    for (int i = 0; i < kPage1RegisterCount; ++i) out[i] = m_page1[i];
    return kPage1RegisterCount;
}

int SfrRam::RestoreMainPage(std::span<const uint8_t> in) {
    for (int i = 0; i < kMainRegisterCount; ++i) RawWrite(i, in[i]);
    m_changes = kEveryChange;
    return kMainRegisterCount;
}

int SfrRam::RestorePage1(std::span<const uint8_t> in) {
    for (int i = 0; i < kPage1RegisterCount; ++i) m_page1[i] = in[i];
    return kPage1RegisterCount;
}

}  // namespace pebblecast::zr480

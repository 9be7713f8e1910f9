// The data bus: turns an 8-bit data address into a register, a common RAM byte or a banked
// RAM byte, runs the indirect ports with their pointer auto-step and the LCD data port, and
// moves banked and common RAM in bulk for the test channel and the state file.
#include "core/Cpu.h"

namespace pebblecast::zr480 {

namespace {

// An indirect port: its pointer and bank registers and its PTRCTL step and direction bits.
struct IndirectPort {
    int pointer, bank, step, up;
    bool carriesIntoBank;  // pointers 1 and 2 move through banks 0x80-0xFF at a time
};
constexpr IndirectPort kIndirectPorts[] = {
    {PTR0, BANK0, kStepPointer0, kStepUpPointer0, false},
    {PTR1, BANK1, kStepPointer1, kStepUpPointer1, true},
    {PTR2, BANK2, kStepPointer2, kStepUpPointer2, true},
};

const IndirectPort* PortAt(int address) {
    switch (address) {
        case IND0: return &kIndirectPorts[0];
        case IND1: return &kIndirectPorts[1];
        case IND2: return &kIndirectPorts[2];
        default: return nullptr;
    }
}

}  // namespace

void Cpu::StepIndirect(int address) {
    const IndirectPort& port = *PortAt(address);
    const int ptrctl = m_sfr.RawRead(PTRCTL);
    if (!(ptrctl & port.step)) return;
    const bool up = ptrctl & port.up;
    const int pointer = m_sfr.RawRead(port.pointer);
    if (!port.carriesIntoBank) {
        m_sfr.Write(port.pointer, pointer + (up ? 1 : -1));
        return;
    }
    const int bank = m_sfr.RawRead(port.bank);
    if (up && pointer == 0xFF) {
        m_sfr.Write(port.pointer, 0x80);
        m_sfr.Write(port.bank, bank + 1 < m_bankCount ? bank + 1 : 0);
    } else if (!up && pointer == 0x80) {
        m_sfr.Write(port.pointer, 0xFF);
        m_sfr.Write(port.bank, bank - 1 >= 0 ? bank - 1 : m_bankCount - 1);
    } else {
        m_sfr.Write(port.pointer, pointer + (up ? 1 : -1));
    }
}

void Cpu::StepLcdAddress() {
    const int ptrctl = m_sfr.RawRead(PTRCTL);
    if (ptrctl & kStepLcdAddress)
        m_sfr.Write(LCDADR, m_sfr.RawRead(LCDADR) + (ptrctl & kStepUpLcdAddress ? 1 : -1));
}

int Cpu::LcdPortValue() const {
    return m_lcd.Read(m_sfr.RawRead(LCDPAGE) & 3, m_sfr.RawRead(LCDADR));
}

int Cpu::ReadRegister(int address) {
    return IsPort(address) ? ReadPort(address) : m_sfr.Read(address);
}

int Cpu::ReadRegisterRmw(int address) {
    return IsPort(address) ? ReadPortRmw(address) : m_sfr.Read(address);
}

void Cpu::WriteRegister(int address, int value) {
    if (kBus[address] != BusKind::None)
        WritePort(address, value & 0xFF);
    else
        m_sfr.Write(address, value);
}

int Cpu::ReadPort(int address) {
    if (address == LCDDAT) {
        const int value = LcdPortValue();
        StepLcdAddress();
        return value;
    }
    // The access uses the pointer and bank as they were before the step.
    const IndirectPort& port = *PortAt(address);
    const int e = m_sfr.RawRead(port.pointer);
    const int bank = m_sfr.RawRead(port.bank);
    StepIndirect(address);
    return ReadStorage(e, bank);
}

int Cpu::ReadPortRmw(int address) {
    if (address == LCDDAT) return LcdPortValue();
    const IndirectPort& port = *PortAt(address);
    return ReadStorage(m_sfr.RawRead(port.pointer), m_sfr.RawRead(port.bank));
}

void Cpu::WritePort(int address, int value) {
    switch (address) {
        case LCDDAT:
            m_sfr.Write(LCDDAT, value);
            m_lcd.Write(m_sfr.RawRead(LCDPAGE) & 3, m_sfr.RawRead(LCDADR), value);
            StepLcdAddress();
            return;
        case IND0:
        case IND1:
        case IND2: {
            const IndirectPort& port = *PortAt(address);
            const int e = m_sfr.RawRead(port.pointer);
            const int bank = m_sfr.RawRead(port.bank);
            StepIndirect(address);
            WriteStorage(e, bank, value);
            return;
        }
        default: m_sfr.FirmwareWrite(address, value); return;  // the write-effect registers
    }
}

// Arithmetic on PTR1 or PTR2 moves the linear address bank x 128 + (pointer AND 0x7F): bit 7
// of the result goes to bank bit 0 and a carry or borrow moves the bank by two. On TBL0 and
// PCL the carry or borrow ripples into the next byte only.
void Cpu::MoveByCarry(int address, int result, int step) {
    switch (address) {
        case TBL0:
            if (step) m_sfr.Write(TBL1, m_sfr.Read(TBL1) + step);
            break;
        case PCL:
            if (step) m_sfr.Write(PCH, m_sfr.Read(PCH) + step);
            break;
        default: {  // PTR1 and PTR2
            const int bank = address == PTR1 ? BANK1 : BANK2;
            m_sfr.SetBit(bank, 0, Bit(result, 7));
            if (step) m_sfr.Write(bank, m_sfr.Read(bank) + 2 * step);
            break;
        }
    }
}

// Bulk copies for the test channel and the state file: `count` cells from an offset within a
// bank, running on into the following bank for at most 256 cells. Cells past the end of banked
// RAM (the last bank with a large count) are left out rather than read or written elsewhere.
int Cpu::ReadRamBank(std::span<uint8_t> out, int bank, int offset) const {
    const int base = (bank & 0xFF) * kBankSize + (offset & 0x7F);
    for (int i = 0; i < int(out.size()); ++i)
        if ((offset & 0x7F) + i <= 255 && base + i <= kBankedMask)
            out[i] = uint8_t(BankedCell(base + i));
    return int(out.size());
}

int Cpu::WriteRamBank(std::span<const uint8_t> in, int bank, int offset) {
    const int base = (bank & 0xFF) * kBankSize + (offset & 0x7F);
    for (int i = 0; i < int(in.size()); ++i)
        if ((offset & 0x7F) + i <= 255 && base + i <= kBankedMask) SetBankedCell(base + i, in[i]);
    return int(in.size());
}

int Cpu::SaveCommonRam(std::span<uint8_t> out) const {
    for (int i = 0; i < CommonRamSize(); ++i) out[i] = m_commonRam[i];
    return CommonRamSize();
}

int Cpu::RestoreCommonRam(std::span<const uint8_t> in) {
    for (int i = 0; i < CommonRamSize(); ++i) m_commonRam[i] = in[i];
    return CommonRamSize();
}

}  // namespace pebblecast::zr480

#pragma once
// The register file: 68 main-page registers, the 27 registers of page 1 that stand in for
// indices 37-63 while SYSCTL bit 7 is set, and the five port latches. Every register side
// effect lives in Write (and FirmwareWrite for the two bus-level ones), next to each other.
#include <array>
#include <cstdint>
#include <span>

#include "core/Registers.h"
#include "core/RelaxedCell.h"

namespace pebblecast::zr480 {

class Timer;

class SfrRam {
public:
    // Wiring to the owning CPU: the RAM bank count (for the bank clamp) and the timers
    // (started by writes to their control registers).
    void Bind(const int* bankCount, Timer* timer0, Timer* timer1, Timer* timer2);

    // Clears both pages and writes the power-on values. Port latches survive it.
    void Configure();
    // The chip register reset; cfg is bit 9 of program word 12.
    void ResetSequence(int cfg);

    ZR480_HOT void Write(int index, int value) {
        // Most registers are plain storage; only the others take the side-effect path.
        if (kPlainRegister[index]) {
            PlainWrite(index, value);
            return;
        }
        WriteWithEffects(index, value);
    }
    // Registers that are plain storage: reading and writing them has no effect.
    static constexpr bool IsPlain(int index) { return kPlainRegister[index]; }
    ZR480_HOT int PlainRead(int index) const { return m_main[index].Get(); }
    ZR480_HOT void PlainWrite(int index, int value) { m_main[index].Set(uint8_t(value)); }
    // A firmware write at data address `index`: LCDCTL and PALVL carry bus-level effects.
    void FirmwareWrite(int index, int value);
    ZR480_HOT int Read(int index) const {
        if (kPlainRegister[index]) return PlainRead(index);
        if (index >= kPage1First && index <= kPage1Last && Page1Selected())
            return m_page1[index - kPage1First];
        return RawRead(index);
    }
    ZR480_HOT int RawRead(int index) const {
        if (IsPcRegister(index)) return PcRegister(index);
        return m_main[index].Get();
    }
    ZR480_HOT void RawWrite(int index, int value) {
        if (IsPcRegister(index))
            SetPcRegister(index, value & 0xFF);
        else
            m_main[index].Set(uint8_t(value));
    }
    void SetBit(int index, int bit, int value);
    void RawBitWrite(int index, int bit, int value);

    // The program counter: PCL, PCH and PCX bit 0 as one 17-bit value. Every instruction moves
    // it, so it is kept whole and the three registers are read and written as views of it.
    ZR480_HOT int GetPC() const { return m_pc; }
    // Also clears the stored upper bits of PCX, as writing PCX through the PC does.
    ZR480_HOT void SetPC(int address) {
        m_pc = address & 0x1FFFF;
        m_pcxUpper = 0;
    }

    // Recomputes SCANL/SCANH from LCDCTL and SCANCTL. The step loop runs it after every
    // executed instruction; the burst loop only after a write to one of the two, which gives
    // the same values since the result depends on nothing else.
    ZR480_HOT void UpdateScanLines() {
        if (RawRead(LCDCTL) & kLcdEnable) {
            DriveScanLines();
        } else {
            RawWrite(SCANL, 0);
            RawWrite(SCANH, 0);
        }
    }

    // Registers whose change the CPU must act on after the instruction that made it: SYSCTL
    // (the run state follows bit 0), the scan-line inputs LCDCTL and SCANCTL, and port A's
    // registers and PAIE, which decide with SYSCTL and SCANCTL whether a pin interrupts.
    enum Change : uint8_t {
        kSysctlChange = 1,
        kScanInputChange = 2,
        kInterruptSourceChange = 4,
        kEveryChange = 7
    };
    ZR480_HOT bool Changed() const { return m_changes != 0; }
    // Whether the registers of `change` may have changed since the last call that took it.
    ZR480_HOT bool TakeChange(Change change) {
        if (!(m_changes & change)) return false;
        m_changes &= ~change;
        return true;
    }

    void SetKeyApplication(bool on) { m_keyApplication = on; }
    bool Page1Selected() const { return RawRead(SYSCTL) & kSysPage1; }
    uint8_t Latch(int port) const { return m_latches[port]; }

    int SaveMainPage(std::span<uint8_t> out) const;
    int SavePage1(std::span<uint8_t> out) const;
    int RestoreMainPage(std::span<const uint8_t> in);
    int RestorePage1(std::span<const uint8_t> in);

private:
    // Registers that are plain storage in their main-page slot: written and read with no
    // effect, outside the range register page 1 can stand in for, and not a view of the PC.
    static constexpr std::array<bool, kMainRegisterCount> kPlainRegister = [] {
        std::array<bool, kMainRegisterCount> plain{};
        for (int i = 0; i < kMainRegisterCount; ++i)
            plain[i] = kRegisters[i].write == WriteKind::Plain &&
                       !(i >= kPage1First && i <= kPage1Last) && !(i >= PCL && i <= PCX);
        return plain;
    }();

    static bool IsPcRegister(int index) { return unsigned(index - PCL) <= PCX - PCL; }
    int PcRegister(int index) const {
        return ((m_pc | m_pcxUpper << 16) >> 8 * (index - PCL)) & 0xFF;
    }
    void SetPcRegister(int index, int value) {
        const int shift = 8 * (index - PCL);
        const int whole = ((m_pc | m_pcxUpper << 16) & ~(0xFF << shift)) | value << shift;
        m_pc = whole & 0x1FFFF;
        m_pcxUpper = uint8_t(whole >> 16 & 0xFE);
    }
    void DriveScanLines();
    // Records a write to `index` that the CPU may have to act on; every write that can change
    // SYSCTL, LCDCTL or SCANCTL without RestoreMainPage comes through here.
    void NoteWrite(int index) {
        switch (kRegisters[index].write) {
            case WriteKind::SystemControl: m_changes |= kSysctlChange; break;
            case WriteKind::ScanControl: m_changes |= kScanInputChange; break;
            default: break;
        }
        if (index == PORTA || index == PALVL || index == PASEL || index == PAIE)
            m_changes |= kInterruptSourceChange;
    }
    void WriteWithEffects(int index, int value);
    static int PortOf(int index);  // index into kPorts of a data, level or select register
    uint8_t PortLevel(int port) const;
    uint8_t PortSelect(int port) const;
    void RecomputePort(int port);
    void StartTimerIfRunBitRises(int index, int value);

    std::array<RelaxedCell<uint8_t>, kMainRegisterCount> m_main;
    // PCL | PCH << 8 | PCX bit 0 << 16, and apart, so that the program counter needs no mask,
    // PCX bits 1-7, which are stored but have no function.
    int m_pc = 0;
    uint8_t m_pcxUpper = 0;
    std::array<uint8_t, kPage1RegisterCount> m_page1{};
    std::array<uint8_t, 5> m_latches{};
    bool m_keyApplication = false;
    uint8_t m_changes = kEveryChange;
    const int* m_bankCount = nullptr;
    std::array<Timer*, 3> m_timers{};
};

}  // namespace pebblecast::zr480

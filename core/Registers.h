#pragma once
// Register indices of the ZR480 register file and the bit names used across the core.
#include <cstdint>

// Marks the few tiny functions the emulation loop must have inlined whatever the size of
// their caller (the instruction decoder is one large function).
#define ZR480_HOT [[gnu::always_inline]] inline

namespace zr480 {

// Main-page register indices. 0-63 are reachable by firmware at data addresses 0x00-0x3F;
// 64-67 are internal.
enum Reg : uint8_t {
    IND0 = 0,
    PTR0 = 1,
    BANK0 = 2,
    IND1 = 3,
    PTR1 = 4,
    BANK1 = 5,
    SP = 6,
    PCL = 7,
    PCH = 8,
    PCX = 9,
    ACC = 10,
    TBL0 = 11,
    TBL1 = 12,
    TBL2 = 13,
    LCDDAT = 14,
    STATUS = 15,
    IND2 = 16,
    PTR2 = 17,
    BANK2 = 18,
    SYSCTL = 32,
    PTRCTL = 33,
    LCDADR = 34,
    LCDPAGE = 35,
    TMRIF = 36,
    T0CTL = 37,
    T0PRL = 38,
    T0PRH = 39,
    T1CTL = 42,
    T1PR = 43,
    T2CTL = 44,
    T2PR = 45,
    LCDCTL = 46,
    LCDMSK = 47,
    SCANCTL = 48,
    PORTA = 49,
    PALVL = 50,
    PASEL = 51,
    PAWAKE = 52,
    PAIE = 53,
    PAIF = 54,
    PORTB = 55,
    PBLVL = 56,
    PBSEL = 57,
    PORTC = 58,
    PCLVL = 59,
    PCSEL = 60,
    PORTD = 61,
    PORTE = 62,
    PDECFG = 63,
    SCANL = 66,
    SCANH = 67,
};

inline constexpr int kMainRegisterCount = 68;
inline constexpr int kPage1First = 37;  // page 1 stands in for indices 37-63
inline constexpr int kPage1Last = 63;
inline constexpr int kPage1RegisterCount = kPage1Last - kPage1First + 1;  // 27
inline constexpr int kFirmwareRegisterCount = 64;

// STATUS bits.
inline constexpr uint8_t CY = 1 << 0;
inline constexpr uint8_t DC = 1 << 1;
inline constexpr uint8_t Z = 1 << 2;
inline constexpr uint8_t OV = 1 << 3;
inline constexpr uint8_t LE = 1 << 4;
inline constexpr uint8_t GE = 1 << 5;

// SYSCTL bits.
inline constexpr uint8_t kSysFastClock = 1 << 0;
inline constexpr uint8_t kSysSleepOnHalt = 1 << 1;
inline constexpr uint8_t kSysGie = 1 << 2;
inline constexpr uint8_t kSysPage1 = 1 << 7;

// Timer control bits (T0CTL, T1CTL, T2CTL), as bit numbers.
inline constexpr int kTimerInterruptEnable = 4;
inline constexpr int kTimerWake = 7;  // timer 1 only: an overflow ends the sleep state

// Cpu states.
enum CpuState : int { kFastRun = 1, kSlowRun = 2, kStop = 3, kSleep = 4 };

inline constexpr bool Bit(unsigned value, unsigned bit) {
    return (value >> bit) & 1u;
}

}  // namespace zr480

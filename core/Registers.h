#pragma once
// Register indices of the ZR480 register file and the bit names used across the core.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Marks the few tiny functions the emulation loop must have inlined whatever the size of
// their caller (the instruction decoder is one large function).
#define ZR480_HOT [[gnu::always_inline]] inline

namespace pebblecast::zr480 {

// Every main-page register that has a name, one line each: name, index, how a write through
// the register file lands, what firmware access at its data address adds, the value the
// power-on sequence leaves (0 where not given) and the value the chip reset writes ({} where
// the reset leaves it alone). Indices 0-63 are reachable by firmware at data addresses
// 0x00-0x3F; 64-67 are internal. Unnamed indices are plain storage, 0 at power-on, untouched
// by the reset.
#define ZR480_REGISTERS(R)                         \
    R(IND0, 0, Plain, Port, 0, {})                 \
    R(PTR0, 1, Plain, None, 0, 0)                  \
    R(BANK0, 2, Bank, None, 0, 0)                  \
    R(IND1, 3, Plain, Port, 0, {})                 \
    R(PTR1, 4, Pointer, None, 0x80, 0x80)          \
    R(BANK1, 5, Bank, None, 0, 0)                  \
    R(SP, 6, Plain, None, 0, 0)                    \
    R(PCL, 7, Plain, None, 0, {})                  \
    R(PCH, 8, Plain, None, 0, {})                  \
    R(PCX, 9, Plain, None, 0, {})                  \
    R(ACC, 10, Plain, None, 0, {})                 \
    R(TBL0, 11, Plain, None, 0, 0)                 \
    R(TBL1, 12, Plain, None, 0, 0)                 \
    R(TBL2, 13, Plain, None, 0, 0)                 \
    R(LCDDAT, 14, Plain, Port, 0, {})              \
    R(STATUS, 15, Plain, None, 0, 0xC0)            \
    R(IND2, 16, Plain, Port, 0, {})                \
    R(PTR2, 17, Pointer, None, 0, 0x80)            \
    R(BANK2, 18, Bank, None, 0, {})                \
    R(SYSCTL, 32, SystemControl, None, 0, 0x10)    \
    R(PTRCTL, 33, Plain, None, 0xF0, 0xF0)         \
    R(LCDADR, 34, Plain, None, 0, 0)               \
    R(LCDPAGE, 35, Plain, None, 0, {})             \
    R(TMRIF, 36, Plain, None, 0, 0)                \
    R(T0CTL, 37, TimerControl, None, 0, 0)         \
    R(T0PRL, 38, Plain, None, 0, {})               \
    R(T0PRH, 39, Plain, None, 0, {})               \
    R(T1CTL, 42, TimerControl, None, 0, 0)         \
    R(T1PR, 43, Plain, None, 0, {})                \
    R(T2CTL, 44, TimerControl, None, 0, 0)         \
    R(T2PR, 45, Plain, None, 0, {})                \
    R(LCDCTL, 46, ScanControl, WriteEffect, 0, {}) \
    R(LCDMSK, 47, Plain, None, 0, {})              \
    R(SCANCTL, 48, ScanControl, None, 0, 0)        \
    R(PORTA, 49, PortData, None, 0, 0xFF)          \
    R(PALVL, 50, PortInput, WriteEffect, 0, 0)     \
    R(PASEL, 51, PortInput, None, 0xFF, 0xFF)      \
    R(PAWAKE, 52, Plain, None, 0, 0)               \
    R(PAIE, 53, Plain, None, 0, 0)                 \
    R(PAIF, 54, Plain, None, 0, 0)                 \
    R(PORTB, 55, PortData, None, 0, 0xFF)          \
    R(PBLVL, 56, PortInput, None, 0, 0)            \
    R(PBSEL, 57, PortInput, None, 0xFF, 0xFF)      \
    R(PORTC, 58, PortData, None, 0, 0xFF)          \
    R(PCLVL, 59, PortInput, None, 0, 0)            \
    R(PCSEL, 60, PortInput, None, 0x0F, 0xFF)      \
    R(PORTD, 61, PortData, None, 0, {})            \
    R(PORTE, 62, PortData, None, 0, {})            \
    R(PDECFG, 63, PortConfig, None, 0x33, 0x33)    \
    R(SCANL, 66, Plain, None, 0, {})               \
    R(SCANH, 67, Plain, None, 0, {})

enum Reg : uint8_t {
#define ZR480_REGISTER_INDEX(name, index, write, bus, powerOn, reset) name = index,
    ZR480_REGISTERS(ZR480_REGISTER_INDEX)
#undef ZR480_REGISTER_INDEX
};

inline constexpr int kMainRegisterCount = 68;
inline constexpr int kPage1First = 37;  // page 1 stands in for indices 37-63
inline constexpr int kPage1Last = 63;
inline constexpr int kPage1RegisterCount = kPage1Last - kPage1First + 1;  // 27
inline constexpr int kFirmwareRegisterCount = 64;

// How a write through the register file lands, before the page select (which sends indices
// 37-63 to page 1 while SYSCTL bit 7 is set).
enum class WriteKind : uint8_t {
    Plain,          // stored
    Bank,           // clamped to the RAM bank count
    Pointer,        // stored with bit 7 set
    TimerControl,   // a rising run bit starts the timer
    SystemControl,  // the run state follows the clock select after the instruction
    ScanControl,    // the scan lines follow after the instruction
    PortData,       // the port formula, and the latch takes the value
    PortInput,      // a level or select register: the port's pins are recomputed
    PortConfig,     // PDECFG: ports D and E are recomputed
};

// What firmware access at the register's data address adds (the data bus's part).
enum class BusKind : uint8_t {
    None,
    Port,         // reads and writes reach RAM or the LCD and may step a pointer
    WriteEffect,  // a write carries an effect of its own first or after
};

struct RegisterInfo {
    std::string_view name;  // empty for an unnamed register
    WriteKind write = WriteKind::Plain;
    BusKind bus = BusKind::None;
    uint8_t powerOn = 0;
    std::optional<uint8_t> reset;
};

inline constexpr std::array<RegisterInfo, kMainRegisterCount> kRegisters = [] {
    std::array<RegisterInfo, kMainRegisterCount> table{};
#define ZR480_REGISTER_INFO(name, index, write, bus, powerOn, reset) \
    table[index] = {#name, WriteKind::write, BusKind::bus, powerOn, reset};
    ZR480_REGISTERS(ZR480_REGISTER_INFO)
#undef ZR480_REGISTER_INFO
    return table;
}();

// STATUS bits.
inline constexpr uint8_t CY = 1 << 0;
inline constexpr uint8_t DC = 1 << 1;
inline constexpr uint8_t Z = 1 << 2;
inline constexpr uint8_t OV = 1 << 3;
inline constexpr uint8_t LE = 1 << 4;
inline constexpr uint8_t GE = 1 << 5;

// SYSCTL fields.
inline constexpr uint8_t kSysFastClock = 1 << 0;    // fast run when set, slow run when clear
inline constexpr uint8_t kSysSleepOnHalt = 1 << 1;  // HALT enters sleep, else stop
inline constexpr uint8_t kSysGie = 1 << 2;          // global interrupt enable
inline constexpr uint8_t kSysPage1 = 1 << 7;        // indices 37-63 reach register page 1

// PTRCTL fields: which pointers step after an access through their port, and which way
// (set: up).
inline constexpr uint8_t kStepPointer0 = 1 << 0;
inline constexpr uint8_t kStepPointer1 = 1 << 1;
inline constexpr uint8_t kStepLcdAddress = 1 << 2;
inline constexpr uint8_t kStepPointer2 = 1 << 3;
inline constexpr uint8_t kStepUpPointer0 = 1 << 4;
inline constexpr uint8_t kStepUpPointer1 = 1 << 5;
inline constexpr uint8_t kStepUpLcdAddress = 1 << 6;
inline constexpr uint8_t kStepUpPointer2 = 1 << 7;

// Timer control fields (T0CTL, T1CTL, T2CTL).
inline constexpr uint8_t kTimerPrescaler = 0x03;  // index into the timer's prescalers
inline constexpr uint8_t kTimerInhibit = 1 << 2;  // timer 0 only: stops it counting
inline constexpr uint8_t kTimerRun = 1 << 3;
inline constexpr uint8_t kTimerInterruptEnable = 1 << 4;
inline constexpr uint8_t kTimerWake = 1 << 7;  // timer 1 only: an overflow ends the sleep state

// LCDCTL fields.
inline constexpr uint8_t kLcdDrive = 0x03;     // 0 leaves the panel dark
inline constexpr uint8_t kLcdEnable = 1 << 5;  // display and key-scan output on
inline constexpr uint8_t kLcdBlank = 1 << 6;

// LCDMSK fields: which columns and dot rows stay visible.
inline constexpr int kLcdMaskColumnsShift = 6;    // bits 7-6: 1 first column, 2 last, 3 both ends
inline constexpr uint8_t kLcdMaskRow0 = 1 << 5;   // page 0 bit 0 off
inline constexpr uint8_t kLcdMaskRow31 = 1 << 4;  // page 3 bit 7 off
inline constexpr uint8_t kLcdMaskRows24To30 = 1 << 3;  // page 3 all but bit 7 off
inline constexpr uint8_t kLcdMaskPage2 = 1 << 2;
inline constexpr uint8_t kLcdMaskPage1 = 1 << 1;
inline constexpr uint8_t kLcdMaskRows1To7 = 1 << 0;  // page 0 all but bit 0 off

// SCANCTL fields.
inline constexpr uint8_t kScanLine = 0x0F;        // the scan line driven low
inline constexpr uint8_t kScanAllLines = 1 << 4;  // drive every line low
inline constexpr uint8_t kScanOutput = 1 << 5;    // scan output enable
inline constexpr uint8_t kScanHold = 1 << 6;      // lines left as they are; pin interrupts on
inline constexpr uint8_t kScanEnable = 1 << 7;    // scanning and pin interrupts on

// Cpu states.
enum CpuState : int { kFastRun = 1, kSlowRun = 2, kStop = 3, kSleep = 4 };

inline constexpr bool Bit(unsigned value, unsigned bit) {
    return (value >> bit) & 1u;
}

}  // namespace pebblecast::zr480

#pragma once
// The emulated ZR480 microcontroller: program memory, data memory, ALU and every on-chip
// unit, driven one Tick at a time by the emulation thread.
//
// The implementation is split by unit of behaviour: CCpu.cpp (init, tick, power states),
// CCpuExecute.cpp (instruction decoder), CCpuDataBus.cpp (data addresses, RAM, pointers),
// CCpuControlFlow.cpp (program counter, return stack, repeat, interrupts).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "CAlu.h"
#include "CKeyStatus.h"
#include "CLCDRam.h"
#include "CSFRRam.h"
#include "CSystemClock.h"
#include "CTimer.h"
#include "CWDT.h"
#include "HostClock.h"
#include "RelaxedCell.h"

namespace zr480 {

inline constexpr int kProgramWords = 0x200000;
inline constexpr uint32_t kFetchMask = 0x1FFFFF;
inline constexpr int kBankSize = 128;
inline constexpr int kBankedBanks = 256;
inline constexpr int kModeNormal = 3;
inline constexpr int kModeProvisional = 254;
inline constexpr int kVariantZR480 = 0;
inline constexpr int kVariantUnknown = 255;
inline constexpr int kPortVector = 2;
inline constexpr int kTimerVector = 8;

// Tick results.
inline constexpr int kTickNothing = 0;
inline constexpr int kTickUndefined = 1;
inline constexpr int kTickDone = 2;

class CCpu {
public:
    CCpu();
    virtual ~CCpu();
    CCpu(const CCpu&) = delete;
    CCpu& operator=(const CCpu&) = delete;

    // The host clock drives the peripheral gate and the power-state waits.
    void SetHostClock(IHostClock* clock);

    void Init(int bankCount, int operatingMode, const std::string& chipModel);
    int Tick();
    int GetCpuState() const { return m_cpuState.load(std::memory_order_relaxed); }
    void SetCpuState(int state) { m_cpuState.store(state, std::memory_order_relaxed); }
    // After an instruction completes: SYSCTL bit 0 picks fast or slow run.
    void SyncRunState();
    bool WakeCondition() const;
    // Fast run when SYSCTL bit 0 is set, slow run otherwise.
    void WakeUp();

    // Program memory.
    uint16_t FetchWord(uint32_t address) const { return m_program[address & kFetchMask]; }
    void CopyImage(uint32_t start, std::span<const uint16_t> words);

    // Instruction decoder (CCpuExecute.cpp): 0 done, 1 undefined word.
    int Execute();

    // Data bus (CCpuDataBus.cpp).
    int ReadData(int address);
    int ReadDataRmw(int address);
    void WriteData(int address, int value);
    void CarryHook(int address, int result, int carry);
    void BorrowHook(int address, int result, int carry);
    int ReadRamBank(std::span<uint8_t> out, int bank, int offset) const;
    int WriteRamBank(std::span<const uint8_t> in, int bank, int offset);
    int SaveCommonRam(std::span<uint8_t> out) const;
    int RestoreCommonRam(std::span<const uint8_t> in);
    int BankedCell(int linear) const { return m_banked[linear & kBankedMask].Get(); }
    void SetBankedCell(int linear, int value) {
        m_banked[linear & kBankedMask].Set(uint16_t(value));
    }
    int CommonRamSize() const { return m_commonRamSize; }

    // Control flow (CCpuControlFlow.cpp).
    int GetPC() const { return m_sfr.GetPC(); }
    void SetPC(int address) { m_sfr.SetPC(address); }
    void AdvancePC(int n);
    void PushReturn(int address);
    int PopReturn();
    void EnterVector(int vector);
    void InterruptCheck();
    int RepeatCounter() const { return m_repeatCounter; }
    int RepeatAddress() const { return m_repeatAddress; }

    // Runs the peripheral tick now, as if the 30 µs gate had opened.
    void PeripheralTick();

    CSFRRam& Sfr() { return m_sfr; }
    const CSFRRam& Sfr() const { return m_sfr; }
    CLCDRam& Lcd() { return m_lcd; }
    const CLCDRam& Lcd() const { return m_lcd; }
    CKeyStatus& Keys() { return m_keys; }
    CTimer& Timer(int n) { return *m_timerList[n]; }
    const CAlu& Alu() const { return m_alu; }
    const CSystemClock& SystemClock() const { return m_systemClock; }
    int ChipVariant() const { return m_chipVariant; }
    int BankCount() const { return m_bankCount; }
    int InstructionCycles() const { return m_instructionCycles; }

private:
    static constexpr int kBankedMask = kBankedBanks * kBankSize - 1;

    int InstructionCycle();
    void PeripheralGate();
    void SleepTick();
    void HandleTimerLatch(int n);
    // Register access as instructions see it.
    int Acc() const { return m_sfr.RawRead(ACC); }
    void SetAcc(int value) { m_sfr.Write(ACC, value); }
    int Carry() const { return m_sfr.RawRead(STATUS) & CY; }
    void SetFlags(uint8_t mask, uint8_t flags);
    void SetZ(int value) { SetFlags(Z, (value & 0xFF) == 0 ? Z : 0); }
    void CopyAluFlags(uint8_t mask) { SetFlags(mask, m_alu.Flags()); }
    void Branch(int target) { SetPC((GetPC() & 0x10000) + target); }
    int ReadRmw(int f) { return f < m_rmwLimit ? ReadDataRmw(f) : ReadData(f); }
    int PointerView(int f, int value) const;
    int TableAddress() const;
    void TableRead(int f, uint32_t t);
    void SetTableAddress(uint32_t t);
    void Halt();
    // Execute helpers by instruction group.
    int ExecuteSpecial(uint16_t w, uint16_t n);
    void ExecuteRegisterOp(int hi, int f);
    void ExecuteLiteralOp(int hi, int k, uint16_t n);
    void ExecuteBitOp(uint16_t w, uint16_t n);
    void ExecuteMoveOrPage(uint16_t w);
    int ReadStorage(int effective, int bank) const;
    void WriteStorage(int effective, int bank, int value);
    void StepIndirect(int address);
    void StepLcdAddress();
    int LcdPortValue() const;

    // Members in the order the chip is built.
    std::unique_ptr<uint8_t[]> m_commonRam;
    std::array<RelaxedCell<uint16_t>, kBankedBanks * kBankSize> m_banked;
    std::unique_ptr<uint16_t[]> m_program;
    int m_cycleCounter = 1;
    int m_instructionCycles = 1;
    int m_repeatCounter = 0;
    int m_repeatAddress = 0;
    int m_rmwLimit = 0;
    CWDT m_watchdog;
    CAlu m_alu;
    std::atomic<int> m_cpuState{kFastRun};
    int m_operatingMode = 0;
    int m_commonRamSize = 0;
    std::string m_chipModel;
    int m_chipVariant = kVariantUnknown;
    int m_bankCount = 0;
    CKeyStatus m_keys;
    CTimer0 m_timer0;
    CTimer1 m_timer1;
    CTimer2 m_timer2;
    std::array<CTimer*, 3> m_timerList{&m_timer0, &m_timer1, &m_timer2};
    CSFRRam m_sfr;
    CLCDRam m_lcd;
    CSystemClock m_systemClock;

    // Host timing for the 30 µs peripheral gate.
    IHostClock* m_host = nullptr;
    int64_t m_gateTimestamp = 0;
    int64_t m_tickNs = 0;
    int m_gatePollInterval = 1;
    int m_gatePollCountdown = 1;
};

}  // namespace zr480

#pragma once
// The machine controller: the one object through which a user interface or the headless
// runner drives the emulated calculator, and the owner of the emulation thread.
//
// Threads: the controller's operations are called from one thread (the "UI thread"); the
// emulation thread runs RunBurst in a loop between Start and Stop. What both touch is
// race-free: the run and thread-alive flags, the cpu state and the CPU's attention flag are
// atomics, register, LCD and banked RAM cells are relaxed atomics, key presses and ON-line
// changes are handed over by KeyMatrix, and the wake event that ends the stop state is an
// AutoResetEvent (a mutex and a condition variable). Stop joins the thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "core/AutoResetEvent.h"
#include "core/Cpu.h"
#include "core/HostClock.h"

namespace pebblecast::zr480 {

class Machine {
public:
    explicit Machine(std::unique_ptr<HostClock> clock = std::make_unique<SteadyClock>());
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // What the program and `zr480 run` do at start-up: Configure ("ZR480", 64 banks, 67 LCD
    // columns), Reset when not reset, LoadImage (the fix-up changes `words`), ResetChip(false).
    // The machine is then ready for Start (or for RunPass on the caller's thread).
    void Boot(std::span<uint16_t> words);

    void Configure(const std::string& model, int bankCount, int lcdColumnCount);
    bool IsReset() const { return m_resetDone; }
    void Reset();
    // Applies the image fix-up to `words` (the caller's copy changes too) and copies it into
    // program memory from address 0.
    void LoadImage(std::span<uint16_t> words);
    void ResetChip(bool keepKeys);

    // Starts the emulation thread; while the run flag is still set (Stop not called since the
    // last Start), the thread is left as it is.
    void Start();
    void Stop();
    bool IsThreadAlive() const { return m_threadAlive.load(); }

    int GetCpuState() const { return m_cpu.GetCpuState(); }
    // Off for the keypad: in the stop state, or in the pause before it, when a key reaches
    // nothing any more. The flag is read first: once it falls, the stop state is visible.
    bool IsOff() const { return m_cpu.Stopping() || GetCpuState() == kStop; }
    void WakeCpu() { m_wakeEvent.Set(); }
    void PressKey(int firstIndex, int firstBit, int secondIndex, int secondBit);
    void ReleaseKey(int firstIndex, int firstBit, int secondIndex, int secondBit);
    // Sets (`high`) or clears PORTA bit `bit` (0-7) without side effects. While the emulation
    // thread runs, the change is handed to it and made at its next pass, so that it cannot
    // undo a port write of the firmware; otherwise it is made at once.
    void SetPortPin(int bit, bool high);

    // Visible frame of LCD page `page` (0-3): the page after the display-enable and blanking
    // rules applied to its first LCD-column-count entries.
    void ReadLcdPage(int page, std::span<uint8_t, kLcdPageColumns> out) const;
    void WriteLcdPage(int page, std::span<const uint8_t, kLcdPageColumns> in);
    int ReadRamBank(std::span<uint8_t> out, int bank, int offset) const;
    int WriteRamBank(std::span<const uint8_t> in, int bank, int offset);

    // Snapshot operations used by the state file; each returns the number of bytes used.
    int SaveCommonRam(std::span<uint8_t> out) const { return m_cpu.SaveCommonRam(out); }
    int RestoreCommonRam(std::span<const uint8_t> in) { return m_cpu.RestoreCommonRam(in); }
    int SaveRegisters(std::span<uint8_t> out) const { return m_cpu.Sfr().SaveMainPage(out); }
    int RestoreRegisters(std::span<const uint8_t> in) { return m_cpu.Sfr().RestoreMainPage(in); }
    int SavePage1(std::span<uint8_t> out) const { return m_cpu.Sfr().SavePage1(out); }
    int RestorePage1(std::span<const uint8_t> in) { return m_cpu.Sfr().RestorePage1(in); }

    // One pass of the emulation-thread loop: pacing, key hand-over and one controller step.
    // False when the machine must stop (run flag cleared, or an undefined instruction).
    // The headless runner calls it on its own thread instead of Start; it is also the
    // reference that RunBurst is held to.
    bool RunPass();
    bool Step();

    struct BurstResult {
        uint64_t passes = 0;        // passes run
        uint64_t instructions = 0;  // of which ran an instruction to its end
        bool stopped = false;       // the last pass returned false
    };
    // Runs up to `maxPasses` passes, leaving the machine after each exactly as RunPass would,
    // and returns early when a pass returns false or leaves the CPU outside the run states
    // (so that a caller never blocks in the stop state unless it calls again). While the CPU
    // runs with nothing to hand over, it runs instructions back to back and does the per-pass
    // bookkeeping only where something can have changed: at the peripheral gate's poll, at the
    // yield, when the UI raises the attention flag, and while keys are held.
    BurstResult RunBurst(uint64_t maxPasses);

    // Marks the machine runnable without a thread, for callers that drive RunPass themselves.
    void SetRunFlag(bool run) {
        m_run.store(run);
        m_cpu.RaiseAttention();
    }

    Cpu& GetCpu() { return m_cpu; }
    const Cpu& GetCpu() const { return m_cpu; }
    HostClock& Clock() { return *m_clock; }
    int LcdColumnCount() const { return m_lcdColumnCount; }
    const std::string& ChipModel() const { return m_chipModel; }

private:
    void ThreadMain();
    // How many passes the burst may run back to back from here: none while the next pass
    // needs RunPass.
    int BurstLength(uint64_t passesLeft) const;
    // The stop state's step: blocks on the wake event, then wakes the CPU when the wake
    // condition holds. Kept out of the step loop, which it would only slow down.
    [[gnu::noinline]] void AwaitWakeUp();

    std::unique_ptr<HostClock> m_clock;
    std::thread m_thread;
    bool m_resetDone = false;
    std::string m_chipModel;
    int m_lcdColumnCount = 0;
    Cpu m_cpu;
    AutoResetEvent m_wakeEvent;
    int m_operatingMode = kModeProvisional;
    int m_bankCount = 0;
    std::atomic<bool> m_run{false};
    std::atomic<bool> m_threadAlive{false};
    // The thread gives the processor away once every this many passes, so that on a busy host
    // the user interface keeps its share of it. A yield is part of the emulated timing (on the
    // virtual clock it advances time), so the count stays exactly this: the pass counter runs
    // 0 to 15000 and yields on the pass after. It carries over from one thread run to the next.
    static constexpr int kPassesBetweenYields = 15001;
    int m_passesToYield = kPassesBetweenYields;
};

}  // namespace pebblecast::zr480

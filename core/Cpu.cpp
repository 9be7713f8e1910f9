#include "core/Cpu.h"

#include <algorithm>

namespace pebblecast::zr480 {

namespace {

struct ChipModelInfo {
    const char* name;
    int variant, rmwLimit, commonRamSize;
};
// Only the ZR480 is configured and has defined behaviour; the other models are recognised
// by name only.
constexpr ChipModelInfo kChipModels[] = {
    {"ZR480", 0, 64, 64}, {"ZR450", 1, 55, 73},  {"ZR461", 1, 55, 73},
    {"ZR410", 2, 55, 73}, {"ZRP410", 3, 58, 70}, {"ZR419", 4, 50, 78},
};

static_assert([] {
    for (const ChipModelInfo& m : kChipModels)
        if (m.commonRamSize > kMaxCommonRamSize) return false;
    return true;
}());

const ChipModelInfo* FindChipModel(const std::string& name) {
    for (const auto& m : kChipModels)
        if (name == m.name) return &m;
    return nullptr;
}

}  // namespace

Cpu::Cpu() : m_program(std::make_unique<uint16_t[]>(kProgramWords)) {
    m_sfr.Bind(&m_bankCount, &m_timer0, &m_timer1, &m_timer2);
}

void Cpu::SetHostClock(HostClock* clock) {
    m_host = clock;
    m_tickNs = clock->TickNs();
    m_gatePollInterval = m_tickNs ? 1 : clock->GatePollInterval();
    m_gatePollCountdown = 1;
}

void Cpu::Init(int bankCount, int operatingMode, const std::string& chipModel) {
    // Another chip starts with a common RAM of its own.
    if (operatingMode != m_operatingMode || chipModel != m_chipModel) m_commonRamSize = 0;
    m_operatingMode = operatingMode;
    m_chipModel = chipModel;
    m_rmwLimit = 0;
    const ChipModelInfo* model = FindChipModel(chipModel);
    m_chipVariant = model ? model->variant : kVariantUnknown;
    if (model) m_rmwLimit = model->rmwLimit;
    // Without common RAM every data address reaches banked RAM.
    if (m_commonRamSize == 0 && operatingMode == kModeNormal && model) {
        m_commonRamSize = model->commonRamSize;
        std::fill_n(m_commonRam.begin(), m_commonRamSize, uint8_t{0});
    }
    if (m_chipVariant != kVariantZR480) {
        m_opTable = m_plainOpTable = kIdleTable.data();
    } else if (m_commonRamSize == 64 && m_rmwLimit == 64) {
        m_opTable = kOpTable.data();
        m_plainOpTable = kPlainOpTable.data();
    } else {
        m_opTable = kAnyOperandTable.data();
        m_plainOpTable = kPlainAnyOperandTable.data();
    }
    m_sfr.Configure();
    m_repeatCounter = 0;
    SetCpuState(kFastRun);
    m_bankCount = bankCount;
    std::fill_n(m_program.get(), kProgramWords, uint16_t{0});
    m_instructionCycles = 1;
    m_cycleCounter = 1;
    m_keys.Initialise(&m_sfr);
    m_gateTimestamp = m_host ? m_host->NowNs() : 0;
    for (Timer* t : m_timerList) t->Initialise(&m_systemClock, &m_sfr);
}

void Cpu::CopyImage(uint32_t start, std::span<const uint16_t> words) {
    start &= kFetchMask;
    const size_t count = std::min<size_t>(words.size(), kProgramWords - start);
    std::copy_n(words.begin(), count, m_program.get() + start);
}

Cpu::Gate Cpu::PollTick() {
    PeripheralGate();
    // Clock steps change nothing once the clock has settled, so only polled ticks take them.
    m_systemClock.Step();
    m_gatePollCountdown = m_systemClock.Settled() ? m_gatePollInterval : 1;
    // Nothing in the rest of the tick reads the clock, so advancing it now is the same as
    // advancing it at the end of the tick.
    if (m_tickNs) m_host->AdvanceTick();
    switch (GetCpuState()) {
        case kFastRun: return m_systemClock.MainGate() ? Gate::Open : Gate::Shut;
        case kSlowRun: return m_systemClock.SubGate() ? Gate::Open : Gate::Shut;
        default: return Gate::PoweredDown;
    }
}

// The instruction's ticks in a burst: no poll falls among them (a burst stops while one may),
// and the cycle counter and the instruction's cycles, which a pass leaves at 1, stay at 1. The tick
// countdown and the instructions left are held in registers for the length of the burst.
Cpu::BurstEnd Cpu::RunInstructions(int count) {
    // A repeat lasts a few instructions: its run checks the count after each.
    if (RepeatPending()) return RunCounted<true, false>(count);
    // Every instruction takes at least one tick, so unless the count ends the burst before
    // the countdown can, the countdown alone decides where it ends.
    return count < m_gatePollCountdown - 2 ? RunCounted<true, true>(count)
                                           : RunCounted<false, true>(count);
}

// The attention flag is read once, before the burst: a burst spans fewer ticks than the poll
// interval, so a request raised meanwhile waits no longer than it would for the gate's poll.
template <bool CountLimited, bool Plain>
Cpu::BurstEnd Cpu::RunCounted(int count) {
    const OpHandler* const table = Plain ? m_plainOpTable : m_opTable;
    const uint16_t* const program = m_program.get();
    // Timers count only in passes, so an overflow not latched now is not latched in the burst.
    const bool timersMayRequest = TimerOverflowLatched();
    int countdown = m_gatePollCountdown;
    int run = 0;
    ExecResult result;
    // With no repeat in progress, whether the interrupt check takes an interrupt changes only
    // with an interrupt's entry and with the registers that report a change: it is known
    // between two of them.
    bool interruptRequested = Plain && InterruptRequested(timersMayRequest);
    for (;;) {
        ++run;
        if constexpr (Plain) {
            if (interruptRequested) [[unlikely]] {
                TakeInterrupts();
                interruptRequested = InterruptRequested(timersMayRequest);
            }
        } else {
            InterruptCheck(timersMayRequest);
        }
        const unsigned pc = unsigned(GetPC());
        const unsigned w = program[pc];
        result = table[w >> 6](*this, int(pc), uint16_t(w));
        if (result <= ExecResult::DoneInTwoCycles) [[likely]] {
            countdown -= int(result);
        } else {
            if (result == ExecResult::Undefined) {
                --countdown;  // the tick that met it
                break;
            }
            countdown -= result == ExecResult::DoneInTwoCyclesChangingRegisters ? 2 : 1;
            // What a write to SYSCTL, the scan-line inputs or the interrupt sources asks for.
            if (m_sfr.TakeChange(SfrRam::kScanInputChange)) m_sfr.UpdateScanLines();
            SyncRunState();
            m_sfr.TakeChange(SfrRam::kInterruptSourceChange);
            interruptRequested = Plain && InterruptRequested(timersMayRequest);
            if (result == ExecResult::Halted) break;
            if (result == ExecResult::Repeat) {
                // The burst ends so that the next one runs what REP repeats.
                result = ExecResult::Done;
                break;
            }
        }
        if (countdown <= 2) break;
        if (CountLimited && run == count) break;
        if (!Plain && !RepeatPending()) break;
    }
    m_gatePollCountdown = countdown;
    return {run, result};
}

// Ties the timers to host time: at most one peripheral tick per 30 µs.
void Cpu::PeripheralGate() {
    if (!m_host) return;
    const int64_t now = m_host->NowNs();
    if (m_gateTimestamp == 0 || now == 0) return;
    if (now - m_gateTimestamp < kPeripheralGateNs) return;
    m_gateTimestamp = now;
    PeripheralTick();
}

void Cpu::WakeUp() {
    SetCpuState(m_sfr.RawRead(SYSCTL) & kSysFastClock ? kFastRun : kSlowRun);
}

void Cpu::PeripheralTick() {
    switch (GetCpuState()) {
        case kFastRun:
        case kSlowRun:
            for (int n = 0; n < 3; ++n) {
                Timer& timer = *m_timerList[n];
                if (!timer.Running()) continue;
                timer.Step();
                if (timer.Overflow()) ShowTimerOverflow(n);
            }
            break;
        case kSleep: SleepTick(); break;
        default: break;
    }
}

void Cpu::ShowTimerOverflow(int n) {
    Timer& timer = *m_timerList[n];
    m_sfr.RawBitWrite(TMRIF, n, 1);
    const bool gie = m_sfr.Read(SYSCTL) & kSysGie;
    if (!gie || !(m_sfr.RawRead(timer.ControlRegister()) & kTimerInterruptEnable))
        timer.ClearOverflow();
}

void Cpu::SleepTick() {
    if (m_host) m_host->WaitMs(kSleepTickMs);
    m_keys.ApplyKeys();
    if (m_timer1.Running()) m_timer1.Step();
    if (WakeCondition()) WakeUp();
    if ((m_sfr.RawRead(T1CTL) & kTimerWake) && m_timer1.Overflow()) {
        WakeUp();
        ShowTimerOverflow(1);
    }
}

bool Cpu::WakeCondition() const {
    const int scan = m_sfr.RawRead(SCANCTL);
    const int wake = m_sfr.RawRead(PAWAKE);
    const int portA = m_sfr.RawRead(PORTA);
    if (!(scan & kScanHold)) return (m_sfr.Read(PALVL) & wake & ~portA & 0xFF) != 0;
    if (!(m_sfr.Read(SYSCTL) & kSysSleepOnHalt)) return false;
    return (wake & ~portA & 0xFF) != 0;
}

// HALT: the stop state comes after a 200 ms pause of the emulation thread; the sleep state
// at once.
void Cpu::Halt() {
    AdvancePC(1);
    if (!(m_sfr.Read(SYSCTL) & kSysSleepOnHalt)) {
        m_stopping.store(true, std::memory_order_release);
        if (m_host) m_host->WaitMs(kStopWaitMs);
        SetCpuState(kStop);
        m_stopping.store(false, std::memory_order_release);
    } else {
        SetCpuState(kSleep);
    }
}

}  // namespace pebblecast::zr480

#include "core/Machine.h"

#include <algorithm>

#include "core/FirmwareImage.h"
#include "core/LcdFrame.h"
#include "core/Registers.h"

namespace pebblecast::zr480 {

namespace {
constexpr int kZR480BankCount = 64;
}

Machine::Machine(std::unique_ptr<HostClock> clock) : m_clock(std::move(clock)) {
    m_cpu.SetHostClock(m_clock.get());
    // A provisional reset with no chip model: the real configuration must be followed by a
    // second Reset.
    Configure("", 255, 0);
    m_operatingMode = kModeProvisional;
    Reset();
    m_operatingMode = kModeNormal;
    m_resetDone = false;
}

Machine::~Machine() {
    Stop();
}

void Machine::Configure(const std::string& model, int bankCount, int lcdColumnCount) {
    m_chipModel = model;
    m_bankCount = bankCount;
    m_lcdColumnCount = lcdColumnCount;
}

void Machine::Reset() {
    m_run.store(false);
    m_cpu.Init(m_bankCount, m_operatingMode, m_chipModel);
    m_resetDone = true;
}

void Machine::LoadImage(std::span<uint16_t> words) {
    ApplyImageFixUp(words);
    m_cpu.CopyImage(0, words);
}

void Machine::ResetChip(bool keepKeys) {
    m_cpu.Lcd().Clear();
    m_cpu.SetPC(0);
    if (m_cpu.ChipVariant() == kVariantZR480)
        m_cpu.Sfr().ResetSequence(Bit(m_cpu.FetchWord(12), 9));
    if (!keepKeys) m_cpu.Keys().Clear();
}

void Machine::Boot(std::span<uint16_t> words) {
    Configure("ZR480", kZR480BankCount, kLcdPanelColumns);
    if (!IsReset()) Reset();
    LoadImage(words);
    ResetChip(false);
}

void Machine::Start() {
    if (m_run.load()) return;                  // already running: the thread is left alone
    if (m_thread.joinable()) m_thread.join();  // a thread that ended on an undefined word
    m_wakeEvent.Reset();
    m_run.store(true);
    m_threadAlive.store(true);
    m_thread = std::thread(&Machine::ThreadMain, this);
}

void Machine::Stop() {
    m_resetDone = false;
    m_run.store(false);
    m_cpu.RaiseAttention();
    m_wakeEvent.Set();  // a thread blocked in the stop state wakes and sees the run flag
    if (m_thread.joinable()) m_thread.join();
    // Nobody waits any more; a signal left over would let a later stop-state pass on the
    // caller's thread run without a wake-up.
    m_wakeEvent.Reset();
}

void Machine::ThreadMain() {
    // A burst returns now and then even while the CPU runs, for the run flag's test here.
    constexpr uint64_t kPassesPerBurst = 1 << 20;
    while (m_run.load(std::memory_order_relaxed)) {
        if (RunBurst(kPassesPerBurst).stopped) break;
    }
    m_threadAlive.store(false);
}

Machine::BurstResult Machine::RunBurst(uint64_t maxPasses) {
    BurstResult result;
    while (result.passes < maxPasses) {
        const int length = BurstLength(maxPasses - result.passes);
        if (length == 0) {
            // The whole pass. The flag is lowered before it, so a request made meanwhile
            // raises it again; taking the flag makes what the UI handed over visible.
            m_cpu.TakeAttention();
            const bool running = m_cpu.InRunState();
            ++result.passes;
            if (!RunPass()) {
                result.stopped = true;
                return result;
            }
            if (running) ++result.instructions;
            if (!m_cpu.InRunState()) return result;
            continue;
        }
        const Cpu::BurstEnd end = m_cpu.RunInstructions(length);
        result.passes += uint64_t(end.instructions);
        m_passesToYield -= end.instructions;
        if (end.last == ExecResult::Undefined) {
            result.instructions += uint64_t(end.instructions - 1);
            result.stopped = true;
            return result;
        }
        result.instructions += uint64_t(end.instructions);
        if (end.last == ExecResult::Halted) return result;
    }
    return result;
}

// Back to back only in a run state, with no held keys to apply, nothing handed over, the
// yield's pass still ahead and no gate poll due.
int Machine::BurstLength(uint64_t passesLeft) const {
    if (!m_cpu.InRunState() || m_cpu.Keys().AppliesKeys() || m_cpu.PollDue() ||
        m_cpu.AttentionRaised())
        return 0;
    return int(std::min<uint64_t>(passesLeft, uint64_t(m_passesToYield - 1)));
}

bool Machine::RunPass() {
    if (--m_passesToYield == 0) {
        m_passesToYield = kPassesBetweenYields;
        m_clock->Yield();
    }
    m_cpu.Keys().Pass();
    return Step();
}

bool Machine::Step() {
    if (!m_run.load(std::memory_order_relaxed)) return false;
    if (m_cpu.GetCpuState() == kStop) {
        AwaitWakeUp();
        return true;
    }
    if (m_cpu.RunInstruction() == TickResult::Undefined) return false;
    m_cpu.SyncRunState();
    return true;
}

void Machine::AwaitWakeUp() {
    m_wakeEvent.Wait();
    // The wake sequence lowers the ON line before it signals the event; the line change
    // handed over meanwhile must be in PORTA before the wake condition reads it.
    m_cpu.Keys().TakeHandOver();
    if (m_cpu.WakeCondition()) m_cpu.WakeUp();
}

void Machine::PressKey(int firstIndex, int firstBit, int secondIndex, int secondBit) {
    m_cpu.Keys().PressKey({firstIndex, firstBit, secondIndex, secondBit});
    m_cpu.RaiseAttention();
}

void Machine::ReleaseKey(int firstIndex, int firstBit, int secondIndex, int secondBit) {
    m_cpu.Keys().ReleaseKey({firstIndex, firstBit, secondIndex, secondBit});
    m_cpu.RaiseAttention();
}

void Machine::SetPortPin(int bit, bool high) {
    if (bit < 0 || bit > 7) return;  // PORTA has eight pins
    // While the thread runs, PORTA is the thread's: the firmware writes its scan lines there,
    // and a write from here would race with them and could undo one. The thread-alive flag
    // falls only after the thread's last pass, so without a thread the caller owns PORTA.
    if (m_threadAlive.load()) {
        m_cpu.Keys().SetPortPin(bit, high);
        m_cpu.RaiseAttention();
    } else {
        m_cpu.Sfr().RawBitWrite(PORTA, bit, high ? 1 : 0);
    }
}

void Machine::ReadLcdPage(int page, std::span<uint8_t, kLcdPageColumns> out) const {
    m_cpu.Lcd().CopyPageOut(page, out);
    const SfrRam& sfr = m_cpu.Sfr();
    const int n = std::clamp(m_lcdColumnCount, 0, kLcdPageColumns);
    const int lcdctl = sfr.RawRead(LCDCTL);
    const int scan = sfr.RawRead(SCANCTL);
    const bool off = !(lcdctl & kLcdEnable) || (lcdctl & kLcdBlank) || !(lcdctl & kLcdDrive) ||
                     (!(scan & kScanHold) && (scan & kScanOutput)) ||
                     (m_cpu.GetCpuState() == kStop && !(sfr.RawRead(SYSCTL) & kSysSleepOnHalt));
    if (off) {
        std::fill_n(out.begin(), n, 0);
        return;
    }
    const int mask = sfr.RawRead(LCDMSK);
    auto keep = [&](int first, int last) {  // clears every column outside first..last
        for (int c = 0; c < n; ++c)
            if (c < first || c > last) out[c] = 0;
    };
    auto andAll = [&](int bits) {
        for (int c = 0; c < n; ++c) out[c] &= bits;
    };
    switch (mask >> kLcdMaskColumnsShift) {
        case 1: keep(0, 0); break;
        case 2: keep(n - 1, n - 1); break;
        case 3:
            for (int c = 1; c < n - 1; ++c) out[c] = 0;
            break;
        default: break;
    }
    if ((mask & kLcdMaskRow0) && page == 0) andAll(0xFE);
    if ((mask & kLcdMaskRow31) && page == 3) andAll(0x7F);
    if ((mask & kLcdMaskRows24To30) && page == 3) andAll(0x80);
    if ((mask & kLcdMaskPage2) && page == 2) andAll(0);
    if ((mask & kLcdMaskPage1) && page == 1) andAll(0);
    if ((mask & kLcdMaskRows1To7) && page == 0) andAll(0x01);
}

void Machine::WriteLcdPage(int page, std::span<const uint8_t, kLcdPageColumns> in) {
    m_cpu.Lcd().CopyPageIn(page, in);
}

int Machine::ReadRamBank(std::span<uint8_t> out, int bank, int offset) const {
    return m_cpu.ReadRamBank(out, bank, offset);
}

int Machine::WriteRamBank(std::span<const uint8_t> in, int bank, int offset) {
    return m_cpu.WriteRamBank(in, bank, offset);
}

}  // namespace pebblecast::zr480

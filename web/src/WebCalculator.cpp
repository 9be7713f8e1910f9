/*
 * Runs the worker's machine in slices of host time. Run reads the host clock, which the machine
 * owns, and lets the keypad end due holds and begin queued clicks. It then returns early for an
 * ended machine, a recorded firmware wait, an unsignalled stop state or a spent budget, and
 * otherwise runs a burst of passes. Restart loads again the words Boot decoded.
 */
#include "web/src/WebCalculator.h"

#include <algorithm>

#include "core/FirmwareImage.h"
#include "core/Registers.h"

namespace pebblecast::web {

namespace {
constexpr int64_t kNsPerMs = 1'000'000;
// Passes between two looks at the clock and the keypad: a few tens of microseconds.
constexpr uint64_t kPassesPerBurst = 2048;

// The raw pointer is taken before ownership moves into the machine, so the calculator can still
// reach HostNs and the recorded waits.
std::unique_ptr<zr480::Machine> MakeMachine(std::function<int64_t()> hostNs, WorkerClock*& clock) {
    auto owned = std::make_unique<WorkerClock>(std::move(hostNs));
    clock = owned.get();
    return std::make_unique<zr480::Machine>(std::move(owned));
}
}  // namespace

// m_clock is declared before m_machine, so its nullptr initialiser runs first and MakeMachine's
// assignment to it is kept; m_keypad binds to the machine just built.
WebCalculator::WebCalculator(std::function<int64_t()> hostNs)
    : m_machine(MakeMachine(std::move(hostNs), m_clock)), m_keypad(*m_machine) {}

Result<void> WebCalculator::Boot(std::span<const uint8_t> image) {
    m_words = zr480::DecodeFirmwareImage(image);
    if (m_words.empty())
        return Failure{"Le micrologiciel est vide : la calculatrice ne peut pas démarrer."};
    m_machine->Boot(m_words);
    m_machine->SetRunFlag(true);
    return {};
}

double WebCalculator::Run(double budgetMs) {
    const int64_t endNs = m_clock->HostNs() + int64_t(budgetMs * kNsPerMs);
    for (;;) {
        const int64_t now = m_clock->HostNs();
        m_keypad.Advance(now, m_handledKeys);
        if (m_ended) return kIdle;
        if (now < m_waitUntilNs) return DelayMs(now, m_waitUntilNs);
        m_keypad.WatchPower(now);
        // In the stop state a pass waits on the wake event: run it only once a wake sequence
        // has signalled it.
        if (m_machine->GetCpuState() == zr480::kStop && !m_keypad.TakeWakeSignal())
            return DelayMs(now, std::nullopt);
        if (now >= endNs) return 0;
        // A stopped burst ends the machine for good; only Restart clears m_ended.
        if (m_machine->RunBurst(kPassesPerBurst).stopped) {
            m_ended = true;
            return kIdle;
        }
        // For example, a 20 ms wait recorded at host time 1,000,000 ns holds the machine until
        // 21,000,000 ns.
        if (const int waitMs = m_clock->TakePendingWaitMs(); waitMs > 0)
            m_waitUntilNs = m_clock->HostNs() + waitMs * kNsPerMs;
    }
}

double WebCalculator::DelayMs(int64_t nowNs, std::optional<int64_t> untilNs) const {
    const std::optional<int64_t> keypadDue = m_keypad.NextDueNs();
    // The earlier deadline wins: a wait to 5 ms with a release due at 2 ms, both from 0, gives
    // 2.0, and a deadline already past gives 0.
    if (keypadDue && (!untilNs || *keypadDue < *untilNs)) untilNs = keypadDue;
    if (!untilNs) return kIdle;
    return double(std::max<int64_t>(0, *untilNs - nowNs)) / kNsPerMs;
}

std::vector<HistoryChange> WebCalculator::TakeHistoryChanges() {
    std::vector<HistoryChange> changes;
    changes.reserve(m_handledKeys.size());
    for (const int key : m_handledKeys) {
        const int entry = m_history.Add(key);
        // The count is read after Add, so a direction key clicked again reports the entry's grown
        // count.
        changes.push_back({key, entry, m_history.At(entry).count});
    }
    m_handledKeys.clear();
    return changes;
}

std::vector<uint8_t> WebCalculator::SaveState(bool historyHidden) const {
    zr480::WindowState window = m_window;
    window.historyHidden = historyHidden;
    return zr480::SaveMachineState(*m_machine, window);
}

Result<bool> WebCalculator::RestoreState(std::span<const uint8_t> bytes) {
    if (bytes.size() != zr480::kStateFileSize)
        return Failure{
            "Ce fichier n'est pas un état de la calculatrice : un état fait exactement 34 816 "
            "octets."};
    // The size is checked before Restart, so a wrong file leaves the running machine untouched.
    Restart();
    m_window = zr480::RestoreMachineState(
        *m_machine, std::span<const uint8_t, zr480::kStateFileSize>(bytes.data(), bytes.size()));
    return m_window.historyHidden;
}

void WebCalculator::RestoreDefaultState() {
    Restart();
    m_window = {};
}

// As the desktop's restart: the machine's reset values, the firmware loaded again.
void WebCalculator::Restart() {
    m_machine->ResetChip(false);
    m_machine->Reset();
    m_machine->LoadImage(m_words);
    m_machine->ResetChip(false);
    m_machine->SetRunFlag(true);
    m_keypad.Reset();
    // Drops waits recorded before the restart so they do not hold back the fresh machine.
    m_clock->TakePendingWaitMs();
    m_waitUntilNs = 0;
    m_ended = false;
}

}  // namespace pebblecast::web

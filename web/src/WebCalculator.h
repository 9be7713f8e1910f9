#pragma once
// The calculator as the browser version's worker runs it: the machine on the worker's clock,
// driven pass by pass as the desktop emulation thread drives it (RunBurst, flat out while the
// CPU runs, waiting while the firmware sleeps), the keypad with its power watch, the key-press
// history and the state bytes. A worker cannot block: Run runs for a slice of time and says how
// long the worker may wait before it calls again. Its messages are French, as the page is.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/LcdFrame.h"
#include "core/Machine.h"
#include "core/MachineState.h"
#include "core/Registers.h"
#include "core/Result.h"
#include "mainwindow/HistoryList.h"
#include "web/src/WebKeypad.h"
#include "web/src/WorkerClock.h"

namespace pebblecast::web {

// A click the page shows: the key, and the history entry it went to with that entry's count (a
// direction key clicked again adds to the last entry).
struct HistoryChange {
    int key = 0;
    int entry = 0;
    int count = 1;
};

class WebCalculator {
public:
    // What Run returns when nothing is due until the page sends something.
    static constexpr double kIdle = -1;

    // `hostNs`: the worker's monotonic clock in nanoseconds.
    explicit WebCalculator(std::function<int64_t()> hostNs);

    // Boots the machine with the bytes of a firmware image. The failure says why, in French.
    Result<void> Boot(std::span<const uint8_t> image);

    // Runs the machine for up to `budgetMs` of host time and returns how many milliseconds the
    // worker may wait before calling again: 0 while the CPU runs, the rest of the firmware's
    // wait while it sleeps (or less when a key is to be released first), kIdle while the
    // calculator is off, or for good once the firmware met an undefined instruction.
    double Run(double budgetMs);
    // The firmware met an undefined instruction: the machine does not run any more.
    bool Ended() const { return m_ended; }

    void Click(int key) { m_keypad.Click(key); }
    // The clicks handled since the last call, in order.
    std::vector<HistoryChange> TakeHistoryChanges();
    void ClearHistory() { m_history.Clear(); }

    zr480::LcdFrame Frame() const { return zr480::ReadLcdFrame(*m_machine); }
    bool SwitchedOn() const { return m_machine->GetCpuState() != zr480::kStop; }

    // The state file's bytes, with the window settings of the last restored file and the page's
    // history-hidden flag.
    std::vector<uint8_t> SaveState(bool historyHidden) const;
    // Starts the machine again from its firmware and restores a state file's bytes into it; the
    // value is the file's history-hidden flag. Bytes of the wrong size are a failure that
    // changes nothing.
    Result<bool> RestoreState(std::span<const uint8_t> bytes);
    // Starts the machine again from its firmware, as after power-up.
    void RestoreDefaultState();

private:
    void Restart();
    // How long the worker may wait from `nowNs` until `untilNs` (none: until the page sends
    // something), or less when the keypad has something due first.
    double DelayMs(int64_t nowNs, std::optional<int64_t> untilNs) const;

    WorkerClock* m_clock = nullptr;  // owned by the machine
    std::unique_ptr<zr480::Machine> m_machine;
    std::vector<uint16_t> m_words;
    WebKeypad m_keypad;
    HistoryList m_history;
    std::vector<int> m_handledKeys;
    zr480::WindowState m_window;
    // The machine waits (its sleep tick, the pause before the stop state) until this host time.
    int64_t m_waitUntilNs = 0;
    bool m_ended = false;
};

}  // namespace pebblecast::web

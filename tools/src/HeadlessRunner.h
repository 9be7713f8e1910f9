#pragma once
// Runs the machine without a window, on the calling thread and on a virtual clock, so that a
// run is deterministic. It drives the controller exactly as the window's emulation thread and
// key buttons do: the same start-up calls, one RunPass per step, the same click sequences.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/KeyClick.h"
#include "core/Machine.h"
#include "core/MachineState.h"

namespace pebblecast::zr480::tools {

// A click on a key button at a virtual time (milliseconds from the start of the run).
struct KeyClick {
    int key = 0;  // key index 0-46
    double atMs = 0;
};

struct RunLimits {
    std::optional<uint64_t> steps;  // passes of the emulation loop
    std::optional<double> untilMs;  // virtual milliseconds from the start
};

enum class RunEnd { Steps, Time, Stop, Undefined };
const char* RunEndName(RunEnd end);

struct RunResult {
    RunEnd end = RunEnd::Stop;
    uint64_t steps = 0;
};

class HeadlessRunner {
public:
    // Loads `image` as the program does at start-up (Machine::Boot).
    HeadlessRunner(std::span<const uint16_t> image, int64_t tickNs);

    // Restores the machine part of a state file, as start-up does after loading the image.
    void RestoreState(std::span<const uint8_t, kStateFileSize> file);

    // Clicks are applied at their times, in order; the clicks given must be sorted by time.
    void ScheduleClicks(std::span<const KeyClick> clicks);

    // Runs until a limit is reached, the CPU meets an undefined word, or the machine is in the
    // stop state with no key event left. `trace`, when set, receives one line per instruction.
    RunResult Run(const RunLimits& limits,
                  const std::function<void(const std::string&)>& trace = nullptr);

    // Virtual milliseconds since the start of the run.
    double ElapsedMs() const;

    Machine& GetMachine() { return *m_machine; }
    const Machine& GetMachine() const { return *m_machine; }

private:
    // A click's press half, or (with `release`) the second half of one already begun.
    struct KeyAction {
        int64_t atNs = 0;  // virtual clock time
        int key = 0;
        std::optional<KeyRelease> release;
    };

    void Schedule(const KeyAction& action);
    void ApplyDueActions();
    void Apply(const KeyAction& action);
    std::string TraceLine(int pc) const;

    VirtualClock* m_clock = nullptr;  // owned by the machine
    std::unique_ptr<Machine> m_machine;
    std::deque<KeyAction> m_actions;  // sorted by time; equal times keep their order
    bool m_wakeSignalled = false;     // WakeCpu was called and no pass has consumed it yet
};

}  // namespace pebblecast::zr480::tools

#pragma once
// The keypad of the browser version, driven as the desktop window's keypad controller drives its
// own: clicks run one at a time through the machine's click sequences, each key held for its
// press length of host time, so a double click presses twice and every key is released before
// the next one goes down; and the power watch switches the calculator on again whenever its
// firmware switched it off by itself. Nothing here waits: the worker's loop calls Advance and
// asks NextDueNs when to call again.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/KeyClick.h"

namespace pebblecast {
namespace zr480 {
class Machine;
}

namespace web {

class WebKeypad {
public:
    explicit WebKeypad(zr480::Machine& machine);

    // A click on key `key` (0-46), begun by the next Advance once the keys before it are done.
    void Click(int key);
    // Ends the hold that is due and begins the waiting clicks. The keys whose click ended (or
    // was ignored while the calculator is off) are appended to `handled`: the page shows them.
    void Advance(int64_t nowNs, std::vector<int>& handled);
    // The power watch, when the machine is not waiting: the wake sequence when the firmware
    // switched the calculator off, unless the user did with the power key.
    void WatchPower(int64_t nowNs);
    // When Advance has something to do next; nothing while no key is held.
    std::optional<int64_t> NextDueNs() const;

    // Whether a wake sequence signalled the machine's wake event since the last call: only then
    // may a pass run in the stop state, which waits on that event.
    bool TakeWakeSignal();
    // Forgets the held key and the waiting clicks (the machine has been started again).
    void Reset();

private:
    struct Job {
        bool wake = false;  // the wake sequence rather than a click
        int key = 0;
    };
    void RunNext(int64_t nowNs, std::vector<int>& handled);
    bool WakeQueued() const;

    zr480::Machine& m_machine;
    std::deque<Job> m_queue;
    std::optional<Job> m_current;
    zr480::KeyRelease m_release;
    int64_t m_releaseAtNs = 0;
    bool m_switchedOffByUser = false;
    bool m_wakeSignalled = false;
};

}  // namespace web
}  // namespace pebblecast

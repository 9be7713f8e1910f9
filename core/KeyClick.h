#pragma once
// A click on a key button, in two halves: the press now, the release once the key has been
// held long enough for the emulation thread to see it. The window waits between the halves
// with a timer, the headless runner on its virtual clock; both send the same sequence.
#include <optional>

namespace pebblecast::zr480 {

class Machine;

// The second half of a click: what to do once the key has been held for holdMs.
struct KeyRelease {
    int key = 0;
    int holdMs = 0;
    bool raisePowerLine = false;  // the power key's wake sequence also raises the ON line
};

// The key button's press half. Power key while on: press (60 ms). Power key while off (cpu
// state stop): the wake sequence (below). Any other key: press (50 ms) when on; when off
// nothing is sent and nullopt is returned, as for a key index outside 0-46. The pause between
// HALT and the stop state counts as off: the chip reads no key then, and wakes on the sequence.
std::optional<KeyRelease> BeginKeyClick(Machine& machine, int key);

// The power-key wake sequence's press half, also used by the power watch and the start-up
// wake: lower the ON line, then signal the wake event, press the power key; release after
// 60 ms. The line goes low first because the emulation thread, once woken, tests the line
// at once: signalled first, it could find the line still high and go back to sleep.
KeyRelease BeginWakeSequence(Machine& machine);

// Raises the ON line first when asked, then releases the key.
void EndKeyClick(Machine& machine, const KeyRelease& release);

}  // namespace pebblecast::zr480

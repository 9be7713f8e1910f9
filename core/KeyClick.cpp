/*
 * Turns a key-button click into a press half and a release half on the Machine. BeginKeyClick
 * chooses between a plain press and, for the power key while off, the wake sequence. EndKeyClick
 * undoes whatever the returned KeyRelease records.
 */
#include "core/KeyClick.h"

#include "core/KeyTable.h"
#include "core/Machine.h"

namespace pebblecast::zr480 {

namespace {

constexpr int kOnLineBit = 0;  // PORTA bit the power key's contact pulls low

void Press(Machine& machine, int key) {
    const KeyPins pins = PinsOfKey(key);
    machine.PressKey(pins.firstIndex, pins.firstBit, pins.secondIndex, pins.secondBit);
}

}  // namespace

std::optional<KeyRelease> BeginKeyClick(Machine& machine, int key) {
    if (key < 0 || key >= kKeyCount) return std::nullopt;
    const bool off = machine.IsOff();
    if (key == kPowerKey) {
        if (off) return BeginWakeSequence(machine);
        Press(machine, key);
        return KeyRelease{key, kPowerKeyPressMs};
    }
    // Keys other than power send nothing while the machine is off, so no release is owed.
    if (off) return std::nullopt;
    Press(machine, key);
    return KeyRelease{key, kKeyPressMs};
}

KeyRelease BeginWakeSequence(Machine& machine) {
    machine.SetPortPin(kOnLineBit, false);
    machine.WakeCpu();
    Press(machine, kPowerKey);
    return {kPowerKey, kPowerKeyPressMs, true};
}

void EndKeyClick(Machine& machine, const KeyRelease& release) {
    // Set only by the wake sequence, which lowered this line before pressing.
    if (release.raisePowerLine) machine.SetPortPin(kOnLineBit, true);
    const KeyPins pins = PinsOfKey(release.key);
    machine.ReleaseKey(pins.firstIndex, pins.firstBit, pins.secondIndex, pins.secondBit);
}

}  // namespace pebblecast::zr480

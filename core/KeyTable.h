#pragma once
// The calculator's 47 keys: caption and the two pins each one joins in the key matrix.
// Key index = button id - 2001; index 0 is the power key, 1-4 the direction keys.
#include <array>
#include <string_view>

#include "core/KeyMatrix.h"

namespace pebblecast::zr480 {

struct KeyInfo {
    const char* caption;
    int returnBit;  // PORTB bit the key drives
    int driveBit;   // PORTA bit it copies
};

inline constexpr int kKeyCount = 47;
inline constexpr int kPowerKey = 0;
constexpr bool IsDirectionKey(int key) {
    return key >= 1 && key <= 4;
}
// How long a click holds a key down: the power key longer, so that a wake-up is seen.
inline constexpr int kKeyPressMs = 50;
inline constexpr int kPowerKeyPressMs = 60;

extern const std::array<KeyInfo, kKeyCount> kKeyTable;

// The pins of a key as PressKey and ReleaseKey take them: (PORTB, return bit, PORTA, drive bit).
KeyPins PinsOfKey(int keyIndex);
// Index of the key with this caption, or -1.
int FindKeyByCaption(std::string_view caption);

}  // namespace pebblecast::zr480

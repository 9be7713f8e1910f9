/*
 * Maps each of the 47 keys, by index, to its caption and the two matrix bits it joins. PinsOfKey
 * turns an index into the pin tuple that PressKey and ReleaseKey take, and FindKeyByCaption goes
 * from a caption back to the index.
 */
#include "core/KeyTable.h"

#include "core/Registers.h"

namespace pebblecast::zr480 {

// Entries must stay in key-index order, because kPowerKey and IsDirectionKey test indexes, not
// captions.
const std::array<KeyInfo, kKeyCount> kKeyTable{{
    {"On/Off", 0, 0}, {"up", 7, 5},   {"left", 6, 5},  {"down", 4, 5}, {"right", 5, 5},
    {"Clear", 3, 5},  {"F2D", 7, 6},  {"F2Abc", 7, 4}, {"Game", 7, 3}, {"Que", 7, 2},
    {"Enter", 7, 1},  {"D2F", 6, 6},  {"n/d", 6, 4},   {"*", 6, 3},    {"<>", 6, 2},
    {"BS", 6, 1},     {"Simp", 5, 6}, {"Fac", 5, 4},   {"->%", 5, 3},  {"%", 5, 2},
    {"INT/", 5, 1},   {"Fixe", 4, 6}, {"Op", 4, 4},    {"(", 4, 3},    {")", 4, 2},
    {"/", 4, 1},      {"PI", 3, 6},   {"7", 3, 4},     {"8", 3, 3},    {"9", 3, 2},
    {"x", 3, 1},      {"root", 2, 6}, {"4", 2, 4},     {"5", 2, 3},    {"6", 2, 2},
    {"-", 2, 1},      {"^", 1, 6},    {"1", 1, 4},     {"2", 1, 3},    {"3", 1, 2},
    {"+", 1, 1},      {"->M", 1, 7},  {"MRC", 7, 7},   {"0", 6, 7},    {".", 5, 7},
    {"(-)", 4, 7},    {"=", 3, 7},
}};

// keyIndex must lie in 0-46, since it is not checked. For "7", index 27, the result is (PORTB, 3,
// PORTA, 4).
KeyPins PinsOfKey(int keyIndex) {
    const KeyInfo& key = kKeyTable[keyIndex];
    return {PORTB, key.returnBit, PORTA, key.driveBit};
}

// The comparison is exact and case-sensitive, so "up" gives 1 and "Up" gives -1.
int FindKeyByCaption(std::string_view caption) {
    for (int i = 0; i < kKeyCount; ++i)
        if (caption == kKeyTable[i].caption) return i;
    return -1;
}

}  // namespace pebblecast::zr480

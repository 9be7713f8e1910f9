/*
 * Maps key indexes to key-font characters and to printed captions through two tables indexed by
 * key. BuildKeyFontText walks the history in order and builds three parallel texts from the
 * selected entries: HTML with character entities, plain font characters, and readable captions.
 */
#include "mainwindow/KeyFontText.h"

#include <array>

#include "core/KeyTable.h"
#include "mainwindow/HistoryList.h"

namespace pebblecast {

namespace {

// By key index: the power key is '&', "7" (27) is 'D', "=" (46) is 'Z'.
constexpr std::array<char, zr480::kKeyCount> kKeyFont = {
    38, 35, 33, 36, 34, 39, 43, 44, 45, 46, 47, 49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 61, 62, 63,
    64, 65, 67, 68, 69, 70, 71, 73, 74, 75, 76, 77, 79, 81, 82, 83, 84, 80, 86, 87, 88, 89, 90,
};

// The labels of the keypad face, by key index; the direction keys by their direction.
constexpr std::array<std::string_view, zr480::kKeyCount> kCaptions = {
    "On/Off", "up",   "left", "down", "right", "Clear", "F▸D",  "▸Ab/c", "Game", "?",
    "Enter",  "D▸F",  "n/d",  "∗",    "<>",    "←",     "Simp", "Fac",   "▸%",   "%",
    "Int÷",   "Fixe", "Op",   "(",    ")",     "÷",     "π",    "7",     "8",    "9",
    "×",      "√",    "4",    "5",    "6",     "−",     "xⁿ",   "1",     "2",    "3",
    "+",      "▸M",   "MRC",  "0",    ",",     "(−)",   "=",
};

}  // namespace

char KeyFontCharacter(int key) {
    // There is no range check: `key` must lie in 0..kKeyCount-1.
    return kKeyFont[size_t(key)];
}

std::string_view KeyCaption(int key) {
    return kCaptions[size_t(key)];
}

KeyFontText BuildKeyFontText(const HistoryList& history) {
    // The HTML starts with its opening font tag, while the plain text and the captions start
    // empty.
    KeyFontText text{"<html><font face=\"QuillonKeys\" size = 3>", {}, {}};
    for (int i = 0; i < history.Count(); ++i) {
        const HistoryList::Entry& entry = history.At(i);
        if (!entry.selected) continue;
        const char c = KeyFontCharacter(entry.key);
        for (int n = 0; n < entry.count; ++n) {
            // Each press is written as a numeric character entity of the character's code, so key
            // 27 ('D') becomes "&#68;", repeated once per press.
            text.html += "&#" + std::to_string(int(c)) + ';';
            text.plain += c;
        }
        // The space goes only between captions, so the text has no leading space.
        if (!text.captions.empty()) text.captions += ' ';
        text.captions += KeyCaption(entry.key);
        // A run's count follows its caption only when it is above one: an up entry with count 3
        // gives "up x3", and with count 1 just "up".
        if (entry.count > 1) text.captions += " x" + std::to_string(entry.count);
    }
    text.html += "</font></html>";
    return text;
}

}  // namespace pebblecast

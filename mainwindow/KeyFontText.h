#pragma once
// The selected history entries as text in the key font "QuillonKeys", which shows every key
// of the calculator as one glyph: HTML with character entities, and the plain characters.
#include <string>

namespace pebblecast {

class HistoryList;

// The key font's character for key index `key` (0-46).
char KeyFontCharacter(int key);

struct KeyFontText {
    std::string html;   // "<html><font face=\"QuillonKeys\" size = 3>&#35;...</font></html>"
    std::string plain;  // one character per press
};

// Every selected entry in list order, each character repeated as often as the entry's count.
KeyFontText BuildKeyFontText(const HistoryList& history);

}  // namespace pebblecast

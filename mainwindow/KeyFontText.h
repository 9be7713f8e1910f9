#pragma once
// The selected history entries as text: in the key font "QuillonKeys", which shows every key
// of the calculator as one glyph (HTML with character entities, and the plain characters), and
// as the keys' captions for a reader of plain text.
#include <string>
#include <string_view>

namespace pebblecast {

class HistoryList;

// The key font's character for key index `key` (0-46).
char KeyFontCharacter(int key);
// The key's caption as printed on it (UTF-8): "n/d", "×", "up" for the direction keys.
std::string_view KeyCaption(int key);

struct KeyFontText {
    std::string html;   // "<html><font face=\"QuillonKeys\" size = 3>&#35;...</font></html>"
    std::string plain;  // one character per press
    // The captions separated by spaces, a run's count after it: "1 n/d 2 = up x3" (UTF-8).
    std::string captions;
};

// Every selected entry in list order, each character repeated as often as the entry's count.
KeyFontText BuildKeyFontText(const HistoryList& history);

}  // namespace pebblecast

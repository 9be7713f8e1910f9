#pragma once
// Reads the demo calculator's display from the runner's --lcd picture: the two text lines,
// their decimal points and the panel's indicator symbols.
#include <map>
#include <string>
#include <vector>

namespace pebblecast::firmware_test {

struct DisplayText {
    std::string entry;         // entry line, 11 cells, '.' after a cell whose point is lit
    std::string result;        // result line, the same way
    bool memory = false;       // "M"
    bool leftArrow = false;    // the entry goes on to the left
    bool rightArrow = false;   // ... or to the right
    bool keyRefused = false;   // the diamond: a key was refused, the key queue being full
    bool resultMinus = false;  // minus sign of the result line
    bool quotientBar = false;  // quotient/remainder bar
    bool blank = false;        // no dot lit at all
};

class LcdReader {
public:
    // Learns the glyphs from the firmware's font source: each `GLYPH c0, ..., c4 ; 'x'` line.
    explicit LcdReader(const std::string& fontSource);
    // `rows`: 18 lines of 67 characters, '#' for a dark dot. Unknown glyphs read as '?'.
    DisplayText Read(const std::vector<std::string>& rows) const;
    size_t GlyphCount() const { return m_glyphs.size(); }

private:
    std::map<std::vector<int>, char> m_glyphs;
};

}  // namespace pebblecast::firmware_test

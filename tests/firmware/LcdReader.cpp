/*
 * Turns a firmware font source into a map from five-column dot patterns to characters, then reads
 * an 18-row dot picture through that map. Read decodes two 11-cell text lines and samples single
 * dots for the indicator flags. Read only consults the map, so any glyph missing from the font
 * reads as '?'.
 */
#include "tests/firmware/LcdReader.h"

#include <fstream>
#include <regex>
#include <stdexcept>

namespace pebblecast::firmware_test {

LcdReader::LcdReader(const std::string& fontSource) {
    std::ifstream in(fontSource);
    if (!in) throw std::runtime_error("cannot read " + fontSource);
    const std::regex glyph(R"(^\s+GLYPH\s+([^;]*);\s*'(.)')");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, glyph)) continue;
        std::vector<int> columns;
        std::string list = match[1];
        size_t pos = 0;
        while (pos < list.size()) {
            size_t comma = list.find(',', pos);
            // Base 0 lets a column be written in decimal, hex with 0x, or octal with a leading 0.
            columns.push_back(std::stoi(list.substr(pos, comma - pos), nullptr, 0));
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        // A pattern listed twice keeps the later line's character.
        m_glyphs[columns] = match[2].str()[0];
    }
}

DisplayText LcdReader::Read(const std::vector<std::string>& rows) const {
    if (rows.size() != 18) throw std::runtime_error("expected 18 LCD rows");
    auto dark = [&](int row, int column) { return rows[row][column] == '#'; };
    // Entry line: dot rows 1-7, point on row 7; result line: rows 10-16, point on row 16.
    auto line = [&](int top, int pointRow) {
        std::string text;
        for (int cell = 0; cell < 11; ++cell) {
            std::vector<int> columns;
            for (int p = 0; p < 5; ++p) {
                int bits = 0;
                for (int r = 0; r < 7; ++r)
                    if (dark(top + r, 6 * cell + 1 + p)) bits |= 1 << r;
                columns.push_back(bits);
            }
            auto found = m_glyphs.find(columns);
            text += found == m_glyphs.end() ? '?' : found->second;
            if (dark(pointRow, 6 * cell + 6)) text += '.';
        }
        return text;
    };
    DisplayText display;
    display.entry = line(1, 7);
    display.result = line(10, 16);
    display.leftArrow = dark(0, 0);
    display.rightArrow = dark(0, 66);
    display.keyRefused = dark(0, 2);
    display.memory = dark(0, 27);
    display.resultMinus = dark(14, 0);
    display.quotientBar = dark(17, 0);
    // Any '#' anywhere, including indicator dots, clears blank.
    display.blank = true;
    for (const auto& row : rows)
        if (row.find('#') != std::string::npos) display.blank = false;
    return display;
}

}  // namespace pebblecast::firmware_test

/*
 * A table gives each key index a colour notation and a count. recolourAfterName finds the key's
 * name in the artwork text and rewrites that many following colours of that notation as red.
 */
#include "plugin/SvgRecolour.h"

#include <array>

namespace pebblecast::keyglyph {
namespace {

// These helpers keep the 47-entry table to one short call per key.
constexpr RecolourRule rgb(int count) {
    return {ColourPattern::Rgb, count};
}
constexpr RecolourRule fill(int count) {
    return {ColourPattern::Fill, count};
}

// Indexed by key index; the element names are in LoadSVGId::ButtonIndexs.
constexpr std::array<RecolourRule, 47> kRules = {
    rgb(5),  rgb(6),  rgb(6),  rgb(6),  rgb(6),  rgb(5),  fill(2), fill(3),  // 0-7
    fill(1), fill(1), fill(1), fill(2), fill(2), fill(1), fill(1), fill(1),  // 8-15
    fill(2), fill(2), rgb(10), rgb(10), fill(1), rgb(10), rgb(10), rgb(10),  // 16-23
    rgb(10), fill(1), rgb(10), fill(1), fill(1), fill(1), fill(1), rgb(10),  // 24-31
    fill(1), fill(1), fill(1), fill(1), rgb(10), fill(1), fill(1), fill(1),  // 32-39
    fill(1), rgb(10), rgb(10), fill(1), fill(1), fill(1), fill(1),           // 40-46
};

struct PatternText {
    QString start;
    QString end;
    QString replacement;
};

// The replacement covers the text from the start mark up to, but not including, the end mark. So
// "rgb(12, 34, 56)" becomes "rgb(255, 0, 0)" with the kept ")", and fill="#123456" followed by a
// space becomes fill="#ff0000" before the same space.
const PatternText& patternText(ColourPattern pattern) {
    static const PatternText rgbText{"rgb(", ")", "rgb(255, 0, 0"};
    static const PatternText fillText{"fill=\"#", " ", "fill=\"#ff0000\""};
    return pattern == ColourPattern::Rgb ? rgbText : fillText;
}

}  // namespace

std::optional<RecolourRule> recolourRuleForKey(int key) {
    // Negative indexes and 47 or above get no rule; kNoKey (255) lands here.
    if (key < 0 || key >= static_cast<int>(kRules.size())) return std::nullopt;
    return kRules[static_cast<std::size_t>(key)];
}

void recolourAfterName(QString& text, const QString& name, RecolourRule rule) {
    const PatternText& pattern = patternText(rule.pattern);
    // Only the first occurrence of the name is used. If the name is absent, pos is -1 and the loop
    // does nothing.
    int pos = text.indexOf(name, 0, Qt::CaseSensitive);
    for (int i = 0; i < rule.count && pos >= 0; ++i) {
        const int start = text.indexOf(pattern.start, pos, Qt::CaseSensitive);
        // A missing start or end mark stops the loop at once, and the replacements already made
        // stay in place.
        if (start < 0) return;
        const int end = text.indexOf(pattern.end, start, Qt::CaseSensitive);
        if (end < 0) return;
        text.replace(start, end - start, pattern.replacement);
        // The next search starts at the old end mark, not after the replacement: the
        // replacement may be longer or shorter than what it replaced.
        pos = end;
    }
}

}  // namespace pebblecast::keyglyph

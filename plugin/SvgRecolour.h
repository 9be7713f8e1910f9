#pragma once

#include <QString>

#include <optional>

namespace pebblecast::keyglyph {

// Which colour notation marks a key in the keypad artwork.
enum class ColourPattern {
    Rgb,   // gradient stop colours written "rgb(r, g, b)"
    Fill,  // fill attributes written fill="#rrggbb" and followed by a space
};

// How a key is recoloured: the colour notation and how many successive colours turn red.
struct RecolourRule {
    ColourPattern pattern;
    int count;
};

// The rule for key index 0-46; none for any other index.
std::optional<RecolourRule> recolourRuleForKey(int key);

// Turns the `rule.count` colours that follow the first occurrence of `name` in `text` pure red.
// The searches are plain substring searches, not XML-aware. A colour ends where its end mark
// (")" for rgb, the next space for fill) begins; each following search starts at the end mark
// found before the replacement. When the name or a colour is not found the text stays as it is
// from that point on.
void recolourAfterName(QString& text, const QString& name, RecolourRule rule);

}  // namespace pebblecast::keyglyph

#pragma once

#include <QString>

namespace pebblecast::keyglyph {

// The whole file as text, decoded as UTF-8 (the encoding SVG files declare); an empty text
// when the file cannot be opened.
QString readTextFile(const QString& path);

}  // namespace pebblecast::keyglyph

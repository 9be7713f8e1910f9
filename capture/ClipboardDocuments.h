#pragma once
// The text documents other applications expect on the clipboard, built byte for byte: the
// HTML clipboard document (a header of byte offsets around an HTML fragment) and the RTF
// document that sets a text in the key font.
#include <string>
#include <string_view>

namespace capture {

// "Version:0.9" and the four offsets StartHTML, EndHTML, StartFragment and EndFragment, each
// as 8 decimal digits, then the fragment inside an HTML page. No terminating zero.
std::string HtmlClipboardDocument(std::string_view fragment);

// `text` (characters of the key font) set in the font "QuillonKeys" at 12 points.
std::string RtfFontTextDocument(std::string_view text);

}  // namespace capture

#pragma once
// The text documents other applications expect on the clipboard, built byte for byte: the
// HTML clipboard document (a header of byte offsets around an HTML fragment), the RTF
// document that sets a text in the key font, and the pieces of the image documents: an RTF
// picture holding PNG bytes and an HTML image pointing at a PNG file.
#include <string>
#include <string_view>

namespace pebblecast::capture {

// "Version:0.9" and the four offsets StartHTML, EndHTML, StartFragment and EndFragment, each
// as 8 decimal digits, then the fragment inside an HTML page. No terminating zero.
std::string HtmlClipboardDocument(std::string_view fragment);

// `text` (characters of the key font) set in the font "QuillonKeys" at 12 points.
std::string RtfFontTextDocument(std::string_view text);

// "{\pict\pngblip", a line end, the PNG bytes as lower-case hex with a line end after every
// 64 bytes, then "}". A document of pictures is "{\rtf1", the pictures, then "}".
std::string RtfPngPicture(std::string_view png);

// The file URL of an absolute path: "file://" then the path, with the bytes that may not stand
// in a URL (or would end the HTML attribute it is put in) percent-encoded.
std::string FileUrl(std::string_view absolutePath);
// An <img> element showing the image at `url`.
std::string HtmlImage(std::string_view url);

}  // namespace pebblecast::capture

#include "ClipboardDocuments.h"

#include <cstdio>

namespace capture {

namespace {

// Writes `value` as 8 digits over the eight zeros that follow `key` in `document`.
void FillOffset(std::string& document, std::string_view key, size_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08zu", value);
    document.replace(document.find(key) + key.size(), 8, digits, 8);
}

}  // namespace

std::string HtmlClipboardDocument(std::string_view fragment) {
    std::string document =
        "Version:0.9\r\n"
        "StartHTML:00000000\r\n"
        "EndHTML:00000000\r\n"
        "StartFragment:00000000\r\n"
        "EndFragment:00000000\r\n"
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
        "<html><body>\r\n";
    const size_t startHtml = document.find("<html>");
    const size_t startFragment = document.size();
    document += "<!--StartFragment -->\r\n";
    document += fragment;
    document += "\r\n";
    const size_t endFragment = document.size();
    document += "<!--EndFragment-->\r\n</body>\r\n</html>\r\n";
    FillOffset(document, "StartHTML:", startHtml);
    FillOffset(document, "EndHTML:", document.size());
    FillOffset(document, "StartFragment:", startFragment);
    FillOffset(document, "EndFragment:", endFragment);
    return document;
}

std::string RtfFontTextDocument(std::string_view text) {
    std::string document = "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 QuillonKeys;}}\\f0\\fs24 ";
    document += text;
    document += '}';
    return document;
}

}  // namespace capture

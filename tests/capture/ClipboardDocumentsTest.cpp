// The clipboard's text documents, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "capture/ClipboardDocuments.h"

namespace pebblecast::capture {
namespace {

// Reads the eight digits after "key:" and checks that CRLF follows them, so each header field has
// a fixed width: 10 + 8 + 2 = 20 bytes for StartHTML.
int Offset(const std::string& document, const std::string& key) {
    const size_t at = document.find(key + ":");
    const std::string digits = document.substr(at + key.size() + 1, 8);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
    EXPECT_EQ(document.substr(at + key.size() + 9, 2), "\r\n");
    return std::stoi(digits);
}

TEST(ClipboardDocuments, HtmlDocumentAroundATenByteFragment) {
    const std::string document = HtmlClipboardDocument("0123456789");
    EXPECT_EQ(document,
              "Version:0.9\r\n"
              "StartHTML:00000161\r\n"
              "EndHTML:00000248\r\n"
              "StartFragment:00000175\r\n"
              "EndFragment:00000210\r\n"
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
              "<html><body>\r\n"
              "<!--StartFragment -->\r\n"
              "0123456789\r\n"
              "<!--EndFragment-->\r\n"
              "</body>\r\n"
              "</html>\r\n");
}

TEST(ClipboardDocuments, HtmlOffsetsPointWhereTheyShould) {
    for (const std::string& fragment :
         {std::string(), std::string(5000, 'x'), std::string("<html><font>&#35;</font></html>")}) {
        const std::string document = HtmlClipboardDocument(fragment);
        EXPECT_EQ(Offset(document, "EndHTML"), int(document.size()));
        EXPECT_EQ(document.compare(size_t(Offset(document, "StartHTML")), 12, "<html><body>"), 0);
        EXPECT_EQ(document.compare(size_t(Offset(document, "StartFragment")), 21,
                                   "<!--StartFragment -->"),
                  0);
        EXPECT_EQ(
            document.compare(size_t(Offset(document, "EndFragment")), 18, "<!--EndFragment-->"), 0);
        EXPECT_NE(document.find("-->\r\n" + fragment + "\r\n<!--EndFragment"), std::string::npos);
    }
}

TEST(ClipboardDocuments, RtfSetsTheTextInTheKeyFont) {
    // \fs24 counts half-points, so the text is set at 12 points in font f0.
    EXPECT_EQ(RtfFontTextDocument("###D"),
              "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 QuillonKeys;}}\\f0\\fs24 ###D}");
}

}  // namespace
}  // namespace pebblecast::capture

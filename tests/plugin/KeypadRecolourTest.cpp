// Recolouring the keypad artwork's text: the plain-text search and replace, and the shipped
// artwork's names and colour patterns that it relies on.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <clocale>
#include <fstream>

#include "plugin/LoadSVGId.h"
#include "plugin/SvgRecolour.h"
#include "plugin/TextFile.h"

namespace pebblecast {

namespace {

using keyglyph::ColourPattern;
using keyglyph::recolourAfterName;
using keyglyph::RecolourRule;

// The same shipped file serves as both the working and the pristine path of the shared face.
const QString kFacePath = QStringLiteral(KEYPAD_ARTWORK_DIR "/Norvane.svg");

// One LoadSVGId is shared by every test in the process and is built on the first call. Tests that
// highlight a key change its working text, so each check compares against pristineText(). Each
// highlight starts again from the pristine text, as HighlightsStartFromThePristineText checks.
LoadSVGId& shippedFace() {
    static LoadSVGId face(kFacePath, kFacePath);
    return face;
}

// Key numbers are the indices that LoadSVGId::keyName takes, 0 to 46, so for example recoloured(0)
// recolours after "SVGID_146".
QString recoloured(int key) {
    shippedFace().highlightKey(key);
    return shippedFace().workingText();
}

// One table row. `what` only names the case, for PrintTo and the test-name generator. `rule` gives
// the colour pattern and how many colours after the name turn red, and `expected` is the whole
// text afterwards.
struct RecolourCase {
    const char* what;
    const char* text;
    const char* name;
    RecolourRule rule;
    const char* expected;
};

// GoogleTest prints parameters through this hook. Printing just `what` keeps failure output
// readable instead of dumping the struct's bytes.
void PrintTo(const RecolourCase& c, std::ostream* os) {
    *os << c.what;
}

class RecolourAfterName : public testing::TestWithParam<RecolourCase> {};

// recolourAfterName edits the text in place, so the test compares the mutated copy with the whole
// expected string.
TEST_P(RecolourAfterName, ReplacesThePatternsAfterTheName) {
    const RecolourCase& c = GetParam();
    QString text = QString::fromUtf8(c.text);
    recolourAfterName(text, QString::fromUtf8(c.name), c.rule);
    EXPECT_EQ(text.toStdString(), c.expected);
}

// Traced cases: the rgb before the name is left alone, and replacements are written as "rgb(255,
// 0, 0)" with spaces whatever the original spacing. fill="none" and fill="url(#g)" are skipped
// because only hash fills count, so count 1 turns #717271 red and leaves #ffffff. A newline
// between the closing quote and the space is dropped. Asking for 3 fills when only 1 exists turns
// just that one red.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecolourAfterName,
    testing::Values(
        RecolourCase{"rgb stops after the name only",
                     "<s c='rgb(1, 2, 3)'/><g id='k_'><s c='rgb(10,20,30)'/><s c='rgb(4,5,6)'/>",
                     "k",
                     {ColourPattern::Rgb, 1},
                     "<s c='rgb(1, 2, 3)'/><g id='k_'><s c='rgb(255, 0, 0)'/><s c='rgb(4,5,6)'/>"},
        RecolourCase{"a replacement longer than the colour",
                     "k rgb(1,2,3) rgb(4,5,6) rgb(7,8,9)",
                     "k",
                     {ColourPattern::Rgb, 2},
                     "k rgb(255, 0, 0) rgb(255, 0, 0) rgb(7,8,9)"},
        RecolourCase{"fills need the hash and end at the next space",
                     "<g id=\"k\"><p fill=\"none\" /><p fill=\"url(#g)\" /><p fill=\"#717271\" "
                     "/><p fill=\"#ffffff\" />",
                     "k",
                     {ColourPattern::Fill, 1},
                     "<g id=\"k\"><p fill=\"none\" /><p fill=\"url(#g)\" /><p fill=\"#ff0000\" "
                     "/><p fill=\"#ffffff\" />"},
        RecolourCase{"a line break before the space goes with the fill",
                     "k fill=\"#123456\"\n d",
                     "k",
                     {ColourPattern::Fill, 1},
                     "k fill=\"#ff0000\" d"},
        RecolourCase{"a missing name changes nothing",
                     "rgb(1,2,3) fill=\"#123456\" ",
                     "absent",
                     {ColourPattern::Rgb, 5},
                     "rgb(1,2,3) fill=\"#123456\" "},
        RecolourCase{"too few colours: the ones there turn red",
                     "k fill=\"#123456\" ",
                     "k",
                     {ColourPattern::Fill, 3},
                     "k fill=\"#ff0000\" "},
        RecolourCase{"a colour without its end mark stays",
                     "k rgb(1,2,3) rgb(4",
                     "k",
                     {ColourPattern::Rgb, 2},
                     "k rgb(255, 0, 0) rgb(4"}),
    [](const testing::TestParamInfo<RecolourCase>& info) {
        // Only letters and digits of `what` are kept, because GoogleTest parameter names must be
        // alphanumeric. For example, "a missing name changes nothing" becomes
        // "amissingnamechangesnothing". Distinct `what` texts must stay distinct after stripping.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// The expected text is built independently of the code under test. The non-greedy match with
// DotMatchesEverythingOption spans lines but stops at the first closing tag of the SVGID_146_
// gradient. Its five stops are rewritten to red and spliced back, and key 0's result must equal
// that exactly, so nothing outside the gradient may change.
TEST(ShippedArtwork, OnOffTurnsExactlyItsFiveGradientStopsRed) {
    const QString pristine = shippedFace().pristineText();
    const QRegularExpression gradient(
        QStringLiteral("<radialGradient id=\"SVGID_146_\".*?</radialGradient>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = gradient.match(pristine);
    ASSERT_TRUE(match.hasMatch());
    QString redGradient = match.captured();
    EXPECT_EQ(redGradient.count(QStringLiteral("rgb(")), 5);
    redGradient.replace(QRegularExpression(QStringLiteral("rgb\\([^)]*\\)")),
                        QStringLiteral("rgb(255, 0, 0)"));

    QString expected = pristine;
    expected.replace(match.capturedStart(), match.capturedLength(), redGradient);
    EXPECT_EQ(recoloured(0), expected);
}

// The grey body is the first hash fill after id="exmode", and a white fill still follows it. The
// expected text differs from the pristine text only in that one fill, so key 8 must change exactly
// the body.
TEST(ShippedArtwork, GameTurnsOnlyItsGreyBodyRed) {
    const QString pristine = shippedFace().pristineText();
    const int group = pristine.indexOf(QStringLiteral("id=\"exmode\""));
    ASSERT_GE(group, 0);
    const QString body = QStringLiteral("fill=\"#717271\" ");
    const int bodyAt = pristine.indexOf(body, group);
    ASSERT_GE(bodyAt, 0);
    // Nothing else filled lies between the group and the body, and the label stays white.
    EXPECT_EQ(pristine.mid(group, bodyAt - group).count(QStringLiteral("fill=\"#")), 0);
    EXPECT_GE(pristine.indexOf(QStringLiteral("fill=\"#ffffff\" "), bodyAt), 0);

    QString expected = pristine;
    expected.replace(bodyAt, body.size(), QStringLiteral("fill=\"#ff0000\" "));
    EXPECT_EQ(recoloured(8), expected);
}

// For every key: its name first occurs as the start of an id, and recolouring it changes as
// many colours as its rule asks for, all to red.
TEST(ShippedArtwork, EveryKeyNameStartsAnIdFollowedByItsColours) {
    // indexOf finds the first occurrence, so requiring `at >= 4` keeps mid(at - 4, 4) in range,
    // and the id=" check proves that first occurrence starts an id. The pristine text has no red
    // at all, so the red count after recolouring equals the number of replacements. The fill form
    // omits the trailing space, so it matches whatever follows.
    const QString pristine = shippedFace().pristineText();
    for (int key = 0; key < 47; ++key) {
        const QString name = LoadSVGId::keyName(key);
        const auto rule = keyglyph::recolourRuleForKey(key);
        ASSERT_TRUE(rule && !name.isEmpty()) << key;
        const int at = pristine.indexOf(name);
        ASSERT_GE(at, 4) << name.toStdString();
        EXPECT_EQ(pristine.mid(at - 4, 4), QStringLiteral("id=\"")) << name.toStdString();

        const QString red = rule->pattern == ColourPattern::Rgb
                                ? QStringLiteral("rgb(255, 0, 0)")
                                : QStringLiteral("fill=\"#ff0000\"");
        EXPECT_EQ(pristine.count(red), 0);
        EXPECT_EQ(recoloured(key).count(red), rule->count) << name.toStdString();
    }
}

// Valid indices are 0 to 46; both 47 and -1 give an empty name rather than failing.
TEST(LoadSVGIdTest, NamesComeFromTheEnumeration) {
    EXPECT_EQ(LoadSVGId::keyName(0), QStringLiteral("SVGID_146"));
    EXPECT_EQ(LoadSVGId::keyName(15), QStringLiteral("delet"));
    EXPECT_EQ(LoadSVGId::keyName(27), QStringLiteral("_x37__2_"));
    EXPECT_EQ(LoadSVGId::keyName(46), QStringLiteral("equal_1_"));
    EXPECT_TRUE(LoadSVGId::keyName(47).isEmpty());
    EXPECT_TRUE(LoadSVGId::keyName(-1).isEmpty());
}

// The working file's own content is read at construction ("left over"). highlightKey(40) discards
// it and recolours a copy of the pristine text, and kNoKey restores the pristine text unchanged.
TEST(LoadSVGIdTest, HighlightsStartFromThePristineText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::ofstream(dir.filePath("working.svg").toStdString()) << "left over";
    std::ofstream(dir.filePath("pristine.svg").toStdString())
        << "<g id=\"add\"><p fill=\"#123456\" /></g>";
    LoadSVGId face(dir.filePath("working.svg"), dir.filePath("pristine.svg"));
    EXPECT_EQ(face.workingText(), QStringLiteral("left over"));

    face.highlightKey(40);
    EXPECT_EQ(face.workingText(), QStringLiteral("<g id=\"add\"><p fill=\"#ff0000\" /></g>"));
    face.highlightKey(LoadSVGId::kNoKey);
    EXPECT_EQ(face.workingText(), face.pristineText());
}

// The bytes are written raw as UTF-8. Setting the C locale, which affects the whole process,
// checks that decoding does not follow the locale. A missing file yields an empty string rather
// than an error.
TEST(TextFileTest, ReadsUtf8WhateverTheLocaleAndNothingForAMissingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("label.svg");
    std::ofstream(path.toStdString()) << "<text>\xc3\x89"
                                         "cole \xe2\x96\xb8</text>";
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(keyglyph::readTextFile(path), QString::fromUtf8("<text>École ▸</text>"));
    EXPECT_TRUE(keyglyph::readTextFile(dir.filePath("absent.svg")).isEmpty());
}

}  // namespace

}  // namespace pebblecast

// Lesson files: what is written reads back the same, hand-written files with comments, spaces
// and Windows line ends read as meant, and each kind of bad line is named with its number.
#include <gtest/gtest.h>

#include "core/KeyTable.h"
#include "core/LessonFile.h"

namespace pebblecast::zr480 {
namespace {

// Resolves a caption to its key index, so the steps below read as the captions a user writes.
int Key(const char* caption) {
    return FindKeyByCaption(caption);
}

TEST(LessonFileTest, WrittenLessonReadsBackTheSame) {
    Lesson lesson;
    lesson.stateFile = "début de leçon.QuillonState";
    // Runs of the same key stay as separate steps: up 99 then up 4, and 7 then 7.
    lesson.steps = {{Key("1"), 1},   {Key("n/d"), 1}, {Key("up"), 99}, {Key("up"), 4},
                    {Key("->M"), 1}, {Key("(-)"), 1}, {Key("7"), 1},   {Key("7"), 1}};
    const std::string text = WriteLesson(lesson);
    // The writer gives each step its own line and writes counts above 1 as "caption xN", without
    // merging neighbouring steps.
    EXPECT_NE(text.find("\nup x99\nup x4\n"), std::string::npos) << text;
    const LessonReading reading = ParseLesson(text);
    ASSERT_TRUE(reading.Ok()) << reading.error;
    EXPECT_EQ(reading.lesson, lesson);
    // LessonKeys expands each count into that many keys: 1+1+99+4+1+1+1+1 = 109.
    EXPECT_EQ(LessonKeys(reading.lesson).size(), 109u);
}

TEST(LessonFileTest, HandWrittenFileWithCommentsAndWindowsLineEnds) {
    // The text starts with a UTF-8 byte order mark and mixes comment lines, blank lines, a tab,
    // trailing spaces, CRLF ends, spaces after @state and a last line with no newline.
    const LessonReading reading = ParseLesson(
        "\xEF\xBB\xBF# une fraction\r\n\r\n  1\r\n\tn/d  x2 \r\n# fin\r\n@state  "
        "saved.QuillonState\r\n=");
    ASSERT_TRUE(reading.Ok()) << reading.error;
    const std::vector<LessonStep> steps = {{Key("1"), 1}, {Key("n/d"), 2}, {Key("="), 1}};
    EXPECT_EQ(reading.lesson.steps, steps);
    EXPECT_EQ(reading.lesson.stateFile, "saved.QuillonState");
    EXPECT_EQ(LessonKeys(reading.lesson),
              (std::vector<int>{Key("1"), Key("n/d"), Key("n/d"), Key("=")}));
}

// Each case gives the 1-based line expected in errorLine and a piece of the message. The first
// case shows that good lines before the bad one are not kept either.
TEST(LessonFileTest, BadLineIsNamedByItsNumberAndNothingIsKept) {
    const struct {
        const char* text;
        int line;
        const char* inMessage;
    } cases[] = {
        {"1\n+\nseven\n", 3, "« seven »"},
        {"UP\n", 1, "« UP »"},  // captions are case-sensitive
        {"# a\n\nup x0\n", 3, "« x0 »"},
        {"up x100\n", 1, "« x100 »"},
        {"up x\n", 1, "« x »"},
        {"up 3\n", 1, "« 3 »"},
        {"up x+3\n", 1, "« x+3 »"},
        {"up x3 x2\n", 1, "« x3 x2 »"},
        {"up x99999999999999999999\n", 1, "répétition"},
        {"1\n@state\n", 2, "@state"},
        {"@state a\n@state b\n", 2, "un seul"},
        {"1 + 2\n", 1, "une seule"},
        {"\xC3\xA9\n", 1, "aucune touche"},
    };
    for (const auto& bad : cases) {
        const LessonReading reading = ParseLesson(bad.text);
        EXPECT_EQ(reading.errorLine, bad.line) << bad.text;
        EXPECT_NE(reading.error.find(bad.inMessage), std::string::npos)
            << bad.text << " -> " << reading.error;
        EXPECT_TRUE(reading.lesson.steps.empty()) << bad.text;
    }
}

// Empty text, blank lines only and a comment only all read as a lesson with no steps and no error.
TEST(LessonFileTest, EmptyFileIsAnEmptyLesson) {
    for (const char* text : {"", "\n\n", "# rien\n"}) {
        const LessonReading reading = ParseLesson(text);
        EXPECT_TRUE(reading.Ok()) << text;
        EXPECT_TRUE(reading.lesson.steps.empty());
    }
}

}  // namespace
}  // namespace pebblecast::zr480

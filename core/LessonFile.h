#pragma once
// A lesson file: a key sequence a teacher saves from the history, edits by hand and replays.
// UTF-8 text, one entry per line: a key caption as the keypad and `zr480 run --key` name it,
// optionally followed by a space and `xN` for N consecutive presses (`up x3`). Blank lines and
// lines starting with '#' are comments; a line `@state FILE` names a state file the replay
// starts from (a path relative to the lesson file's folder, or absolute). Both the window and
// `zr480 run --keys-file` read lessons through ParseLesson, so they agree on every file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pebblecast::zr480 {

// N of `xN` lies in 1-99, as a run in the history does.
inline constexpr int kMaxLessonCount = 99;
// A lesson is a few hundred lines; a larger file is not one.
inline constexpr size_t kMaxLessonFileBytes = size_t{1} << 20;

struct LessonStep {
    int key = 0;    // key index 0-46
    int count = 1;  // consecutive presses, 1-99
    bool operator==(const LessonStep&) const = default;
};

struct Lesson {
    std::vector<LessonStep> steps;
    std::string stateFile;  // as written after @state; empty when the file names none
    bool operator==(const Lesson&) const = default;
};

// What ParseLesson read: the lesson, or the first line it could not read (numbered from 1)
// with a French message saying why.
struct LessonReading {
    Lesson lesson;
    int errorLine = 0;
    std::string error;
    bool Ok() const { return errorLine == 0; }
};

LessonReading ParseLesson(std::string_view text);

// The file's text for `lesson`: a comment line, the @state line when there is a state file,
// then one line per step. ParseLesson reads it back to the same lesson.
std::string WriteLesson(const Lesson& lesson);

// Every key press of the lesson in order, each step's key repeated `count` times.
std::vector<int> LessonKeys(const Lesson& lesson);

}  // namespace pebblecast::zr480

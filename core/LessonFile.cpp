/*
 * Reads and writes the lesson text format. ParseLesson drops a byte order mark, splits the text at
 * newlines, trims each line and hands each one that is not a comment to ReadLine. ReadLine either
 * records the @state path or looks up the caption with its optional xN count. WriteLesson emits
 * text that ParseLesson reads back, and LessonKeys expands the steps into single presses.
 */
#include "core/LessonFile.h"

#include <charconv>

#include "core/KeyTable.h"

namespace pebblecast::zr480 {

namespace {

constexpr std::string_view kStateDirective = "@state";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How much of a bad line a message quotes.
constexpr size_t kQuotedChars = 40;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    // A message quotes at most 40 bytes and marks a cut with an ellipsis.
    std::string out(text.substr(0, kQuotedChars));
    if (text.size() > kQuotedChars) out += "…";
    return "« " + out + " »";
}

// The count of "xN", or 0 when `word` is not one with N in 1-99.
int ParseCount(std::string_view word) {
    if (word.size() < 2 || word[0] != 'x') return 0;
    int count = 0;
    const char* end = word.data() + word.size();
    // "x07" reads as 7, while "x100" parses but fails the 1-99 range below and gives 0.
    const auto [stop, problem] = std::from_chars(word.data() + 1, end, count);
    // from_chars accepts a leading minus, so a sign after x is refused here. A trailing character,
    // as in "x3a", leaves stop short of end.
    if (problem != std::errc() || stop != end || word[1] == '+' || word[1] == '-') return 0;
    return count >= 1 && count <= kMaxLessonCount ? count : 0;
}

// Reads one line that is not a comment into `lesson`; an error message when it cannot.
std::string ReadLine(std::string_view line, Lesson& lesson) {
    // The directive must end the word, so "@stateful" falls through and is rejected as an unknown
    // key.
    if (line.starts_with(kStateDirective) &&
        (line.size() == kStateDirective.size() || IsSpace(line[kStateDirective.size()]))) {
        const std::string_view path = Trim(line.substr(kStateDirective.size()));
        if (path.empty()) return "@state doit être suivi du nom d'un fichier d'état";
        if (!lesson.stateFile.empty()) return "un seul fichier d'état est permis (@state)";
        lesson.stateFile = std::string(path);
        return {};
    }
    // The line is already trimmed, so the caption runs from its start to the first blank. With no
    // blank the whole line is the caption and the count stays 1.
    const size_t space = line.find_first_of(" \t");
    const std::string_view caption = line.substr(0, space);
    LessonStep step;
    step.key = FindKeyByCaption(caption);
    if (step.key < 0) return "aucune touche ne s'appelle " + Quoted(caption);
    if (space != std::string_view::npos) {
        const std::string_view rest = Trim(line.substr(space));
        // Only one word may follow the caption, so "up x3 x2" is refused.
        if (rest.find_first_of(" \t") != std::string_view::npos)
            return "une seule répétition xN est permise après la touche, pas " + Quoted(rest);
        step.count = ParseCount(rest);
        if (step.count == 0)
            return "répétition illisible " + Quoted(rest) + " : écrivez xN, N de 1 à " +
                   std::to_string(kMaxLessonCount);
    }
    lesson.steps.push_back(step);
    return {};
}

}  // namespace

LessonReading ParseLesson(std::string_view text) {
    LessonReading reading;
    // Without this, the first line's caption would not compare equal.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Trim also removes the carriage return of CRLF files and lets an indented '#' start a
        // comment.
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines are counted too, so errorLine matches the file's own line
        // numbers.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        if (std::string error = ReadLine(line, reading.lesson); !error.empty()) {
            reading.errorLine = number;
            reading.error = std::move(error);
            // A failed read keeps no partial steps.
            reading.lesson = {};
            return reading;
        }
    }
    return reading;
}

std::string WriteLesson(const Lesson& lesson) {
    std::string text =
        "# Séquence de touches Pebblecast : une touche par ligne, xN pour N appuis\n";
    if (!lesson.stateFile.empty())
        text += std::string(kStateDirective) + ' ' + lesson.stateFile + '\n';
    for (const LessonStep& step : lesson.steps) {
        text += kKeyTable[size_t(step.key)].caption;
        // A count of 1 is written bare, so {up, 3} becomes "up x3" and {Enter, 1} becomes "Enter".
        if (step.count != 1) text += " x" + std::to_string(step.count);
        text += '\n';
    }
    return text;
}

std::vector<int> LessonKeys(const Lesson& lesson) {
    std::vector<int> keys;
    // For example, the steps {up, 3} and {Enter, 1} give 1, 1, 1, 10.
    for (const LessonStep& step : lesson.steps)
        keys.insert(keys.end(), size_t(step.count), step.key);
    return keys;
}

}  // namespace pebblecast::zr480

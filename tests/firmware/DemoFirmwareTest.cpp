// The demo calculator, driven like a user through the headless runner: keys are clicked
// with their real press lengths on the virtual clock and the display is read back as text.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/firmware/LcdReader.h"

namespace pebblecast::firmware_test {
namespace {

constexpr int kFirstKeyMs = 200;
constexpr int kKeySpacingMs = 150;

struct RunOutcome {
    DisplayText display;
    std::vector<std::string> rows;  // the panel, 18 rows of 67 dots ('#' dark)
    std::string end;                // how the run ended: "time" when it ran to the limit
};

std::vector<std::string> SplitKeys(const std::string& keys) {
    std::vector<std::string> out;
    std::istringstream in(keys);
    for (std::string key; in >> key;) out.push_back(key);
    return out;
}

// Clicks `keys` (captions separated by spaces) from 200 ms on, `spacingMs` apart ("5@+80":
// 80 ms after the key before), and reads the display `spacingMs + settleMs` after the last
// click.
RunOutcome RunDemo(const std::string& keys, double settleMs = 300, int spacingMs = kKeySpacingMs) {
    static const LcdReader reader(DEMO_FONT_SOURCE);
    std::string command = std::string("'") + ZR480_TOOL + "' run '" + DEMO_IMAGE + "' --lcd --json";
    int at = kFirstKeyMs - spacingMs;
    for (const auto& key : SplitKeys(keys)) {
        const auto offset = key.find("@+");
        at += offset == std::string::npos ? spacingMs : std::stoi(key.substr(offset + 2));
        command += " --key '" + key.substr(0, offset) + "@" + std::to_string(at) + "'";
    }
    command += " --until-ms " + std::to_string(at + spacingMs + settleMs);

    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot start " + command);
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), n);

    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 18)
        throw std::runtime_error("no LCD picture from: " + command + "\n" + output);
    RunOutcome outcome;
    outcome.rows = {lines.end() - 18, lines.end()};
    outcome.display = reader.Read(outcome.rows);
    const std::string endKey = "\"end\": \"";
    if (auto pos = output.find(endKey); pos != std::string::npos) {
        auto start = pos + endKey.size();
        outcome.end = output.substr(start, output.find('"', start) - start);
    }
    return outcome;
}

// A line's text without the padding of the right alignment and without the cursor.
std::string Shown(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '_')) text.pop_back();
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

TEST(DemoFirmware, ShowsZeroAndCursorAfterStartUp) {
    const auto display = RunDemo("").display;
    EXPECT_EQ(Shown(display.result), "0");
    EXPECT_EQ(Shown(display.entry), "");
    EXPECT_FALSE(display.memory);
}

TEST(DemoFirmware, AddsTwoNumbers) {
    const auto display = RunDemo("1 2 + 7 =").display;
    EXPECT_EQ(Shown(display.entry), "12+7");
    EXPECT_EQ(Shown(display.result), "19");
    EXPECT_FALSE(display.resultMinus);
}

// Expected result lines: '.' is the lit decimal point, a leading '-' the panel's minus sign.
std::string ShownResult(const DisplayText& display) {
    return (display.resultMinus ? "-" : "") + Shown(display.result);
}

// Keys, then the entry line expected (nullptr: not checked) and the result line.
struct DisplayCase {
    const char* keys;
    const char* entry;
    const char* result;
};

void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << '"' << c.keys << "\" -> \"" << (c.entry ? c.entry : "*") << "\" / \"" << c.result
         << '"';
}

class DemoFirmwareCase : public testing::TestWithParam<DisplayCase> {};

TEST_P(DemoFirmwareCase, ShowsTheExpectedLines) {
    const auto display = RunDemo(GetParam().keys, 1500).display;  // time for a square root
    if (GetParam().entry) {
        EXPECT_EQ(Shown(display.entry), GetParam().entry);
    }
    EXPECT_EQ(ShownResult(display), GetParam().result) << "entry line: '" << display.entry << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, DemoFirmwareCase,
    testing::Values(
        DisplayCase{"1 / 3 =", nullptr, "0.3333333333"},                  // ten significant digits
        DisplayCase{"2 / 3 =", nullptr, "0.6666666667"},                  // last digit rounded up
        DisplayCase{"9 9 9 9 9 9 9 9 9 9 / 2 =", nullptr, "5000000000"},  // .5 rounds away
        DisplayCase{"1 / 7 =", nullptr, "0.1428571429"},
        DisplayCase{"1 . 5 x 4 =", nullptr, "6"},  // trailing zeros dropped
        DisplayCase{"0 . 1 + 0 . 2 =", nullptr, "0.3"}, DisplayCase{"3 - 8 =", nullptr, "-5"},
        DisplayCase{"(-) 5 + 3 =", nullptr, "-2"}, DisplayCase{"6 x (-) 7 =", nullptr, "-42"},
        DisplayCase{"(-) 2 . 5 x (-) 4 =", nullptr, "10"},
        DisplayCase{"2 + 3 x 4 =", nullptr, "14"},  // x before +
        DisplayCase{"1 0 - 4 / 8 =", nullptr, "9.5"}, DisplayCase{"2 / 3 x 3 =", nullptr, "2"},
        DisplayCase{"0 . 0 0 1 x 0 . 0 0 2 =", nullptr, "0.000002"},
        DisplayCase{"1 2 3 4 5 6 7 8 9 9 + 1 =", nullptr, "1234567900"},
        DisplayCase{"2 ^ 1 0 =", nullptr, "1024"}, DisplayCase{"2 ^ (-) 2 =", nullptr, "0.25"},
        DisplayCase{"1 . 5 ^ 2 + 1 =", nullptr, "3.25"},              // ^ before +
        DisplayCase{"9 9 9 9 9 9 9 9 9 9 + 1 =", nullptr, "Erreur"},  // beyond ten digits
        DisplayCase{"1 0 0 0 0 0 x 1 0 0 0 0 0 =", nullptr, "Erreur"},
        DisplayCase{"5 + =", nullptr, "Erreur"},
        DisplayCase{"(-) . 0 0 0 0 0 0 0 0 0 0 0 4 =", nullptr,
                    "0"},  // rounded to 0: no sign  // incomplete entry
        // a negative exponent whose positive power would overflow
        DisplayCase{"1 0 ^ (-) 1 0 =", nullptr, "0.0000000001"},
        DisplayCase{"2 ^ (-) 3 4 =", nullptr, "0.0000000001"},
        DisplayCase{"0 . 5 ^ (-) 4 0 =", nullptr, "Erreur"},
        DisplayCase{"0 ^ (-) 1 =", nullptr, "Erreur"}));

// INT/: a quotient too long for half the line moves to the entry line, never cut.
INSTANTIATE_TEST_SUITE_P(
    IntegerDivision, DemoFirmwareCase,
    testing::Values(DisplayCase{"9 ^ 9 INT/ 1 =", "387420489", "0"},
                    DisplayCase{"9 9 9 9 9 9 9 9 9 9 INT/ 1 0 0 0 0 0 0 =", "9999", "999999"},
                    DisplayCase{"1 2 3 4 5 6 INT/ 1 0 0 0 0 0 0 =", "0", "123456"},
                    DisplayCase{"7 INT/ 0 =", nullptr, "Erreur"},
                    DisplayCase{"7 . 5 INT/ 2 =", nullptr, "Erreur"}));  // whole numbers only

// Brackets: usual precedence, a value next to a bracket multiplies, open brackets close at
// "=", eight levels at most.
INSTANTIATE_TEST_SUITE_P(Brackets, DemoFirmwareCase,
                         testing::Values(DisplayCase{"( 2 + 3 ) x 4 =", "(2+3)x4", "20"},
                                         DisplayCase{"2 x ( 3 + ( 4 - 1 ) ) =", "2x(3+(4-1))",
                                                     "12"},
                                         DisplayCase{"( 1 + 2 ) ( 3 + 4 ) =", nullptr, "21"},
                                         DisplayCase{"2 ( 3 + 4 =", "2(3+4", "14"},
                                         DisplayCase{"2 ^ ( 1 + 2 ) =", nullptr, "8"},
                                         DisplayCase{"(-) ( 2 + 3 ) x 2 =", nullptr, "-10"},
                                         DisplayCase{"( ( ( ( ( ( ( ( 1 =", nullptr, "1"},
                                         DisplayCase{"( ( ( ( ( ( ( ( ( 1 =", nullptr, "Erreur"},
                                         DisplayCase{"1 ) =", nullptr, "Erreur"},
                                         DisplayCase{"( ) =", nullptr, "Erreur"}));

// %: a percentage of the sum before it after + or -, a hundredth elsewhere; ->% shows a
// value as a percentage.
INSTANTIATE_TEST_SUITE_P(Percentages, DemoFirmwareCase,
                         testing::Values(DisplayCase{"2 0 0 x 1 5 % =", "200x15%", "30"},
                                         DisplayCase{"2 0 0 + 1 5 % =", nullptr, "230"},
                                         DisplayCase{"2 0 0 - 1 5 % =", nullptr, "170"},
                                         DisplayCase{"5 0 / 2 5 % =", nullptr, "200"},
                                         DisplayCase{"1 2 % =", nullptr, "0.12"},
                                         DisplayCase{"3 / 4 ->%", "3/4", "75%"},
                                         DisplayCase{"1 / 3 ->%", nullptr, "33.33333333%"},
                                         DisplayCase{"3 / 4 = ->%", nullptr, "75%"},
                                         DisplayCase{"3 / 4 ->% x 2 =", "0.75x2", "1.5"},
                                         DisplayCase{"9 9 9 9 9 9 9 9 9 ->%", nullptr, "Erreur"}));

// root takes the value after it; PI is kept to 20 decimals.
INSTANTIATE_TEST_SUITE_P(
    RootAndPi, DemoFirmwareCase,
    testing::Values(
        DisplayCase{"root 2 =", "V2", "1.414213562"}, DisplayCase{"root 1 6 + 1 =", nullptr, "5"},
        DisplayCase{"root ( 9 + 7 ) =", nullptr, "4"}, DisplayCase{"root . 0 4 =", nullptr, "0.2"},
        DisplayCase{"root 0 =", nullptr, "0"}, DisplayCase{"root 2 x root 2 =", nullptr, "2"},
        DisplayCase{"root 9 9 9 9 9 9 9 9 9 9 =", nullptr, "99999.99999"},
        DisplayCase{"root (-) 4 =", nullptr, "Erreur"}, DisplayCase{"PI =", "P", "3.141592654"},
        DisplayCase{"2 PI =", nullptr, "6.283185307"},
        DisplayCase{"PI x 1 0 0 0 0 0 0 0 0 0 =", nullptr, "3141592654"}));

// Fixe n rounds every result to n decimals and shows them all, until Fixe Fixe.
INSTANTIATE_TEST_SUITE_P(
    Fixe, DemoFirmwareCase,
    testing::Values(DisplayCase{"Fixe", "Fixe", "0"}, DisplayCase{"Fixe 2 1 / 3 =", "1/3", "0.33"},
                    DisplayCase{"1 / 3 = Fixe 4", nullptr, "0.3333"},
                    DisplayCase{"Fixe 2 5 + 1 =", nullptr, "6.00"},
                    DisplayCase{"Fixe 0 2 / 3 =", nullptr, "1"},
                    DisplayCase{"Fixe 3 0 =", nullptr, "0.000"},
                    DisplayCase{"Fixe 2 (-) 0 . 0 0 1 =", nullptr, "0.00"},         // no "-0.00"
                    DisplayCase{"Fixe 9 1 2 3 4 5 . 6 =", nullptr, "12345.60000"},  // 10 digits
                    DisplayCase{"Fixe 2 Fixe Fixe 1 / 3 =", nullptr, "0.3333333333"},
                    DisplayCase{"Fixe + 2 =", "+2", "Erreur"}));  // another key cancels Fixe

// Op: "+ 3 Op" stores the operation, each further Op applies it to the value shown.
INSTANTIATE_TEST_SUITE_P(Op, DemoFirmwareCase,
                         testing::Values(DisplayCase{"Clear + 3 Op", "+3", "op"},
                                         DisplayCase{"Clear + 3 Op 5 Op", "5+3", "8"},
                                         DisplayCase{"Clear + 3 Op 5 Op Op", "8+3", "11"},
                                         DisplayCase{"Clear x 2 Op 3 Op Op Op", "12x2", "24"},
                                         DisplayCase{"Clear ^ 2 Op 7 Op", "7^2", "49"},
                                         DisplayCase{"Clear - ( 1 + 1 ) Op 1 0 Op", "10-2", "8"},
                                         DisplayCase{"4 Op", "4", "4"},  // nothing stored yet
                                         DisplayCase{"Clear + Op", nullptr, "Erreur"}));

// Fac: the entry becomes the prime factorisation, a product that "=" evaluates back.
INSTANTIATE_TEST_SUITE_P(
    Fac, DemoFirmwareCase,
    testing::Values(DisplayCase{"3 6 0 Fac", "2^3x3^2x5", "360"},
                    DisplayCase{"3 6 0 Fac =", "2^3x3^2x5", "360"},
                    DisplayCase{"6 x 7 Fac", "2x3x7", "42"},  // the entry is evaluated first
                    DisplayCase{"9 7 Fac", "97", "97"}, DisplayCase{"1 0 2 4 Fac", "2^10", "1024"},
                    DisplayCase{"1 0 0 9 x 1 0 0 9 = Fac", "1009^2", "1018081"},
                    DisplayCase{"2 ^ 3 3 Fac", "2^33", "8589934592"},  // beyond 32 bits
                    DisplayCase{"9 9 9 9 9 9 9 9 9 9 Fac", "3^2x11x41x2", "9999999999"},
                    DisplayCase{"1 Fac", "1", "1"}, DisplayCase{"0 Fac", "0", "0"},
                    DisplayCase{"2 . 5 Fac", nullptr, "Erreur"},
                    DisplayCase{"(-) 6 Fac", nullptr, "Erreur"}));

// Divisors beyond 16 bits, up to the square root of the largest values.
TEST(DemoFirmware, FacFindsLargePrimeFactors) {
    EXPECT_EQ(Shown(RunDemo("6 5 5 3 7 x 6 5 5 3 9 = Fac", 15000).display.entry), "65537x65539");
    EXPECT_EQ(Shown(RunDemo("9 9 9 9 1 x 9 9 9 9 1 = Fac", 15000).display.entry), "99991^2");
}

// Fractions ('|' is the fraction bar): exact arithmetic in lowest terms, mixed numbers
// by default, Simp one common prime factor at a time, decimals when a fraction cannot stay.
INSTANTIATE_TEST_SUITE_P(
    Fractions, DemoFirmwareCase,
    testing::Values(
        DisplayCase{"1 n/d 2 + 1 n/d 3 =", "1|2+1|3", "5|6"},
        DisplayCase{"1 n/d 3 n/d 4 =", "1|3|4", "1|3|4"},  // a mixed number
        DisplayCase{"7 n/d 4 =", nullptr, "1|3|4"}, DisplayCase{"7 n/d 4 = F2Abc", nullptr, "7|4"},
        DisplayCase{"(-) 1 n/d 2 - 1 n/d 4 =", nullptr, "-3|4"},
        DisplayCase{"1 n/d 2 / 1 n/d 4 =", nullptr, "2"},  // a whole result
        DisplayCase{"2 n/d 3 ^ (-) 2 =", nullptr, "2|1|4"},
        DisplayCase{"( 1 n/d 2 + 1 n/d 3 ) x 6 =", nullptr, "5"},
        DisplayCase{"1 n/d 3 + 0 . 5 =", nullptr, "5|6"},  // a decimal joins exactly
        DisplayCase{"1 n/d 3 = + 1 n/d 6 =", "1|3+1|6", "1|2"},
        DisplayCase{"6 n/d 8 =", nullptr, "3|4"},
        DisplayCase{"1 2 n/d 1 8 Simp", nullptr, "6|9"},  // step by step
        DisplayCase{"1 2 n/d 1 8 Simp Simp", nullptr, "2|3"},
        DisplayCase{"1 n/d 3 F2D", nullptr, "0.3333333333"},
        DisplayCase{"0 . 7 5 D2F", nullptr, "3|4"}, DisplayCase{"1 / 3 = D2F", nullptr, "1|3"},
        DisplayCase{"1 n/d 3 = <>", nullptr, "0.3333333333"},
        DisplayCase{"1 n/d 3 = <> <>", nullptr, "1|3"},
        DisplayCase{"3 n/d 4 ->M Clear MRC + 1 n/d 4 =", "3|4+1|4", "1"},
        DisplayCase{"1 n/d 3 + PI =", nullptr, "3.474925987"},  // no longer exact
        DisplayCase{"1 n/d 9 9 9 9 9 + 1 n/d 9 9 9 9 7 =", nullptr, "0.0000200004"},  // too long
        DisplayCase{"1 n/d 0 =", nullptr, "Erreur"}, DisplayCase{"1 n/d =", nullptr, "Erreur"},
        DisplayCase{"1 n/d 2 n/d 3 n/d 4", "1|2|34", "0"},  // two bars at most
        DisplayCase{"1 . 5 n/d 2", "1.52", "0"}));          // whole parts only

// MRC replaces the number being typed; ->M stores what the display shows.
INSTANTIATE_TEST_SUITE_P(
    Memory, DemoFirmwareCase,
    testing::Values(DisplayCase{"5 MRC", "0", "0"}, DisplayCase{"MRC MRC", "0", "0"},
                    DisplayCase{"1 2 3 4 5 6 = ->M Clear 1 2 3 4 5 MRC =", "123456", "123456"},
                    DisplayCase{"7 ->M Clear 2 + 5 MRC =", "2+7", "9"},
                    DisplayCase{"9 ->M Clear MRC =", "9", "9"},
                    DisplayCase{"2 + 3 ->M Clear MRC x 2 =", "5x2", "10"},
                    DisplayCase{"4 = ->M Clear ->M MRC =", nullptr, "0"},
                    DisplayCase{"(-) 3 ->M Clear MRC =", nullptr, "-3"},
                    // no room left for the memory's six digits: the number typed stays
                    DisplayCase{"1 2 3 4 5 6 ->M Clear 1 1 1 1 1 1 1 1 1 + 1 1 1 1 1 1 1 1 1 + "
                                "1 1 1 1 1 1 1 1 1 + 1 1 1 1 1 1 1 1 1 + 1 1 1 1 + 1 MRC =",
                                nullptr, "444445556"}));

// Left and right move a cursor over the entry (never onto a point); keys type and remove
// left of it. After a result, the arrows return to the entry.
INSTANTIATE_TEST_SUITE_P(
    Cursor, DemoFirmwareCase,
    testing::Values(DisplayCase{"1 2 3 left left 5 =", "1523", "1523"},
                    DisplayCase{"1 2 3 left left BS =", "23", "23"},
                    DisplayCase{"1 . 5 left left 7 =", "71.5", "71.5"},
                    DisplayCase{"1 + 2 = left left x 3 =", "1x3+2", "5"},
                    DisplayCase{"1 + 2 x 3 left left left left left ( right right right ) =",
                                "(1+2)x3", "9"},
                    DisplayCase{"1 2 left left left right right 9 =", "129", "129"},
                    DisplayCase{"1 2 left MRC =", "02", "2"},  // replaces the number before it
                    // a full entry takes nothing more before the cursor and loses nothing
                    DisplayCase{"1 1 1 1 1 1 1 1 1 + 1 1 1 1 1 1 1 1 1 + 1 1 1 1 1 1 1 1 1 + "
                                "1 1 1 1 1 1 1 1 1 + 1 1 1 1 1 1 1 1 left 5 =",
                                nullptr, "455555555"}));

// The token under the cursor blinks; when the tokens from the cursor on do not fit, the
// line starts with the cursor's token.
TEST(DemoFirmware, CursorTokenBlinksAndStaysInView) {
    const auto lit = RunDemo("1 2 3 left", 100).display.entry;
    const auto dark = RunDemo("1 2 3 left", 350).display.entry;
    EXPECT_EQ(std::set<std::string>({lit, dark}),
              std::set<std::string>({"        12_", "        123"}));

    std::string keys = "1 2 3 4 5 6 + 6 7 8 9 0 1";
    for (int n = 0; n < 12; ++n) keys += " left";  // onto the "2"
    const auto display = RunDemo(keys, 350).display;
    EXPECT_EQ(display.entry.substr(1), "3456+67890");
    EXPECT_TRUE(display.leftArrow);
}

// Up and down bring back the last eight entries evaluated; below the last one, an empty
// entry.
INSTANTIATE_TEST_SUITE_P(
    History, DemoFirmwareCase,
    testing::Values(DisplayCase{"1 + 2 = 5 x 6 = up", "5x6", "30"},
                    DisplayCase{"1 + 2 = 5 x 6 = up up", "1+2", "30"},
                    DisplayCase{"1 + 2 = 5 x 6 = up up up =", "1+2", "3"},
                    DisplayCase{"1 + 2 = 5 x 6 = up up down", "5x6", "30"},
                    DisplayCase{"1 + 2 = up down 4 =", "4", "4"},
                    DisplayCase{"1 + 2 = up left 5 =", "1+52", "53"},
                    DisplayCase{"1 = = 2 = up up", "1", "2"},  // "=" again adds nothing
                    DisplayCase{"1 = 2 = 3 = 4 = 5 = 6 = 7 = 8 = 9 = up up up up up up up up up",
                                "2", "9"},
                    DisplayCase{"up", "", "0"}, DisplayCase{"down", "", "0"}));

// A quiz question as the entry line shows it ("7x4="); answer -1 when it is not one.
struct QuizQuestion {
    int a = 0;
    char operation = '?';
    int b = 0;
    int answer = -1;
};

QuizQuestion ReadQuestion(const std::string& text) {
    static const std::regex form(R"((\d+)([-+x/])(\d+)=)");
    std::smatch match;
    QuizQuestion question;
    if (!std::regex_match(text, match, form)) return question;
    question.a = std::stoi(match[1]);
    question.operation = match[2].str()[0];
    question.b = std::stoi(match[3]);
    switch (question.operation) {
        case '+': question.answer = question.a + question.b; break;
        case '-': question.answer = question.a - question.b; break;
        case 'x': question.answer = question.a * question.b; break;
        default: question.answer = question.a / question.b;
    }
    return question;
}

// " d d": the keys that type a whole number.
std::string NumberKeys(int number) {
    std::string keys;
    for (char digit : std::to_string(number)) keys += std::string(" ") + digit;
    return keys;
}

// Que asks a question in whole numbers; the answer typed and "=" give the verdict and the
// score, right answers over questions answered.
TEST(DemoFirmware, QuizAsksQuestionsAndChecksTheAnswers) {
    std::set<char> operations;
    std::string before;
    for (int n = 0; n < 10; ++n, before += "1 ") {
        const std::string text = Shown(RunDemo(before + "Que").display.entry);
        SCOPED_TRACE(text);
        const auto question = ReadQuestion(text);
        ASSERT_GE(question.answer, 0);
        operations.insert(question.operation);
        if (question.operation == '/') {
            EXPECT_EQ(question.a % question.b, 0);  // whole quotients
        }
        const auto answered = RunDemo(before + "Que" + NumberKeys(question.answer) + " =").display;
        EXPECT_EQ(answered.entry.front(), 'v');  // a tick: right
        EXPECT_EQ(Shown(answered.entry.substr(1)), text + std::to_string(question.answer));
        EXPECT_EQ(Shown(answered.result), "1 sur 1");
    }
    EXPECT_EQ(operations.size(), 4u);
}

TEST(DemoFirmware, QuizCountsTheScoreUntilANewGame) {
    const std::string text = Shown(RunDemo("Game").display.entry);
    const int answer = ReadQuestion(text).answer;
    const std::string right = "Game" + NumberKeys(answer) + " =";
    EXPECT_EQ(Shown(RunDemo(right).display.result), "1 sur 1");

    auto display = RunDemo("Game 9 9 9 =").display;  // wrong: a cross, the right answer shown
    EXPECT_EQ(Shown(display.result), "0 sur 1");
    EXPECT_EQ(display.entry.front(), 'X');
    EXPECT_EQ(Shown(display.entry.substr(1)), text + std::to_string(answer));

    // "=" asks the next question; the score goes on until Game.
    const int second = ReadQuestion(Shown(RunDemo(right + " =").display.entry)).answer;
    display = RunDemo(right + " =" + NumberKeys(second) + " 1 =").display;
    EXPECT_EQ(Shown(display.result), "1 sur 2");
    const int third = ReadQuestion(Shown(RunDemo(right + " = 0 = Game").display.entry)).answer;
    display = RunDemo(right + " = 0 = Game" + NumberKeys(third) + " =").display;
    EXPECT_EQ(Shown(display.result), "1 sur 1");
}

// The score counts past 99 questions, the answers right and the questions together, and
// reads as a count, not as a fraction. 987 is never right: the answers stop at 100.
TEST(DemoFirmware, QuizCountsPastNinetyNineQuestions) {
    std::string keys = "Game";
    for (int n = 1; n <= 100; ++n) keys += n < 100 ? " 9 8 7 = =" : " 9 8 7 =";
    const auto display = RunDemo(keys, 300, 100).display;
    EXPECT_EQ(Shown(display.result), "0 sur 100");
    EXPECT_EQ(display.entry.front(), 'X');
}

TEST(DemoFirmware, QuizTakesThreeDigitsAndEndsWithClear) {
    const std::string question = Shown(RunDemo("Game").display.entry);
    auto display = RunDemo("Game 1 2 3 4 + PI").display;  // digits past three, other keys
    EXPECT_EQ(Shown(display.entry), question + "123");
    display = RunDemo("Game 1 2 BS").display;
    EXPECT_EQ(Shown(display.entry), question + "1");
    display = RunDemo("Game = BS BS").display;  // nothing typed: nothing to check or remove
    EXPECT_EQ(Shown(display.entry), question);
    EXPECT_EQ(Shown(display.result), "");
    display = RunDemo("Game 5 Clear 1 + 1 =").display;
    EXPECT_EQ(Shown(display.result), "2");
}

TEST(DemoFirmware, DivisionByZeroShowsErreurUntilClear) {
    auto display = RunDemo("2 / 0 = 5 + 1 =").display;
    EXPECT_EQ(Shown(display.result), "Erreur");
    EXPECT_EQ(Shown(display.entry), "2/0");  // the keys after the error changed nothing

    display = RunDemo("2 / 0 = Clear 4 + 1 =").display;
    EXPECT_EQ(Shown(display.result), "5");
}

TEST(DemoFirmware, BackspaceCorrectsTheEntry) {
    const auto display = RunDemo("1 2 BS 3 . BS 4 =").display;
    EXPECT_EQ(Shown(display.result), "134");
}

TEST(DemoFirmware, DecimalPointAndSignAreEnteredOnce) {
    const auto display =
        RunDemo(". 5 . 2 (-) =").display;  // the second point and the late sign are refused
    EXPECT_EQ(Shown(display.entry), "0.52");
    EXPECT_EQ(Shown(display.result), "0.52");
}

TEST(DemoFirmware, EntryLongerThanTheLineShowsTheLeftArrow) {
    auto display = RunDemo("1 2 3 4 5 + 6 7 8 9").display;
    EXPECT_FALSE(display.leftArrow);
    display = RunDemo("1 2 3 4 5 + 6 7 8 9 0").display;
    EXPECT_TRUE(display.leftArrow);
    EXPECT_EQ(Shown(display.entry), "2345+67890");  // the last ten tokens before the cursor
}

TEST(DemoFirmware, AtMostTenSignificantDigitsPerNumber) {
    const auto display = RunDemo("0 . 0 0 1 2 3 4 5 6 7 8 9 1 2 =").display;
    EXPECT_EQ(Shown(display.result), "0.0012345679");  // 1.234567891e-3, shown to 10 decimals
}

TEST(DemoFirmware, MemoryStoresAndRecallsTheLastResult) {
    auto display = RunDemo("5 + 3 = ->M").display;
    EXPECT_TRUE(display.memory);

    display = RunDemo("5 + 3 = ->M Clear MRC x 2 =").display;
    EXPECT_EQ(Shown(display.entry), "8x2");
    EXPECT_EQ(Shown(display.result), "16");
    EXPECT_TRUE(display.memory);

    display = RunDemo("5 - 5 = ->M").display;  // zero in memory: no indicator
    EXPECT_FALSE(display.memory);
}

TEST(DemoFirmware, OperatorAfterAResultContinuesFromIt) {
    const auto display = RunDemo("4 x 5 = - 1 =").display;
    EXPECT_EQ(Shown(display.entry), "20-1");
    EXPECT_EQ(Shown(display.result), "19");
}

TEST(DemoFirmware, IntegerDivisionShowsQuotientAndRemainder) {
    const auto display = RunDemo("1 7 INT/ 5 =").display;
    EXPECT_TRUE(display.quotientBar);
    // quotient at the right of the bar's left half (cells 0-5), remainder at the right end
    EXPECT_EQ(display.result, "     3    2");
    EXPECT_TRUE(RunDemo("9 ^ 9 INT/ 1 =").display.quotientBar);
}

TEST(DemoFirmware, OnOffBlanksTheDisplayAndKeepsTheEntry) {
    auto display = RunDemo("1 2 On/Off").display;
    EXPECT_TRUE(display.blank);

    display = RunDemo("1 2 On/Off 5 On/Off").display;  // keys while off are ignored
    EXPECT_FALSE(display.blank);
    EXPECT_EQ(Shown(display.entry), "12");

    display = RunDemo("1 2 On/Off On/Off 3 =").display;
    EXPECT_EQ(Shown(display.result), "123");
}

TEST(DemoFirmware, UnavailableKeyShowsAMessageForAMoment) {
    auto display = RunDemo("1 2 *", 200).display;
    EXPECT_EQ(Shown(display.entry), "indispo-");
    EXPECT_EQ(Shown(display.result), "nible");

    display = RunDemo("1 2 *", 2000).display;
    EXPECT_EQ(Shown(display.entry), "12");
    EXPECT_EQ(Shown(display.result), "0");
}

TEST(DemoFirmware, CursorBlinks) {
    const auto early = RunDemo("1", 100).display.entry;
    const auto later = RunDemo("1", 350).display.entry;
    EXPECT_NE(early.back(), later.back());
    EXPECT_TRUE(early.back() == '_' || later.back() == '_');
}

// 0.9999999999 ^ 99 takes more than a second of the chip's time: the keys clicked meanwhile
// wait in the queue and are acted on afterwards, in order.
TEST(DemoFirmware, KeysClickedDuringALongCalculationAreActedOnInOrder) {
    const std::string keys = ". 9 9 9 9 9 9 9 9 9 9 ^ 9 9 = + 1 =";
    const auto slow = RunDemo(keys, 2000, 1000).display;
    const auto fast = RunDemo(keys, 2000, 100).display;
    EXPECT_EQ(ShownResult(slow), "1.99999999");
    EXPECT_EQ(fast.entry, slow.entry);
    EXPECT_EQ(fast.result, slow.result);
    EXPECT_EQ(ShownResult(RunDemo(". 9 ^ 9 9 = + 1 =", 1000, 100).display), "1.000029513");
}

// The chip sleeps between keys, yet a click shows at once.
TEST(DemoFirmware, AClickedDigitShowsWithinAHundredMilliseconds) {
    EXPECT_EQ(Shown(RunDemo("7", 100, 0).display.entry), "7");
}

TEST(DemoFirmware, EveryKeyIsRecognisedAndNoneStopsTheMachine) {
    std::string keys;
    for (int index = 1; index <= 46; ++index) keys += "#" + std::to_string(index) + " ";
    const auto outcome = RunDemo(keys + "Clear 1 2 3 4 5 6 7 8 9 0", 2000);
    EXPECT_EQ(outcome.end, "time");
    EXPECT_EQ(Shown(outcome.display.entry), "1234567890");
    EXPECT_EQ(Shown(RunDemo("1 + 2 - 3 x 4").display.entry), "1+2-3x4");
    EXPECT_EQ(Shown(RunDemo("5 / 6 ^ 7 INT/ 8 . (-)").display.entry), "5/6^7\\8.");
}

// Storms of random keys over all 47, On/Off included, at a quick typing pace: the firmware
// never meets an undefined word and still calculates afterwards.
TEST(DemoFirmware, RandomKeyStormsLeaveAWorkingCalculator) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::minstd_rand random(seed);
        std::string storm;
        for (int n = 0; n < 150; ++n) storm += "#" + std::to_string(random() % 47) + " ";
        const auto stormed = RunDemo(storm, 1500, 80);
        ASSERT_NE(stormed.end, "undefined") << "seed " << seed;  // "stop": switched off
        const std::string powerOn = stormed.display.blank ? "On/Off " : "";
        const auto after = RunDemo(storm + powerOn + "Clear 1 + 1 =", 1500, 80);
        EXPECT_EQ(after.end, "time") << "seed " << seed;
        EXPECT_EQ(Shown(after.display.result), "2") << "seed " << seed;
    }
}

// On/Off blanks the display at once; for half a second the calculator can still be switched
// back on, and the keys pressed after that On/Off count; after it has stopped, those pressed
// once it is woken count too.
INSTANTIATE_TEST_SUITE_P(
    SwitchingOffAndOn, DemoFirmwareCase,
    testing::Values(DisplayCase{"5 On/Off On/Off@+100 +@+50 1 =", "5+1", "6"},
                    DisplayCase{"5 On/Off@+127 On/Off@+100 +@+80 1 =", "5+1", "6"},
                    DisplayCase{"5 On/Off@+113 On/Off@+100 +@+110 1 =", "5+1", "6"},
                    DisplayCase{"On/Off On/Off@+100 2@+50 + 2 =", "2+2", "4"},
                    DisplayCase{"On/Off On/Off@+100 2@+80 + 2 =", "2+2", "4"},
                    DisplayCase{"1 On/Off On/Off@+1200 2@+80 + 2 =", "12+2", "14"}));

// The guard digits: results and the memory keep every digit, the display rounds, and a
// result or the memory typed into the entry takes its whole value along.
INSTANTIATE_TEST_SUITE_P(
    GuardDigits, DemoFirmwareCase,
    testing::Values(DisplayCase{"1 / 3 = x 3 =", nullptr, "1"},
                    DisplayCase{"Fixe 2 1 / 3 = x 3 =", "0.33x3", "1.00"},
                    DisplayCase{"1 / 3 = ->M Clear MRC x 3 =", nullptr, "1"},
                    DisplayCase{"1 / 3 = ->M Clear 3 x MRC =", nullptr, "1"},
                    DisplayCase{"1 / 3 = x 3 = up =", nullptr, "1"},  // the history keeps it
                    DisplayCase{"Fixe 2 1 / 3 = Fixe Fixe", nullptr, "0.3333333333"},
                    DisplayCase{"Clear + 3 Op 1 / 3 = Op x 3 =", nullptr, "10"},
                    // typed over, the digits shown are what counts; moved, the value goes along
                    DisplayCase{"1 / 3 = x 3 BS BS BS 2 x 3 =", nullptr, "0.9999999996"},
                    DisplayCase{"1 / 3 = x 3 = left left left left left left left left left left "
                                "left left left 1 + =",
                                nullptr, "2"},
                    DisplayCase{"1 / 3 = x 3 = Fac", "1", "1"}));  // Fac takes the value shown

// D2F: the first convergent of the value's continued fraction, numerator and denominator
// below 10^10, that shows as the value does; none does, or it is longer than the line: the
// value stays a decimal.
INSTANTIATE_TEST_SUITE_P(
    DecimalToFraction, DemoFirmwareCase,
    testing::Values(DisplayCase{"0 . 0 0 0 0 0 0 0 0 0 1 D2F", nullptr, "0.0000000001"},
                    DisplayCase{"(-) 0 . 0 0 0 0 0 0 0 0 0 1 D2F", nullptr, "-0.0000000001"},
                    DisplayCase{"1 / 9 9 9 9 9 9 9 9 9 9 = D2F", nullptr, "0.0000000001"},
                    DisplayCase{"0 . 0 0 0 1 D2F", nullptr, "1|10000"},
                    DisplayCase{"PI D2F", nullptr, "3.141592654"}));  // 104348/33215: too long

// 9999999967 is prime: Fac tries divisors for about 14 seconds.
constexpr const char* kLongFactorisation = "9 9 9 9 9 9 9 9 6 7 Fac";

// A calculation longer than half a second shows the busy sign (an hourglass moving along the
// result line) in place of the result; Clear stops it and shows 0, On/Off switches off at
// once, and the entry comes back when it is switched on again.
struct BusyCase {
    const char* keys;  // after the factorisation's start
    double settleMs;
    bool blank;
    const char* entry;
    const char* result;
};

void PrintTo(const BusyCase& c, std::ostream* out) {
    *out << '"' << c.keys << "\" +" << c.settleMs << " ms";
}

class DemoFirmwareBusy : public testing::TestWithParam<BusyCase> {};

TEST_P(DemoFirmwareBusy, ShowsTheCalculationBusyAndStopsIt) {
    const auto& c = GetParam();
    const auto display =
        RunDemo(std::string(kLongFactorisation) + " " + c.keys, c.settleMs).display;
    EXPECT_EQ(display.blank, c.blank);
    EXPECT_EQ(Shown(display.entry), c.entry);
    EXPECT_EQ(ShownResult(display), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    LongCalculation, DemoFirmwareBusy,
    testing::Values(
        BusyCase{"", 200, false, "9999999967", "0"},  // not yet half a second
        BusyCase{"", 1000, false, "9999999967", "*"}, BusyCase{"Clear@+1000", 200, false, "", "0"},
        BusyCase{"Clear@+1000 2@+150 + 2 =", 300, false, "2+2", "4"},
        BusyCase{"On/Off@+1000", 50, true, "", ""},
        BusyCase{"On/Off@+1000 On/Off@+200 + 1 =", 300, false, "999999967+1", "9999999968"},
        BusyCase{"On/Off@+1000 On/Off@+2000 + 1 =", 300, false, "999999967+1", "9999999968"}));

// A calculation given up by On/Off leaves nothing half done: once switched on again the
// entry, its guard digits and the result line are as they were before its key (D2F's
// candidates, Op's entry).
INSTANTIATE_TEST_SUITE_P(
    GivenUp, DemoFirmwareCase,
    testing::Values(DisplayCase{"PI D2F On/Off@+100 On/Off@+200", "P", "0"},
                    DisplayCase{"Clear ^ 9 9 Op . 9 9 9 9 9 9 9 9 9 9 Op On/Off@+300 On/Off@+200",
                                "9999999999", "op"},
                    DisplayCase{"Clear ^ 9 9 Op 1 / 3 = x 3 Op On/Off@+300 On/Off@+200 =", nullptr,
                                "1"}));

// The key queue keeps 16 keys while a calculation runs; the 17th lights the diamond and is
// refused.
TEST(DemoFirmware, KeyQueueKeepsSixteenKeysAndShowsWhenItIsFull) {
    const std::string factorise = "9 9 9 9 9 9 9 3 7 Fac";  // a prime: about 4 seconds
    std::string sixteen;
    for (int n = 0; n < 8; ++n) sixteen += " 1@+100 +@+100";
    const std::string keys = factorise + " 1@+250" + sixteen.substr(sixteen.find(' ', 1));
    EXPECT_FALSE(RunDemo(keys, 50, 100).display.keyRefused);
    EXPECT_TRUE(RunDemo(keys + " 1@+100", 50, 100).display.keyRefused);
    const auto done = RunDemo(keys + " 1@+100 =@+100 1@+5000 =", 300).display;
    EXPECT_EQ(Shown(done.result), "9");  // the 16 kept, 1+1+...+1+, then 1 and =
    EXPECT_FALSE(done.keyRefused);
}

// A factorisation longer than the line shows its start and the right arrow; the arrow keys
// scroll it as they scroll the entry.
TEST(DemoFirmware, LongFactorisationShowsItsStartAndScrolls) {
    const std::string keys = "9 9 9 9 9 9 9 9 9 9 Fac";
    auto display = RunDemo(keys).display;
    EXPECT_EQ(Shown(display.entry), "3^2x11x41x2");
    EXPECT_TRUE(display.rightArrow);
    EXPECT_FALSE(display.leftArrow);

    display = RunDemo(keys + " right right right").display;  // the cursor on the first "x"
    EXPECT_EQ(display.entry.substr(1), "11x41x271x");
    EXPECT_TRUE(display.leftArrow);
    EXPECT_TRUE(display.rightArrow);

    display = RunDemo(keys + " right right right right right right right").display;
    EXPECT_EQ(display.entry.substr(1), "1x271x9091");  // the end: no more on the right
    EXPECT_FALSE(display.rightArrow);
    EXPECT_EQ(ShownResult(RunDemo(keys + " right right =").display), "9999999999");
}

// The panel reads as its (page, column) bytes, the units the LCD is written in.
std::vector<int> PanelBytes(const std::vector<std::string>& rows) {
    std::vector<int> bytes(3 * 67, 0);
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size() && column < 67; ++column)
            if (rows[row][column] == '#') bytes[row / 8 * 67 + column] |= 1 << (row % 8);
    return bytes;
}

// The display is composed before it reaches the LCD: across the next change from `fromMs`
// after the last key's click on (its redraw, the cursor's blink), sampled every 50 us of the
// chip's time, every byte of the panel is as it was before the change or as it is after it,
// never blank or half drawn.
struct RedrawCase {
    const char* keys;
    double fromMs;
};

void PrintTo(const RedrawCase& c, std::ostream* out) {
    *out << '"' << c.keys << "\" +" << c.fromMs << " ms";
}

class DemoFirmwareRedraw : public testing::TestWithParam<RedrawCase> {};

TEST_P(DemoFirmwareRedraw, NeverShowsAPanelBlankOrHalfDrawn) {
    const std::string keys = GetParam().keys;
    // RunDemo reads the display 150 ms + settleMs after the last key.
    auto panelAt = [&](double fromKeyMs) {
        return PanelBytes(RunDemo(keys, fromKeyMs - kKeySpacingMs).rows);
    };
    const double from = GetParam().fromMs;
    const auto before = panelAt(from);
    double changed = from;
    while (panelAt(changed) == before && changed < from + 400) changed += 5;
    ASSERT_LT(changed, from + 400) << "no change";
    const auto after = panelAt(changed + 20);
    ASSERT_NE(after, before);
    for (double at = changed - 5; at <= changed + 3; at += 0.05) {
        const auto panel = panelAt(at);
        for (size_t i = 0; i < panel.size(); ++i)
            ASSERT_TRUE(panel[i] == before[i] || panel[i] == after[i])
                << "byte " << i << " at " << at << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, DemoFirmwareRedraw,
                         testing::Values(RedrawCase{"1 2 3", -5},            // the digit typed
                                         RedrawCase{"1 2 3 left", 100},      // the token blinking
                                         RedrawCase{"1 2 3 = 4 BS", 100}));  // the cursor blinking

}  // namespace
}  // namespace pebblecast::firmware_test

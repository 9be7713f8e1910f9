// The key-press history without a window: how clicks become entries, the selection, the grid
// arithmetic and the key-font text.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/KeyTable.h"
#include "mainwindow/HistoryGrid.h"
#include "mainwindow/HistoryList.h"
#include "mainwindow/KeyFontText.h"

namespace pebblecast {

namespace {

// Fixed key indices whose repeats the tests expect to merge into one counted entry; the digit keys
// are looked up by caption instead, so they follow the key table.
constexpr int kUp = 1;
constexpr int kDown = 3;
const int kSeven = zr480::FindKeyByCaption("7");
const int kFive = zr480::FindKeyByCaption("5");

using Entries = std::vector<std::pair<int, int>>;  // (key, count)

// Builds a fresh history from `keys` and returns every entry as (key, count) in order, so each
// expectation compares the whole list at once.
Entries Added(const std::vector<int>& keys) {
    HistoryList history;
    for (int key : keys) history.Add(key);
    Entries entries;
    for (int i = 0; i < history.Count(); ++i)
        entries.emplace_back(history.At(i).key, history.At(i).count);
    return entries;
}

// A run merges only while the same up or down key repeats: a different key in between starts a new
// entry, and up followed by down starts a new entry that then counts on. Repeated 7s and repeated
// power presses stay one entry each.
TEST(HistoryList, OnlyRunsOfOneDirectionKeyMerge) {
    EXPECT_EQ(Added({kUp, kUp, kUp}), (Entries{{kUp, 3}}));
    EXPECT_EQ(Added({kUp, kFive, kUp}), (Entries{{kUp, 1}, {kFive, 1}, {kUp, 1}}));
    EXPECT_EQ(Added({kSeven, kSeven, kSeven}), (Entries{{kSeven, 1}, {kSeven, 1}, {kSeven, 1}}));
    EXPECT_EQ(Added({kUp, kDown, kDown}), (Entries{{kUp, 1}, {kDown, 2}}));
    EXPECT_EQ(Added({zr480::kPowerKey, zr480::kPowerKey}),
              (Entries{{zr480::kPowerKey, 1}, {zr480::kPowerKey, 1}}));
}

// A count stops at 99, so the 100th press opens a new entry at 1; 199 presses split as 99 + 99 +
// 1.
TEST(HistoryList, TheHundredthPressOfARunStartsANewEntry) {
    EXPECT_EQ(Added(std::vector<int>(99, kUp)), (Entries{{kUp, 99}}));
    EXPECT_EQ(Added(std::vector<int>(100, kUp)), (Entries{{kUp, 99}, {kUp, 1}}));
    EXPECT_EQ(Added(std::vector<int>(199, kUp)), (Entries{{kUp, 99}, {kUp, 99}, {kUp, 1}}));
}

// SelectRange orders its ends either way and returns the span it covers. After 2–4 and 6–8, six
// entries are selected; 3–7 then adds only entry 5, which makes seven.
TEST(HistoryList, RangesSelectInEitherDirectionAndDeselectOnlyWhatIsSelected) {
    HistoryList history;
    for (int i = 0; i < 10; ++i) history.Add(kSeven);
    const HistoryList::Span forward = history.SelectRange(2, 4);
    EXPECT_EQ(forward.first, 2);
    EXPECT_EQ(forward.last, 4);
    const HistoryList::Span backward = history.SelectRange(8, 6);
    EXPECT_EQ(backward.first, 6);
    EXPECT_EQ(backward.last, 8);
    EXPECT_EQ(history.CountSelected(), 6);
    history.SelectRange(3, 7);  // overlaps both: only 5 is new
    EXPECT_EQ(history.CountSelected(), 7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(history.At(i).selected, i >= 2 && i <= 8) << i;

    // DeselectAll returns the span from the first to the last entry that was selected, here 2 to
    // 8, so a caller can redraw just that part; a second call finds nothing and returns an empty
    // span.
    const HistoryList::Span cleared = history.DeselectAll();
    EXPECT_EQ(cleared.first, 2);
    EXPECT_EQ(cleared.last, 8);
    EXPECT_EQ(history.CountSelected(), 0);
    EXPECT_TRUE(history.DeselectAll().IsEmpty());
    EXPECT_TRUE(history.SelectRange(20, 30).IsEmpty());  // past the end: nothing
}

// SelectAll on an empty history selects nothing and returns an empty span. On four entries it puts
// the drag index on the last one (3), and DeselectAll resets that index to -1. Clear drops the
// entries and their selection, so an entry added afterwards starts unselected.
TEST(HistoryList, SelectAllSetsTheDragIndexAndClearingForgetsEverything) {
    HistoryList history;
    EXPECT_TRUE(history.SelectAll().IsEmpty());
    EXPECT_EQ(history.CountSelected(), 0);
    for (int i = 0; i < 4; ++i) history.Add(kSeven);
    history.SelectAll();
    EXPECT_EQ(history.CountSelected(), 4);
    EXPECT_EQ(history.DragIndex(), 3);
    history.DeselectAll();
    EXPECT_EQ(history.DragIndex(), -1);
    history.SelectAll();
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.CountSelected(), 0);
    history.Add(kSeven);
    EXPECT_FALSE(history.At(0).selected);
    EXPECT_TRUE(history.DeselectAll().IsEmpty());
}

// Only selected entries are written out: with nothing selected the text is empty. Range 1–2 covers
// the merged "up" entry and the 7, so the up character is repeated once per press (35 three
// times), followed by 68, the 'D' asserted for 7. The HTML writes each character as a decimal
// entity.
TEST(KeyFontText, SelectedEntriesBecomeEntitiesAndCharacters) {
    EXPECT_EQ(KeyFontCharacter(zr480::kPowerKey), '&');
    EXPECT_EQ(KeyFontCharacter(kSeven), 'D');
    EXPECT_EQ(KeyFontCharacter(zr480::FindKeyByCaption("=")), 'Z');

    HistoryList history;
    for (int key : {kFive, kUp, kUp, kUp, kSeven, kFive}) history.Add(key);
    EXPECT_EQ(BuildKeyFontText(history).plain, "");
    history.SelectRange(1, 2);  // "up" x3 and "7"
    const KeyFontText text = BuildKeyFontText(history);
    EXPECT_EQ(text.html,
              "<html><font face=\"QuillonKeys\" size = 3>&#35;&#35;&#35;&#68;</font></html>");
    EXPECT_EQ(text.plain, std::string({35, 35, 35, 68}));
    EXPECT_EQ(text.captions, "up x3 7");
}

// A merged run is captioned "up x3". Some keys are printed with a caption that differs from the
// one used to look them up, for example "-" as "−", "x" as "×", "INT/" as "Int÷" and "->M" as
// "▸M".
TEST(KeyFontText, CaptionsReadAsTheKeysArePrinted) {
    HistoryList history;
    for (const char* caption : {"1", "n/d", "2", "+", "1", "n/d", "3", "=", "up", "up", "up"})
        history.Add(zr480::FindKeyByCaption(caption));
    for (const char* caption : {"-", "x", "INT/", "(-)", "->M", "On/Off"})
        history.Add(zr480::FindKeyByCaption(caption));
    history.SelectAll();
    EXPECT_EQ(BuildKeyFontText(history).captions,
              "1 n/d 2 + 1 n/d 3 = up x3 − × Int÷ (−) ▸M On/Off");
}

// The checks follow a 71 by 56 cell pitch with a 6-pixel allowance: 76 pixels fit no column and 77
// fit one. CellOf(4, 3) is row 1, column 1, giving (1 + 71, 1 + 56). Inside a cell, x from 1 to 69
// is entry 0. The point (100, 60) falls in column 1, row 1, which is entry 1·3 + 1 = 4. The point
// (150, 60) would be entry 5, but only five entries (0–4) exist.
TEST(HistoryGrid, ColumnsCellsAndHits) {
    using namespace history_grid;
    EXPECT_EQ(Columns(76), 0);
    EXPECT_EQ(Columns(77), 1);
    EXPECT_EQ(Columns(3 * 71 + 6), 3);
    EXPECT_EQ(Columns(3 * 71 + 5), 2);
    EXPECT_EQ(CellOf(0, 3), (Cell{1, 1}));
    EXPECT_EQ(CellOf(4, 3), (Cell{72, 57}));
    EXPECT_EQ(EntryAt(1, 1, 3, 5), 0);
    EXPECT_EQ(EntryAt(69, 54, 3, 5), 0);
    EXPECT_EQ(EntryAt(70, 30, 3, 5), -1);  // the margin between two cells
    EXPECT_EQ(EntryAt(100, 60, 3, 5), 4);
    EXPECT_EQ(EntryAt(150, 60, 3, 5), -1);  // past the last entry
    EXPECT_EQ(EntryAt(300, 10, 3, 5), -1);  // right of the last column
    EXPECT_EQ(EntryAt(10, 10, 0, 5), -1);
}

// ContentHeight is the number of rows rounded up times 56, and 0 when there are no entries or no
// columns. VisibleRows counts whole rows only: 167 / 56 ≈ 2.98, which gives 2.
TEST(HistoryGrid, TheContentHoldsEveryRowOfTheColumnsDrawn) {
    using namespace history_grid;
    // 216 pixels wide: 2 columns are drawn, so 5 entries take 3 rows.
    const int columns = Columns(216);
    ASSERT_EQ(columns, 2);
    EXPECT_EQ(ContentHeight(5, columns), 3 * 56);
    EXPECT_EQ(ContentHeight(0, columns), 0);
    EXPECT_EQ(ContentHeight(5, 0), 0);
    EXPECT_EQ(VisibleRows(167), 2);
}

TEST(HistoryGrid, OnlyTheRowsInViewAreVisited) {
    using namespace history_grid;
    // The range 5610 to 5712 touches rows 100 and 101. With 6 columns those rows hold entries 600
    // to 611. With only 4 entries, `last` is clamped to 3, and rows past the end give first >
    // last, an empty range.
    const Range range = EntriesInRows(56 * 100 + 10, 56 * 102, 6, 10000);
    EXPECT_EQ(range.first, 600);
    EXPECT_EQ(range.last, 611);
    const Range end = EntriesInRows(0, 1000, 6, 4);
    EXPECT_EQ(end.first, 0);
    EXPECT_EQ(end.last, 3);
    EXPECT_GT(EntriesInRows(56 * 10, 56 * 11, 6, 4).first,
              EntriesInRows(56 * 10, 56 * 11, 6, 4).last);
}

}  // namespace

}  // namespace pebblecast

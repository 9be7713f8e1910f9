/*
 * Tests the capture store without any window. It covers how added captures are numbered and
 * captioned, the 44-capture limit, zoom levels and the resampling they cause, and the index chosen
 * after a delete. It also covers wrapping navigation and plain, Shift and Ctrl click selection.
 * Each test gets a fresh fixture whose store starts empty with the caption prefix "Écran" and
 * fills it with captures from Capture(). Results are read back through records, the selection and
 * the counter text the window would show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/CaptureStore.h"

namespace pebblecast::capture {
namespace {

// A capture-size image: coloured stripes with a black frame, as the LCD window gives it.
std::vector<PixelWord> Capture() {
    // Value-initialised, so the outermost rows and columns stay 0 and form the black frame; the
    // loops start at 1 and stop one short of each edge.
    std::vector<PixelWord> pixels(std::size_t(kCaptureWidth) * kCaptureHeight);
    for (int y = 1; y < kCaptureHeight - 1; ++y)
        for (int x = 1; x < kCaptureWidth - 1; ++x)
            pixels[y * kCaptureWidth + x] = (x / 7 + y / 5) % 2 ? 0x00C0D0E0 : 0x00304050;
    return pixels;
}

class CaptureStoreTest : public testing::Test {
protected:
    void Add(int count) {
        // ASSERT_TRUE inside a helper returns only from the helper, so a refused capture ends the
        // loop while the calling test goes on.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(store.AddCapture(Capture()));
    }
    // Selects exactly these indices, the first one by a plain click.
    void Select(const std::vector<int>& indices) {
        // The plain click clears any earlier selection. Each CtrlClick then adds one index, which
        // works only if that index is not already selected, since a Ctrl-click on a selected
        // capture unselects it.
        store.Click(indices.front());
        for (std::size_t i = 1; i < indices.size(); ++i) store.CtrlClick(indices[i]);
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < store.Count(); ++i) captions.push_back(store.Record(i).caption);
        return captions;
    }
    // The counter's text, as the capture window shows it.
    std::string CounterText(int index = -1) const {
        return std::to_string(store.CounterPosition(index)) + " de " +
               std::to_string(store.Count());
    }
    std::vector<int> Selected() const {
        std::vector<int> selected;
        for (int i = 0; i < store.Count(); ++i)
            if (store.IsSelected(i)) selected.push_back(i);
        return selected;
    }

    CaptureStore store{"Écran"};
};

TEST_F(CaptureStoreTest, FirstCaptureIsSelectedAloneWithOnlyNavigationDisabled) {
    EXPECT_FALSE(store.HasCaptures());
    Add(1);
    EXPECT_EQ(store.Record(0).caption, "Écran1");
    EXPECT_EQ(store.Record(0).displayPixels, Capture());  // level 1 keeps the colours
    EXPECT_EQ(CounterText(), "1 de 1");
    EXPECT_TRUE(store.HasCaptures());
    EXPECT_FALSE(store.CanNavigate());
    Add(1);
    EXPECT_TRUE(store.CanNavigate());
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(CounterText(), "2 de 2");
}

TEST_F(CaptureStoreTest, FortyFifthCaptureIsRefusedAndItsNumberComesNext) {
    Add(kMaxCaptures);
    EXPECT_FALSE(store.AddCapture(Capture()));
    EXPECT_EQ(store.Count(), kMaxCaptures);
    // The refused capture took no number: 44 were given out, so the next is 45.
    EXPECT_EQ(store.NextNumber(), 45);
    Select({3});
    ASSERT_TRUE(store.DeleteSelected());
    EXPECT_EQ(store.NextNumber(), 45);  // deleted numbers are not given out again
    Add(1);
    EXPECT_EQ(store.Record(kMaxCaptures - 1).caption, "Écran45");
    // Deleting index 3 (Écran4) moved Écran5 into its place, and the new Écran45 went to the end,
    // at index 43.
    EXPECT_EQ(store.Record(3).caption, "Écran5");
}

TEST_F(CaptureStoreTest, ZoomSizesAndEnabling) {
    Add(2);
    // Each step is a whole multiple of the 220 x 76 capture: 2, 3, 4 and then 5 times.
    const std::vector<ImageSize> zoomedIn = {{440, 152}, {660, 228}, {880, 304}, {1100, 380}};
    EXPECT_TRUE(store.CanZoomIn());
    EXPECT_FALSE(store.CanZoomOut());
    for (const ImageSize& size : zoomedIn) {
        ASSERT_TRUE(store.ZoomIn());
        EXPECT_EQ(store.DisplaySize(), size);
        EXPECT_EQ(store.Record(1).displayPixels.size(), std::size_t(size.width * size.height));
        EXPECT_TRUE(store.CanZoomOut());
    }
    // The level reported is not the size factor: after four steps it reads 16 while the size is
    // five times the capture.
    EXPECT_EQ(store.ZoomLevel(), 16);
    EXPECT_FALSE(store.CanZoomIn());
    EXPECT_FALSE(store.ZoomIn());
    ASSERT_TRUE(store.ZoomOut());
    EXPECT_EQ(store.DisplaySize(), (ImageSize{880, 304}));
    EXPECT_TRUE(store.CanZoomIn());
    // Empty body: ZoomOut repeats until it returns false at the lowest level.
    while (store.ZoomOut()) {
    }
    EXPECT_EQ(store.ZoomLevel(), 1);
    EXPECT_FALSE(store.CanZoomOut());
}

TEST_F(CaptureStoreTest, ZoomResamplesCapturedPixelsAndHidesSelectionFrames) {
    store.ZoomIn();
    store.ZoomIn();  // level 4 on an empty store changes only the size
    Add(2);
    const CaptureRecord& added = store.Record(1);
    EXPECT_EQ(added.capturedPixels, Capture());
    std::vector<PixelWord> expected(660 * 228);
    // The expected display pixels come from the same scaler, taking the capture from 220 x 76 to
    // three times that size.
    TwoPassScaler<BoxFilter>().Scale(Capture(), 220, 76, expected, 660, 228);
    EXPECT_EQ(added.displayPixels, expected);
    EXPECT_TRUE(store.ShowsSelectionFrame(1));

    store.ZoomOut();
    store.ZoomOut();
    // Back at level 1 the display pixels are the scaler's black and white, not the colours.
    std::vector<PixelWord> thresholded(220 * 76);
    TwoPassScaler<BoxFilter>().Scale(Capture(), 220, 76, thresholded, 220, 76);
    EXPECT_EQ(store.Record(0).displayPixels, thresholded);
    // Guards the check above: if the level 1 output equalled the raw capture, comparing against it
    // would prove nothing.
    EXPECT_NE(thresholded, Capture());
    EXPECT_TRUE(store.IsSelected(1));
    // Capture 1 is still selected, but its frame stays hidden after the zoom until a click selects
    // again.
    EXPECT_FALSE(store.ShowsSelectionFrame(1));
    store.Click(0);
    EXPECT_TRUE(store.ShowsSelectionFrame(0));
}

TEST_F(CaptureStoreTest, DeleteSelectsTheCaptureBeforeTheLastSelectedRun) {
    struct Case {
        std::vector<int> selected;
        std::vector<std::string> remaining;
        int newIndex;
    };
    // Five captures, Écran1 to Écran5, at indices 0 to 4. For {1, 4} the last selected run is {4};
    // the capture before it, Écran4, was index 3 and becomes index 2 once index 1 is also gone.
    // For {0, 2, 3} the run {2, 3} comes after Écran2, which becomes index 0 once Écran1 is
    // removed.
    const std::vector<Case> cases = {
        {{1, 2}, {"Écran1", "Écran4", "Écran5"}, 0},
        {{0, 1}, {"Écran3", "Écran4", "Écran5"}, 0},  // the run starts the list: the one after
        {{0}, {"Écran2", "Écran3", "Écran4", "Écran5"}, 0},
        {{4}, {"Écran1", "Écran2", "Écran3", "Écran4"}, 3},
        {{0, 2, 3}, {"Écran2", "Écran5"}, 0},
        {{1, 4}, {"Écran1", "Écran3", "Écran4"}, 2},
    };
    for (const Case& c : cases) {
        // A new store restarts numbering at 1, so every case starts from Écran1 to Écran5.
        store = CaptureStore{"Écran"};
        Add(5);
        Select(c.selected);
        EXPECT_EQ(store.DeleteSelected(), c.newIndex);
        EXPECT_EQ(Captions(), c.remaining);
        EXPECT_EQ(Selected(), std::vector<int>{c.newIndex});
        EXPECT_EQ(store.Current(), c.newIndex);
    }
}

// The capture removed is the selected one even when the current capture is another: a
// Ctrl-click that unselects leaves the current capture where it was.
TEST_F(CaptureStoreTest, DeleteOfOneRemovesTheSelectedCaptureNotTheCurrentOne) {
    Add(4);
    Select({1, 3});
    // Ctrl-click on the selected capture 3 unselects it, leaving only 1 selected while the current
    // index stays 3.
    store.CtrlClick(3);  // current stays 3, only 1 is selected
    ASSERT_EQ(store.Current(), 3);
    // Index 1 (Écran2) goes, and the capture before it, index 0, becomes the single selection.
    EXPECT_EQ(store.DeleteSelected(), 0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Écran1", "Écran3", "Écran4"}));
}

TEST_F(CaptureStoreTest, DeletingEverythingDisablesTheCaptureCommands) {
    Add(1);
    // -1 means the store is now empty, unlike the nullopt below, which means nothing was deleted.
    EXPECT_EQ(store.DeleteSelected(), -1);
    EXPECT_EQ(CounterText(-1), "0 de 0");
    EXPECT_FALSE(store.HasCaptures());
    EXPECT_FALSE(store.CanNavigate());
    EXPECT_TRUE(store.CanZoomIn());
    EXPECT_EQ(store.Current(), -1);
    EXPECT_EQ(store.Next(), NavigationScroll::None);
    EXPECT_EQ(store.Previous(), NavigationScroll::None);

    Add(3);
    store.CtrlClick(2);  // nothing selected: Delete does nothing
    EXPECT_EQ(store.DeleteSelected(), std::nullopt);
    EXPECT_EQ(store.Count(), 3);
    EXPECT_EQ(CounterText(), "0 de 3");
}

TEST_F(CaptureStoreTest, NextAndPreviousWrapAround) {
    Add(3);
    EXPECT_EQ(store.Next(), NavigationScroll::ToTop);  // from the last, just added
    EXPECT_EQ(CounterText(), "1 de 3");
    EXPECT_EQ(store.Next(), NavigationScroll::MakeRowVisible);
    EXPECT_EQ(CounterText(), "2 de 3");
    EXPECT_EQ(store.Previous(), NavigationScroll::MakeRowVisible);
    // From index 0, Previous wraps to the last capture and asks for the bottom, just as Next
    // wrapping to 0 asked for the top.
    EXPECT_EQ(store.Previous(), NavigationScroll::ToBottom);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_EQ(CounterText(), "3 de 3");

    store.SelectAll();
    store.Next();  // navigation selects exclusively
    EXPECT_EQ(Selected(), std::vector<int>{0});
}

TEST_F(CaptureStoreTest, NavigationWithASingleCaptureStaysOnIt) {
    Add(1);
    EXPECT_EQ(store.Previous(), NavigationScroll::None);
    store.Next();
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(CounterText(), "1 de 1");
}

TEST_F(CaptureStoreTest, MouseSelectionReportsWhatItChose) {
    Add(6);
    EXPECT_EQ(store.Click(2), std::vector<int>{2});
    // Shift-click returns only the captures it newly selects, from the one after the current up to
    // the click, and the current stays 2. Towards the start the list runs down from the current:
    // {1, 0}.
    EXPECT_EQ(store.ShiftClick(5), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(store.Current(), 2);
    EXPECT_EQ(store.ShiftClick(0), (std::vector<int>{1, 0}));
    EXPECT_EQ(store.ShiftClick(2), std::vector<int>{});  // on the current capture itself
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(store.CtrlClick(4), std::vector<int>{});  // unselects, current stays
    EXPECT_EQ(store.Current(), 2);
    EXPECT_EQ(store.CtrlClick(4), std::vector<int>{4});
    EXPECT_EQ(store.Current(), 4);
    // CounterPosition is one-based: index 4 shows as 5.
    EXPECT_EQ(CounterText(4), "5 de 6");
    EXPECT_EQ(store.Click(1), std::vector<int>{1});
    EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(CaptureStoreTest, SavingRenamesTheCaptionAfterTheFile) {
    Add(2);
    // The caption becomes the file name without its last extension: "photo.v2.gif" gives
    // "photo.v2".
    store.RecordSave(1, "/home/u/Documents/photo.v2.gif", ImageFormat::Gif);
    const CaptureRecord& saved = store.Record(1);
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.caption, "photo.v2");
    EXPECT_EQ(saved.savedPath, "/home/u/Documents/photo.v2.gif");
    EXPECT_EQ(saved.savedFormat, ImageFormat::Gif);
    EXPECT_FALSE(store.Record(0).saved);
}

}  // namespace
}  // namespace pebblecast::capture

#pragma once
// The capture window's list of captures without any widget: adding under the 44-capture limit,
// zooming every capture through the resampler, the selection with its click, delete and
// next/previous rules, the position the counter shows and which commands are enabled. The capture
// window and its grid view draw it and forward the user's commands to it.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "capture/CaptureRecord.h"
#include "capture/TwoPassScaler.h"

namespace pebblecast::capture {

inline constexpr int kMaxCaptures = 44;
inline constexpr int kMaxZoomLevel = 16;

// How the view should scroll after Next or Previous moved the selection.
enum class NavigationScroll {
    None,            // no capture to move to: the store is empty or Previous on a single one
    ToTop,           // wrapped from the last capture to the first
    ToBottom,        // wrapped from the first capture to the last
    MakeRowVisible,  // moved to a neighbour: bring its row into view if it is not
};

class CaptureStore {
public:
    // New captures are named captionStem followed by their number ("Écran1").
    explicit CaptureStore(std::string captionStem) : m_captionStem(std::move(captionStem)) {}

    // Appends a capture-size image (kCaptureWidth x kCaptureHeight words) as the next
    // numbered capture and selects it alone. Returns false, and uses up no number, when the
    // store already holds kMaxCaptures. Throws std::invalid_argument for another size.
    [[nodiscard]] bool AddCapture(std::span<const PixelWord> pixels);
    // Numbers of deleted captures are not given out again.
    int NextNumber() const { return m_lastNumber + 1; }

    int Count() const { return int(m_records.size()); }
    const CaptureRecord& Record(int index) const { return m_records.at(index); }
    // Marks a capture as written to path; its caption becomes the file name without extension.
    void RecordSave(int index, const std::string& path, ImageFormat format);

    // Zoom levels 1, 2, 4, 8, 16 magnify 1 to 5 times. Zooming resamples every capture's
    // captured pixels; returns false when already at the end of the range.
    int ZoomLevel() const { return 1 << m_zoomStep; }
    int ZoomFactor() const { return m_zoomStep + 1; }
    ImageSize DisplaySize() const;
    bool ZoomIn();
    bool ZoomOut();

    // Whether each command of the capture window is enabled.
    bool CanZoomIn() const { return ZoomLevel() < kMaxZoomLevel; }
    bool CanZoomOut() const { return ZoomLevel() > 1; }
    bool CanNavigate() const { return Count() > 1; }  // Previous and Next
    // Delete, the save commands, Copy and Select all.
    bool HasCaptures() const { return Count() > 0; }

    int SelectedCount() const;
    int LowestSelected() const;  // -1 when none is selected
    bool IsSelected(int index) const { return m_records.at(index).selected; }
    // The capture last chosen by a click, navigation or an add; -1 when the store is empty.
    int Current() const { return m_current; }
    // After a zoom, no capture is framed as selected until the selection next changes.
    bool ShowsSelectionFrame(int index) const { return IsSelected(index) && !m_afterZoom; }

    // Selects index alone and makes it current; false when there is no such capture.
    bool SelectExclusively(int index);
    void SelectAll();

    // Mouse selection on a capture. Each returns the indices to report as newly chosen (the
    // counter then shows the last one), in the order they were selected.
    std::vector<int> Click(int index);
    // Ctrl-click toggles; unselecting keeps the current capture and reports nothing.
    std::vector<int> CtrlClick(int index);
    // Shift-click selects from the capture after the current one up to index (or down to it).
    std::vector<int> ShiftClick(int index);

    // Removes the selected captures and selects the capture before the last selected run (or
    // the one after it when the run starts at the first capture). Returns the new selection
    // index, -1 when no capture remains, nullopt (and changes nothing) when none was selected.
    std::optional<int> DeleteSelected();

    NavigationScroll Next();
    NavigationScroll Previous();

    // The position the counter shows beside the number of captures: index + 1, where index -1
    // stands for the lowest selected capture (so 0 when none is selected).
    int CounterPosition(int index = -1) const;

private:
    // Display pixels from captured pixels at the current zoom.
    void Magnify(CaptureRecord& record) const;
    void Zoom(int step);
    void UnselectAll();
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    void Choose(int index);

    std::string m_captionStem;
    std::vector<CaptureRecord> m_records;
    int m_lastNumber = 0;
    int m_zoomStep = 0;  // level 2^step, factor step + 1
    int m_current = -1;
    bool m_afterZoom = false;
    TwoPassScaler<BoxFilter> m_scaler;
};

}  // namespace pebblecast::capture

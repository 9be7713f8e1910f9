/*
 * Keeps the capture window's ordered list of captures. Each record holds its captured pixels, a
 * display copy resampled for the current zoom, a caption, a save state and a selection flag.
 * Numbers come from a counter that only grows, and each zoom step reruns Magnify on every record
 * so display buffers match DisplaySize. Choose, used by Click, CtrlClick and SelectExclusively,
 * selects a record and makes it m_current, the anchor for ShiftClick, Next and Previous. It also
 * clears m_afterZoom, which Zoom sets to hide selection frames.
 */
#include "capture/CaptureStore.h"

#include <algorithm>
#include <stdexcept>

namespace pebblecast::capture {

namespace {

// The file name of path without its last dot and what follows.
std::string CaptionOfSavedFile(const std::string& path) {
    // With no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the name;
    // "/tmp/shot.png" gives "shot.png".
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

}  // namespace

bool CaptureStore::AddCapture(std::span<const PixelWord> pixels) {
    if (pixels.size() != std::size_t(kCaptureWidth) * kCaptureHeight)
        throw std::invalid_argument("AddCapture: the image is not capture-size");
    // Returning before the increment below keeps a refused capture from using up a number; the
    // size check comes first, so a wrong size throws even when full.
    if (Count() >= kMaxCaptures) return false;

    CaptureRecord record;
    // Pre-increment: the first capture gets 1, and numbers keep rising across deletes, so the
    // third capture is stem + "3" even after the first two are gone.
    record.number = ++m_lastNumber;
    record.caption = m_captionStem + std::to_string(record.number);
    record.capturedPixels.assign(pixels.begin(), pixels.end());
    // Unmagnified captures keep their colours until the next zoom.
    if (ZoomLevel() == 1)
        record.displayPixels = record.capturedPixels;
    else
        Magnify(record);
    m_records.push_back(std::move(record));
    SelectExclusively(Count() - 1);
    return true;
}

void CaptureStore::RecordSave(int index, const std::string& path, ImageFormat format) {
    CaptureRecord& record = m_records.at(index);
    record.saved = true;
    record.savedPath = path;
    record.savedFormat = format;
    record.caption = CaptionOfSavedFile(path);
}

ImageSize CaptureStore::DisplaySize() const {
    return {kCaptureWidth * ZoomFactor(), kCaptureHeight * ZoomFactor()};
}

bool CaptureStore::ZoomIn() {
    if (!CanZoomIn()) return false;
    Zoom(m_zoomStep + 1);
    return true;
}

bool CaptureStore::ZoomOut() {
    if (!CanZoomOut()) return false;
    Zoom(m_zoomStep - 1);
    return true;
}

// Every zoom, back to level 1 included, goes through the scaler, so display pixels become
// black and white.
void CaptureStore::Zoom(int step) {
    // The step is kept even with no captures, so later adds are magnified at it; m_afterZoom is
    // then left as it was.
    m_zoomStep = step;
    if (m_records.empty()) return;
    m_afterZoom = true;
    for (CaptureRecord& record : m_records) Magnify(record);
}

// Scales into the record's own display buffer: zooming out then needs no new memory.
void CaptureStore::Magnify(CaptureRecord& record) const {
    const ImageSize size = DisplaySize();
    record.displayPixels.resize(std::size_t(size.width) * size.height);
    m_scaler.Scale(record.capturedPixels, kCaptureWidth, kCaptureHeight, record.displayPixels,
                   size.width, size.height);
}

int CaptureStore::SelectedCount() const {
    return int(std::ranges::count_if(m_records, &CaptureRecord::selected));
}

int CaptureStore::LowestSelected() const {
    const auto it = std::ranges::find_if(m_records, &CaptureRecord::selected);
    return it == m_records.end() ? -1 : int(it - m_records.begin());
}

bool CaptureStore::SelectExclusively(int index) {
    // Cleared before the index check, so even a refused call ends the post-zoom hiding of frames.
    m_afterZoom = false;
    if (!Valid(index)) return false;
    UnselectAll();
    Choose(index);
    return true;
}

void CaptureStore::SelectAll() {
    for (CaptureRecord& record : m_records) record.selected = true;
    m_afterZoom = false;
}

std::vector<int> CaptureStore::Click(int index) {
    if (!Valid(index)) return {};
    UnselectAll();
    Choose(index);
    return {index};
}

std::vector<int> CaptureStore::CtrlClick(int index) {
    if (!Valid(index)) return {};
    if (m_records[index].selected) {
        m_records[index].selected = false;
        return {};
    }
    Choose(index);
    return {index};
}

// Adds to the selection without clearing it and keeps m_current: with current 2, index 5 returns
// {3, 4, 5}, index 0 returns {1, 0}, and index 2 returns nothing.
std::vector<int> CaptureStore::ShiftClick(int index) {
    if (!Valid(index)) return {};
    std::vector<int> chosen;
    const int direction = index > m_current ? 1 : -1;
    for (int i = m_current; i != index;) {
        i += direction;
        m_records[i].selected = true;
        m_afterZoom = false;
        chosen.push_back(i);
    }
    return chosen;
}

std::optional<int> CaptureStore::DeleteSelected() {
    const int oldCount = Count();
    // The flags are copied before erasing because the search below needs the old positions.
    std::vector<bool> wasSelected(oldCount);
    for (int i = 0; i < oldCount; ++i) wasSelected[i] = m_records[i].selected;
    // An index before the first capture counts as unselected.
    const auto selectedAt = [&](int i) { return i >= 0 && wasSelected[i]; };
    if (std::ranges::find(wasSelected, true) == wasSelected.end()) return std::nullopt;

    std::erase_if(m_records, [](const CaptureRecord& record) { return record.selected; });
    if (m_records.empty()) {
        m_current = -1;
        return -1;
    }

    // The capture just before the last run of selected captures; when that run starts at the
    // first capture, the one just after it.
    int runStart = oldCount - 1;
    while (!(selectedAt(runStart) && !selectedAt(runStart - 1))) --runStart;
    // Trace: 5 captures with 1, 2 and 4 selected; the last run starts at 4, so the target is 3.
    int target = runStart - 1;
    if (runStart == 0) {
        // Here every selected capture lies in a prefix, e.g. 0 and 1 of 4; the search goes down
        // from the end to the first unselected capture after it, 2.
        target = oldCount - 1;
        while (!(!selectedAt(target) && selectedAt(target - 1))) --target;
    }
    // Its new index: the unselected captures up to it are the ones that remain before it.
    const int newIndex =
        int(std::count(wasSelected.begin(), wasSelected.begin() + target + 1, false)) - 1;
    // First trace: captures 0 and 3 are the unselected ones up to 3, so 3 becomes index 1; second
    // trace: only 2, giving 0.
    SelectExclusively(newIndex);
    return newIndex;
}

NavigationScroll CaptureStore::Next() {
    if (m_current < 0) return NavigationScroll::None;
    if (m_current == Count() - 1) {
        SelectExclusively(0);
        return NavigationScroll::ToTop;
    }
    SelectExclusively(m_current + 1);
    return NavigationScroll::MakeRowVisible;
}

NavigationScroll CaptureStore::Previous() {
    if (m_current < 0) return NavigationScroll::None;
    if (m_current > 0) {
        SelectExclusively(m_current - 1);
        return NavigationScroll::MakeRowVisible;
    }
    if (Count() == 1) return NavigationScroll::None;
    SelectExclusively(Count() - 1);
    return NavigationScroll::ToBottom;
}

int CaptureStore::CounterPosition(int index) const {
    // Index 2 gives 3; -1 with captures 1 and 3 selected gives 2; -1 with none selected gives 0.
    return (index == -1 ? LowestSelected() : index) + 1;
}

void CaptureStore::UnselectAll() {
    for (CaptureRecord& record : m_records) record.selected = false;
}

void CaptureStore::Choose(int index) {
    m_records[index].selected = true;
    m_afterZoom = false;
    m_current = index;
}

}  // namespace pebblecast::capture

#pragma once
// The key-press history as data: one entry per key click, or per run of clicks on one direction
// key, with its selection, the anchor of range selection and the last entry a drag selection
// reached. Adding an entry costs the same however long the lesson has been, and clearing a
// selection touches only the span that holds selected entries.
#include <deque>
#include <string>

namespace pebblecast {

class HistoryList {
public:
    // A run of one direction key stands for at most this many presses.
    static constexpr int kMaxCount = 99;

    struct Entry {
        int key = 0;    // key index 0-46
        int count = 1;  // presses it stands for, 1-99
        bool selected = false;
    };
    // The span of entries an operation changed, first to last; empty when first > last.
    struct Span {
        int first = 0;
        int last = -1;
        bool IsEmpty() const { return first > last; }
    };

    // Appends a click on key `key`; a direction key clicked again adds to the last entry's
    // count, up to 99, after which a new entry starts. Returns the entry that changed.
    int Add(int key);
    void Clear();

    int Count() const { return int(m_entries.size()); }
    int CountSelected() const { return m_selectedCount; }
    const Entry& At(int index) const { return m_entries[size_t(index)]; }

    Span SelectAll();
    Span DeselectAll();
    // Selects every entry from `from` to `to`, in either direction.
    Span SelectRange(int from, int to);

    // Range selection starts from the anchor (-1: none).
    int Anchor() const { return m_anchor; }
    void SetAnchor(int index) { m_anchor = index; }
    // Where drag selection stands (-1: none).
    int DragIndex() const { return m_dragIndex; }
    void SetDragIndex(int index) { m_dragIndex = index; }

private:
    void Select(int index);

    std::deque<Entry> m_entries;
    int m_selectedCount = 0;
    // Every selected entry lies in [m_selectedFirst, m_selectedLast].
    int m_selectedFirst = 0;
    int m_selectedLast = -1;
    int m_anchor = -1;
    int m_dragIndex = -1;
};

}  // namespace pebblecast

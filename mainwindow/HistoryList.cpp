/*
 * Holds the entries in a deque, with a selected count and a span bounding every selected entry,
 * which Select widens and DeselectAll walks and resets.
 */
#include "mainwindow/HistoryList.h"

#include <algorithm>

#include "core/KeyTable.h"

namespace pebblecast {

// Only the last entry can change, so both branches return its index; the 100th press in a run of
// one direction key starts a new entry.
int HistoryList::Add(int key) {
    if (!m_entries.empty() && zr480::IsDirectionKey(key) && m_entries.back().key == key &&
        m_entries.back().count < kMaxCount) {
        ++m_entries.back().count;
        return Count() - 1;
    }
    m_entries.push_back({key, 1, false});
    return Count() - 1;
}

// Leaves the anchor as it is.
void HistoryList::Clear() {
    m_entries.clear();
    m_selectedCount = 0;
    m_selectedFirst = 0;
    m_selectedLast = -1;
    m_dragIndex = -1;
}

void HistoryList::Select(int index) {
    Entry& entry = m_entries[size_t(index)];
    if (entry.selected) return;
    entry.selected = true;
    ++m_selectedCount;
    if (m_selectedCount == 1) {
        m_selectedFirst = m_selectedLast = index;
    } else {
        m_selectedFirst = std::min(m_selectedFirst, index);
        m_selectedLast = std::max(m_selectedLast, index);
    }
}

HistoryList::Span HistoryList::SelectAll() {
    m_dragIndex = Count() - 1;
    return SelectRange(0, Count() - 1);
}

HistoryList::Span HistoryList::DeselectAll() {
    m_dragIndex = -1;
    // Nothing selected means nothing to repaint.
    if (m_selectedCount == 0) return {};
    const Span changed{m_selectedFirst, m_selectedLast};
    for (int i = changed.first; i <= changed.last; ++i) m_entries[size_t(i)].selected = false;
    m_selectedCount = 0;
    m_selectedFirst = 0;
    m_selectedLast = -1;
    return changed;
}

// Clamps to the list and only adds: 7 to 2 in five entries selects 2-4, and returns that span even
// for entries already selected.
HistoryList::Span HistoryList::SelectRange(int from, int to) {
    const Span range{std::max(0, std::min(from, to)), std::min(Count() - 1, std::max(from, to))};
    for (int i = range.first; i <= range.last; ++i) Select(i);
    return range;
}

}  // namespace pebblecast

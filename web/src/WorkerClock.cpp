/*
 * NowNs reads the source only one call in kReadingsPerSourceRead. It learns the shortest step and
 * the time per reading, then adds a spread within the current step, so its values rise steadily
 * and never go back.
 */
#include "web/src/WorkerClock.h"

#include <algorithm>
#include <utility>

namespace pebblecast::web {

WorkerClock::WorkerClock(std::function<int64_t()> source) : m_source(std::move(source)) {}

int64_t WorkerClock::NowNs() const {
    int64_t now = m_step;
    if (m_readingsToSource > 0) {
        --m_readingsToSource;
    } else {
        now = m_source();
        m_readingsToSource = kReadingsPerSourceRead - 1;
    }
    if (now != m_step) {
        const int64_t step = now - m_step;
        // Only a step read throughout counts: the first reading, and steps that go back or exceed
        // 1 ms, are skipped.
        if (m_step != 0 && step > 0 && step <= kLongestStepNs && m_readingsInStep > 0) {
            m_resolutionNs = m_resolutionNs == 0 ? step : std::min(m_resolutionNs, step);
            m_nsPerReading = double(step) / double(m_readingsInStep + 1);
        }
        m_step = now;
        m_readingsInStep = 0;
    } else {
        ++m_readingsInStep;
    }
    int64_t spread = 0;
    if (m_resolutionNs > 0)
        spread = std::min(m_resolutionNs - 1, int64_t(m_nsPerReading * double(m_readingsInStep)));
    m_last = std::max(m_last, m_step + spread);
    return m_last;
}

int WorkerClock::TakePendingWaitMs() {
    const int ms = m_pendingWaitMs;
    m_pendingWaitMs = 0;
    return ms;
}

}  // namespace pebblecast::web

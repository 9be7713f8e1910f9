/*
 * Runs queued jobs, clicks and wake sequences, one at a time. RunNext begins the front job through
 * the machine's sequence and sets when its hold ends; Advance ends that hold once host time
 * reaches it, then starts the next. WatchPower queues a wake when the CPU is stopped unless the
 * user switched it off.
 */
#include "web/src/WebKeypad.h"

#include <algorithm>

#include "core/KeyTable.h"
#include "core/Machine.h"
#include "core/Registers.h"

namespace pebblecast::web {

namespace {
constexpr int64_t kNsPerMs = 1'000'000;
}

WebKeypad::WebKeypad(zr480::Machine& machine) : m_machine(machine) {}

void WebKeypad::Click(int key) {
    // Keys outside 0 to kKeyCount - 1 are dropped without notice.
    if (key >= 0 && key < zr480::kKeyCount) m_queue.push_back({false, key});
}

void WebKeypad::Advance(int64_t nowNs, std::vector<int>& handled) {
    if (m_current && nowNs >= m_releaseAtNs) {
        zr480::EndKeyClick(m_machine, m_release);
        // A wake sequence reports no key.
        if (!m_current->wake) handled.push_back(m_current->key);
        m_current.reset();
    }
    RunNext(nowNs, handled);
}

void WebKeypad::RunNext(int64_t nowNs, std::vector<int>& handled) {
    while (!m_current && !m_queue.empty()) {
        const Job job = m_queue.front();
        m_queue.pop_front();
        if (job.wake) {
            m_release = zr480::BeginWakeSequence(m_machine);
        } else {
            const bool off = m_machine.GetCpuState() == zr480::kStop;
            // The power key pressed while running marks a switch-off by the user, which stops
            // WatchPower waking the machine; pressed while off, it clears the mark.
            if (job.key == zr480::kPowerKey) m_switchedOffByUser = !off;
            const std::optional<zr480::KeyRelease> release =
                zr480::BeginKeyClick(m_machine, job.key);
            if (!release) {  // a key clicked while the calculator is off: shown, but not sent
                handled.push_back(job.key);
                continue;
            }
            m_release = *release;
        }
        // Kept for TakeWakeSignal, so Run lets a pass wait on the wake event.
        if (m_release.raisePowerLine) m_wakeSignalled = true;
        m_current = job;
        // A 50 ms hold begun at 2,000,000 ns ends at 52,000,000 ns.
        m_releaseAtNs = nowNs + int64_t{m_release.holdMs} * kNsPerMs;
    }
}

void WebKeypad::WatchPower(int64_t nowNs) {
    // WakeQueued stops repeated calls in the stop state from queueing more wake jobs.
    if (m_switchedOffByUser || m_machine.GetCpuState() != zr480::kStop || WakeQueued()) return;
    m_queue.push_back({true, zr480::kPowerKey});
    std::vector<int> handled;  // a wake sequence reports no key
    RunNext(nowNs, handled);
}

bool WebKeypad::WakeQueued() const {
    return (m_current && m_current->wake) ||
           std::any_of(m_queue.begin(), m_queue.end(), [](const Job& j) { return j.wake; });
}

std::optional<int64_t> WebKeypad::NextDueNs() const {
    if (!m_current) return std::nullopt;
    return m_releaseAtNs;
}

bool WebKeypad::TakeWakeSignal() {
    const bool signalled = m_wakeSignalled;
    m_wakeSignalled = false;
    return signalled;
}

void WebKeypad::Reset() {
    m_queue.clear();
    m_current.reset();
    m_switchedOffByUser = false;
    m_wakeSignalled = false;
}

}  // namespace pebblecast::web

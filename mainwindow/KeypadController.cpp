/*
 * Runs key clicks and wake sequences strictly one at a time. Click and WakeIfOff append to
 * m_queue. RunNext starts jobs while nothing is held. Begin presses through the machine and starts
 * the single-shot hold timer. On timeout, OnHoldEnded releases the key, emits keyClicked and
 * starts the next job. m_current is set exactly while a key is held. The power watch polls the CPU
 * state and queues a wake when it stopped on its own.
 */
#include "mainwindow/KeypadController.h"

#include <algorithm>

#include "core/KeyTable.h"
#include "core/Machine.h"
#include "core/Registers.h"

namespace pebblecast {

KeypadController::KeypadController(zr480::Machine& machine, QObject* parent)
    : QObject(parent), m_machine(machine) {
    m_holdTimer.setSingleShot(true);
    // A precise timer keeps the hold close to the press length that the machine asked for.
    m_holdTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_holdTimer, &QTimer::timeout, this, &KeypadController::OnHoldEnded);
    m_powerWatch.setInterval(kPowerWatchMs);
    connect(&m_powerWatch, &QTimer::timeout, this, &KeypadController::OnPowerWatch);
}

void KeypadController::Click(int key) {
    // Out-of-range keys are dropped silently and are never queued.
    if (key < 0 || key >= zr480::kKeyCount) return;
    m_queue.push_back({false, key});
    RunNext();
}

void KeypadController::WakeIfOff() {
    // At most one wake is ever pending, and none is queued unless the CPU is stopped.
    if (m_machine.GetCpuState() != zr480::kStop || WakeQueued()) return;
    m_queue.push_back({true, zr480::kPowerKey});
    RunNext();
}

void KeypadController::StartPowerWatch() {
    m_powerWatch.start();
}

void KeypadController::StopPowerWatch() {
    m_powerWatch.stop();
}

void KeypadController::RunNext() {
    // This is a loop because a key ignored while the calculator is off ends at once without
    // setting m_current, so the next queued job can start in the same call.
    while (!m_current && !m_queue.empty()) {
        const Job job = m_queue.front();
        m_queue.pop_front();
        Begin(job);
    }
}

void KeypadController::Begin(const Job& job) {
    if (job.wake) {
        m_release = zr480::BeginWakeSequence(m_machine);
    } else {
        const bool off = m_machine.IsOff();
        // The power key records who turned the calculator off: pressed while on sets the flag, and
        // pressed while off clears it, so the watch resumes.
        if (job.key == zr480::kPowerKey) m_switchedOffByUser = !off;
        const std::optional<zr480::KeyRelease> release = zr480::BeginKeyClick(m_machine, job.key);
        if (!release) {  // a key pressed while the calculator is off: shown, but not sent
            emit keyClicked(job.key);
            return;
        }
        m_release = *release;
    }
    m_current = job;
    m_holdTimer.start(m_release.holdMs);
}

void KeypadController::OnHoldEnded() {
    zr480::EndKeyClick(m_machine, m_release);
    // m_current is cleared before the emit, so a Click from a slot may start at once; its job
    // still goes to the back of the queue, so order is kept.
    const Job job = *m_current;
    m_current.reset();
    // A wake sequence is not a key click, so nothing is emitted and it never reaches the history.
    if (!job.wake) emit keyClicked(job.key);
    RunNext();
}

bool KeypadController::WakeQueued() const {
    return (m_current && m_current->wake) ||
           std::any_of(m_queue.begin(), m_queue.end(), [](const Job& j) { return j.wake; });
}

void KeypadController::OnPowerWatch() {
    if (m_switchedOffByUser || m_machine.GetCpuState() != zr480::kStop) return;
    WakeIfOff();
}

}  // namespace pebblecast

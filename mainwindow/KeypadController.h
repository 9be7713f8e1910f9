#pragma once
// The keypad as the window drives it: clicks on key buttons and the power watch, run one at a
// time through the machine's click sequences. A key is held for its press length by a timer,
// so the window keeps painting meanwhile; clicks that arrive during a press wait their turn,
// so a double click presses twice and every key is released before the next one goes down.
#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>

#include "core/KeyClick.h"

namespace pebblecast {

namespace zr480 {
class Machine;
}

class KeypadController : public QObject {
    Q_OBJECT
public:
    // How often the power watch looks at the power state.
    static constexpr int kPowerWatchMs = 50;

    explicit KeypadController(zr480::Machine& machine, QObject* parent = nullptr);

    // A click on key `key` (0-46): sent to the machine when its turn comes.
    void Click(int key);
    // The power-key wake sequence, once, when the calculator is off (the start-up wake).
    void WakeIfOff();
    // The power watch switches the calculator on again whenever its firmware switched it
    // off by itself; after the user switched it off with the power key it stays off.
    void StartPowerWatch();
    void StopPowerWatch();
    bool PowerWatchRunning() const { return m_powerWatch.isActive(); }

    // True after the user switched the calculator off with the power key.
    bool SwitchedOffByUser() const { return m_switchedOffByUser; }
    // True while a key is held or clicks wait.
    bool Busy() const { return m_current.has_value() || !m_queue.empty(); }

signals:
    // A key click has been handled (released, or ignored while the calculator is off): the
    // window shows the key and adds it to the history.
    void keyClicked(int key);

private:
    struct Job {
        bool wake = false;  // the wake sequence rather than a click
        int key = 0;
    };
    void RunNext();
    void Begin(const Job& job);
    void OnHoldEnded();
    void OnPowerWatch();
    bool WakeQueued() const;

    zr480::Machine& m_machine;
    std::deque<Job> m_queue;
    std::optional<Job> m_current;
    zr480::KeyRelease m_release;
    QTimer m_holdTimer;
    QTimer m_powerWatch;
    bool m_switchedOffByUser = false;
};

}  // namespace pebblecast

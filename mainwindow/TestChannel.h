#pragma once
// The window's end of the test channel: the shared block a test driver created, mapped for the
// program's whole life, and the relay step every 50 ms between it and the test firmware's
// mailbox. The relay runs on the user-interface thread.
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

#include "core/MailboxRelay.h"
#include "core/SharedMemory.h"

namespace pebblecast {

class TestChannel : public QObject {
    Q_OBJECT
public:
    static constexpr int kRelayMs = 50;

    // `memory` is the driver's block, mapped (at least the block's size).
    explicit TestChannel(std::shared_ptr<zr480::SharedMemory> memory, QObject* parent = nullptr);

    // Starts the relay. `machine` runs the test firmware; null when it could not be loaded:
    // requests then stay unanswered, but the quit command is still obeyed.
    void Start(zr480::Machine* machine);
    void Stop() { m_timer.stop(); }
    bool RelayRunning() const { return m_timer.isActive(); }
    zr480::MailboxRelay::State RelayState() const;

signals:
    // The driver asked the program to quit, or its block was cut short; the relay has stopped.
    void quitRequested();

private:
    void Step();

    std::shared_ptr<zr480::SharedMemory> m_memory;
    std::optional<zr480::MailboxRelay> m_relay;
    QTimer m_timer;
};

}  // namespace pebblecast

#pragma once
// Watches, in test mode, the test driver that created the shared block: a driver holds a lock
// on its block for its whole life (the kernel drops it when the driver ends, however it ends),
// so a block whose lock is free, or that is gone, means that nobody will ever send the quit
// command. The program then ends instead of running on and keeping a normal start out.
#include <QObject>
#include <QTimer>

#include <string>

namespace pebblecast {

// Whether the creator of the shared memory `name` still runs: false when the segment is gone,
// cannot be opened, or its creator's lock is free.
bool SharedBlockCreatorRuns(const std::string& name);

class TestDriverWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kWatchMs = 200;

    explicit TestDriverWatch(std::string blockName, QObject* parent = nullptr);

signals:
    // The driver is gone; the watch has stopped.
    void driverGone();

private:
    void Check();

    std::string m_blockName;
    QTimer m_timer;
};

}  // namespace pebblecast

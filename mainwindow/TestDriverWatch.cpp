#include "mainwindow/TestDriverWatch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace pebblecast {

bool SharedBlockCreatorRuns(const std::string& name) {
    const int fd = shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    // A shared lock is refused while the creator holds its exclusive one. When it is granted,
    // it is given back at once by closing.
    const bool locked = flock(fd, LOCK_SH | LOCK_NB) != 0;
    close(fd);
    return locked;
}

TestDriverWatch::TestDriverWatch(std::string blockName, QObject* parent)
    : QObject(parent), m_blockName(std::move(blockName)) {
    m_timer.setInterval(kWatchMs);
    connect(&m_timer, &QTimer::timeout, this, &TestDriverWatch::Check);
    m_timer.start();
}

void TestDriverWatch::Check() {
    if (SharedBlockCreatorRuns(m_blockName)) return;
    m_timer.stop();
    emit driverGone();
}

}  // namespace pebblecast

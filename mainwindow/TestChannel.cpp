#include "mainwindow/TestChannel.h"

#include <cstdio>

namespace pebblecast {

TestChannel::TestChannel(std::shared_ptr<zr480::SharedMemory> memory, QObject* parent)
    : QObject(parent), m_memory(std::move(memory)) {
    m_timer.setInterval(kRelayMs);
    connect(&m_timer, &QTimer::timeout, this, &TestChannel::Step);
}

void TestChannel::Start(zr480::Machine* machine) {
    m_relay.emplace(machine);
    m_timer.start();
}

zr480::MailboxRelay::State TestChannel::RelayState() const {
    return m_relay ? m_relay->GetState() : zr480::MailboxRelay::State::Idle;
}

void TestChannel::Step() {
    // A block cut short under the program would crash it at the first touch of its missing end:
    // the driver is broken, and test mode ends as the quit command ends it.
    if (!m_memory->StillWhole()) {
        std::fputs("pebblecast : le bloc de test a été tronqué ; fin du mode test.\n", stderr);
        m_timer.stop();
        emit quitRequested();
        return;
    }
    const zr480::TestBlock block(m_memory->Bytes().first<zr480::kTestBlockSize>());
    if (m_relay->Step(block)) {
        m_timer.stop();
        emit quitRequested();
    }
}

}  // namespace pebblecast

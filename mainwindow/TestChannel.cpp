#include "mainwindow/TestChannel.h"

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
    const zr480::TestBlock block(m_memory->Bytes().first<zr480::kTestBlockSize>());
    if (m_relay->Step(block)) {
        m_timer.stop();
        emit quitRequested();
    }
}

}  // namespace pebblecast

#include "TestChannel.h"

CTestChannel::CTestChannel(std::shared_ptr<zr480::CSharedMemory> memory, QObject* parent)
    : QObject(parent), m_memory(std::move(memory)) {
    m_timer.setInterval(kRelayMs);
    connect(&m_timer, &QTimer::timeout, this, &CTestChannel::Step);
}

void CTestChannel::Start(zr480::CMachine* machine) {
    m_relay.emplace(machine);
    m_timer.start();
}

zr480::CMailboxRelay::State CTestChannel::RelayState() const {
    return m_relay ? m_relay->GetState() : zr480::CMailboxRelay::State::Idle;
}

void CTestChannel::Step() {
    const zr480::CTestBlock block(m_memory->Bytes().first<zr480::kTestBlockSize>());
    if (m_relay->Step(block)) {
        m_timer.stop();
        emit quitRequested();
    }
}

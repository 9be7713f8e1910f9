#include "core/MailboxRelay.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <span>

#include "core/Machine.h"

namespace pebblecast::zr480 {

namespace {

constexpr size_t kFirstAreaSize = 124;  // mailbox bytes 4-127, block bytes 4-127

}  // namespace

bool MailboxRelay::Step(TestBlock block) {
    if (m_state == State::Quitting) return false;
    const uint32_t command = block.Command();
    if (command == kCommandQuit) {
        m_state = State::Quitting;
        return true;
    }
    switch (m_state) {
        case State::Idle:
            if (command == kCommandRequest && m_machine) HandOver(block);
            break;
        case State::Handed:
            if (AnswerTagSeen()) m_state = State::Answered;
            break;
        case State::Answered: CopyAnswer(block); break;
        case State::Quitting: break;
    }
    return false;
}

void MailboxRelay::HandOver(const TestBlock& block) {
    std::array<uint8_t, kSecondAreaSize> second{};
    block.Read(kTestSecondAreaOffset, second);
    m_machine->WriteRamBank(second, kSecondBank, 0);
    std::array<uint8_t, 2 + kFirstAreaSize> first{};  // bytes 2-3 stay zero
    block.Read(kTestPayloadOffset, std::span(first).subspan(2));
    m_machine->WriteRamBank(first, kMailboxBank, 2);
    // The tag last, after everything it announces.
    std::atomic_thread_fence(std::memory_order_release);
    m_machine->WriteRamBank(kRequestTag, kMailboxBank, 0);
    m_state = State::Handed;
}

bool MailboxRelay::AnswerTagSeen() const {
    std::array<uint8_t, 2> tag{};
    m_machine->ReadRamBank(tag, kMailboxBank, 0);
    return std::ranges::equal(tag, kAnswerTag);
}

void MailboxRelay::CopyAnswer(TestBlock& block) {
    std::atomic_thread_fence(std::memory_order_acquire);  // the answer was written before its tag
    std::array<uint8_t, kFirstAreaSize> first{};
    m_machine->ReadRamBank(first, kMailboxBank, 4);
    std::array<uint8_t, kSecondAreaSize> second{};
    m_machine->ReadRamBank(second, kSecondBank, 0);
    // Mailbox bytes 4-5 are one value, byte 4 the high byte; the block keeps it little-endian.
    std::swap(first[0], first[1]);
    block.Write(kTestPayloadOffset, first);
    block.Write(kTestSecondAreaOffset, second);
    block.SetCommand(kCommandAnswered);  // a release store: the answer is in place before it
    m_state = State::Idle;
}

}  // namespace pebblecast::zr480

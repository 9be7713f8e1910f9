#pragma once
// The relay between a test driver's shared block and the test firmware's mailbox in banked
// RAM. The program calls Step every 50 ms on its user-interface thread; the firmware tests
// call it between passes of a machine they step themselves.
//
// Mailbox: bank 62 bytes 0-1 the tag, bytes 2-3 cleared with every request, bytes 4-127 the
// first payload area; bank 63 bytes 0-81 the second. "R" "x" in the tag hands a request to the
// firmware, "T" "x" is its answer. A request travels as block bytes 4-127 to bank 62 bytes
// 4-127 and block bytes 128-209 to bank 63 bytes 0-81. The answer travels back the same way,
// except that mailbox bytes 4 and 5 are a 16-bit value (byte 4 the high byte) stored
// little-endian at block offset 4: block byte 4 is mailbox byte 5, block byte 5 mailbox byte 4.
#include <cstdint>

#include "core/TestBlock.h"

namespace pebblecast::zr480 {

class Machine;

class MailboxRelay {
public:
    enum class State {
        Idle = 0,      // waiting for the request command word
        Handed = 1,    // the request is in the mailbox, waiting for the "Tx" tag
        Answered = 2,  // the tag was seen: the answer is copied at the next step
        Quitting = 3,  // the quit command was seen: nothing more happens
    };

    static constexpr int kMailboxBank = 62;
    static constexpr int kSecondBank = 63;
    static constexpr int kSecondAreaSize = 82;
    static constexpr uint8_t kRequestTag[2] = {'R', 'x'};
    static constexpr uint8_t kAnswerTag[2] = {'T', 'x'};

    // `machine` runs the test firmware; null when none runs, and then requests are never
    // handed over but the quit command is still obeyed.
    explicit MailboxRelay(Machine* machine) : m_machine(machine) {}

    // One relay step. True when this step saw the quit command: the caller stops stepping and
    // closes the program.
    bool Step(TestBlock block);
    State GetState() const { return m_state; }

private:
    void HandOver(const TestBlock& block);
    bool AnswerTagSeen() const;
    void CopyAnswer(TestBlock& block);

    Machine* m_machine;
    State m_state = State::Idle;
};

}  // namespace pebblecast::zr480

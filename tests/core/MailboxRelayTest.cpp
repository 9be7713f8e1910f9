// The relay step between a shared block and the mailbox in banked RAM, with the test playing
// the firmware's part by writing the mailbox directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/MailboxRelay.h"
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {

namespace {

using State = MailboxRelay::State;

class MailboxRelayTest : public MachineFixture {
protected:
    // Loads a one-word program that jumps to address 0, so the machine has firmware loaded while
    // the test itself plays the firmware's side of the mailbox.
    void SetUp() override { Load({Encode(Op::JMP, 0)}); }

    // The vector is sized before the read because ReadRamBank fills the span it is given, starting
    // `offset` bytes into bank `bank`.
    std::vector<uint8_t> Bank(int bank, int offset, int count) const {
        std::vector<uint8_t> bytes(size_t(count), 0);
        machine.ReadRamBank(bytes, bank, offset);
        return bytes;
    }
    std::vector<uint8_t> BlockBytes(size_t offset, size_t count) {
        std::vector<uint8_t> bytes(count, 0);
        block.Read(offset, bytes);
        return bytes;
    }
    // What the firmware does when it answers: the answer, then the "Tx" tag.
    void FirmwareAnswers(std::span<const uint8_t> first, std::span<const uint8_t> second) {
        machine.WriteRamBank(first, MailboxRelay::kMailboxBank, 4);
        machine.WriteRamBank(second, MailboxRelay::kSecondBank, 0);
        // The tag goes in last, after both halves of the answer, so the relay cannot see "Tx"
        // while the answer is still incomplete.
        machine.WriteRamBank(MailboxRelay::kAnswerTag, MailboxRelay::kMailboxBank, 0);
    }

    // The buffer is declared before the block that is built on it, and members are constructed in
    // declaration order, so the buffer exists before the block uses it.
    TestBlockBuffer buffer;
    TestBlock block{buffer};
    // The relay gets the fixture's machine; the test without firmware builds its own relay from
    // nullptr instead.
    MailboxRelay relay{&machine};
};

// Byte i is seed + 7 * i, kept to its low 8 bits, so neighbouring bytes differ and a misplaced
// copy shows; with seed 3 the bytes are 3, 10, 17, and byte 37 wraps to 262 - 256 = 6.
std::vector<uint8_t> Pattern(size_t count, int seed) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = uint8_t(seed + 7 * i);
    return bytes;
}

TEST_F(MailboxRelayTest, HandsTheRequestOverWithTheTagLast) {
    const std::array<uint8_t, 2> leftOver{0xAA, 0xBB};
    // Stale bytes at offsets 2 and 3 check that handing over the request writes zeros after "Rx"
    // rather than leaving old bytes there.
    machine.WriteRamBank(leftOver, MailboxRelay::kMailboxBank, 2);
    std::vector<uint8_t> request = Pattern(kTestPayloadSize, 3);
    request[0] = 0x12;
    request[1] = 0x34;
    block.PostRequest(request);

    // Step returns true only when it obeys a quit, so a handed request gives false.
    EXPECT_FALSE(relay.Step(block));
    EXPECT_EQ(relay.GetState(), State::Handed);
    EXPECT_EQ(Bank(62, 0, 4), (std::vector<uint8_t>{'R', 'x', 0, 0}));
    EXPECT_EQ(Bank(62, 4, 124), std::vector<uint8_t>(request.begin(), request.begin() + 124));
    // The request is split: its first 124 bytes follow the 4-byte header in the mailbox bank, and
    // the remaining 82 start bank 63, so kTestPayloadSize is 206.
    EXPECT_EQ(Bank(63, 0, 82), std::vector<uint8_t>(request.begin() + 124, request.end()));
    EXPECT_EQ(block.Command(), kCommandRequest);  // left as it is until the answer
}

TEST_F(MailboxRelayTest, CopiesTheAnswerOneStepAfterSeeingTheTag) {
    block.PostRequest(std::vector<uint8_t>{0x12, 0x34});
    relay.Step(block);
    relay.Step(block);  // no answer yet
    EXPECT_EQ(relay.GetState(), State::Handed);

    std::vector<uint8_t> first = Pattern(124, 5);
    first[0] = 0x12;
    first[1] = 0x34;
    const std::vector<uint8_t> second = Pattern(82, 9);
    FirmwareAnswers(first, second);
    relay.Step(block);
    EXPECT_EQ(relay.GetState(), State::Answered);
    EXPECT_EQ(block.Command(), kCommandRequest);

    // The answer is copied one step after Answered is reached, and only then does the command word
    // become kCommandAnswered.
    relay.Step(block);
    EXPECT_EQ(relay.GetState(), State::Idle);
    EXPECT_EQ(block.Command(), kCommandAnswered);
    // The answer's first two bytes, 0x12 then 0x34, arrive in the block swapped, as 0x34 then 0x12
    // at offsets 4 and 5.
    EXPECT_EQ(BlockBytes(4, 2), (std::vector<uint8_t>{0x34, 0x12}));  // a little-endian value
    EXPECT_EQ(BlockBytes(6, 122), std::vector<uint8_t>(first.begin() + 2, first.end()));
    EXPECT_EQ(BlockBytes(128, 82), second);
    // The two bytes after the second part, at block offsets 210 and 211, are written as zeros.
    EXPECT_EQ(BlockBytes(210, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(Bank(62, 0, 2), (std::vector<uint8_t>{'T', 'x'}));  // the relay leaves the tag

    relay.Step(block);  // 0x4321 stays: nothing is handed over again
    EXPECT_EQ(relay.GetState(), State::Idle);
    EXPECT_EQ(Bank(62, 0, 2), (std::vector<uint8_t>{'T', 'x'}));
}

// Only 'T' then 'x' at mailbox offset 0 ends the wait; a half tag, the request tag, the reversed
// order and a lower-case 't' all leave the relay in Handed.
TEST_F(MailboxRelayTest, OnlyTheCompleteAnswerTagCounts) {
    block.PostRequest({});
    relay.Step(block);
    for (const std::array<uint8_t, 2>& tag :
         {std::array<uint8_t, 2>{'T', 0}, {'R', 'x'}, {'x', 'T'}, {'t', 'x'}}) {
        machine.WriteRamBank(tag, MailboxRelay::kMailboxBank, 0);
        relay.Step(block);
        EXPECT_EQ(relay.GetState(), State::Handed) << tag[0] << tag[1];
    }
}

TEST_F(MailboxRelayTest, CommandWordsOtherThanRequestAndQuitAreIgnored) {
    // 0x34120000 holds the request value in the upper half and 0x88888887 is one below the quit
    // word, so only exact matches count; in every case the mailbox stays untouched.
    for (uint32_t command : {0u, kCommandAnswered, kCommandRequest + 1, 0x34120000u, 0x88888887u}) {
        block.SetCommand(command);
        EXPECT_FALSE(relay.Step(block));
        EXPECT_EQ(relay.GetState(), State::Idle) << std::hex << command;
        EXPECT_EQ(Bank(62, 0, 2), (std::vector<uint8_t>{0, 0}));
    }
}

// Quit wins even while a request is out, and Quitting is final: later answers and requests are not
// processed, and Step returns true only on the step that obeyed the quit.
TEST_F(MailboxRelayTest, QuitEndsTheRelayEvenWithARequestPending) {
    block.PostRequest(std::vector<uint8_t>{0x01});
    relay.Step(block);
    ASSERT_EQ(relay.GetState(), State::Handed);
    block.SetCommand(kCommandQuit);
    EXPECT_TRUE(relay.Step(block));
    EXPECT_EQ(relay.GetState(), State::Quitting);

    FirmwareAnswers(Pattern(124, 1), Pattern(82, 2));
    block.PostRequest(std::vector<uint8_t>{0x01});
    EXPECT_FALSE(relay.Step(block));
    EXPECT_FALSE(relay.Step(block));
    EXPECT_EQ(relay.GetState(), State::Quitting);
    EXPECT_EQ(block.Command(), kCommandRequest);
}

TEST_F(MailboxRelayTest, WithoutFirmwareRequestsWaitButQuitIsObeyed) {
    // With no machine a request is never handed over and the command word stays kCommandRequest,
    // but a quit still makes Step return true.
    MailboxRelay idle(nullptr);
    block.PostRequest(std::vector<uint8_t>{0x01});
    EXPECT_FALSE(idle.Step(block));
    EXPECT_EQ(idle.GetState(), State::Idle);
    EXPECT_EQ(block.Command(), kCommandRequest);
    block.SetCommand(kCommandQuit);
    EXPECT_TRUE(idle.Step(block));
}

// Bytes 0 to 3 of the block hold the command word in little-endian order, so kCommandRequest reads
// as 0x1234 and kCommandQuit as 0x88888888; PostRequest zeroes the payload past the bytes it was
// given.
TEST(TestBlock, TheCommandWordIsLittleEndianAndARequestClearsTheRestOfThePayload) {
    TestBlockBuffer buffer;
    TestBlock block(buffer);
    block.Write(4, Pattern(kTestPayloadSize, 1));
    block.PostRequest(std::vector<uint8_t>{0xAB, 0xCD});
    const auto bytes = buffer.Bytes();
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{0x34, 0x12, 0, 0}));
    const auto payload = block.Payload();
    EXPECT_EQ(payload[0], 0xAB);
    EXPECT_EQ(payload[1], 0xCD);
    EXPECT_TRUE(std::all_of(payload.begin() + 2, payload.end(), [](uint8_t b) { return b == 0; }));
    block.SetCommand(kCommandQuit);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{0x88, 0x88, 0x88, 0x88}));
}

}  // namespace

}  // namespace pebblecast::zr480::test

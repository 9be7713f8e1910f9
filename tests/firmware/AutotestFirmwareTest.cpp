// The test-channel firmware, driven headless through the program's own relay: a request is
// posted in a shared block as a test driver posts it, and the relay steps between passes of
// the machine until the answer is back in the block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/FirmwareImage.h"
#include "core/Machine.h"
#include "core/MailboxRelay.h"

namespace pebblecast {

namespace {

using zr480::Machine;
using zr480::VirtualClock;
using Payload = std::array<uint8_t, zr480::kTestPayloadSize>;

// Index in the payload of block offset `offset`. In a request, block offset 4 is the command
// byte (mailbox byte 4); in an answer, block offset 4 is the status (mailbox byte 5) and block
// offset 5 the command (mailbox byte 4). From offset 6 on, block and mailbox bytes agree.
constexpr size_t At(size_t offset) {
    return offset - zr480::kTestPayloadOffset;
}

class AutotestFirmware : public testing::Test {
protected:
    void SetUp() override {
        auto image = zr480::ReadFirmwareImage(AUTOTEST_IMAGE);
        ASSERT_TRUE(image.Ok()) << image.Message();
        words = *image;
        machine.Boot(words);
        machine.SetRunFlag(true);
        RunPasses(2000);  // the firmware is now polling
    }

    void RunPasses(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(machine.RunPass()) << "pass " << i;
    }

    // Posts `request` and relays until the answer arrives; nothing when it does not come.
    std::optional<Payload> Exchange(const Payload& request, int stepBudget = 200) {
        block.PostRequest(request);
        for (int step = 0; step < stepBudget; ++step) {
            relay.Step(block);
            if (block.Command() == zr480::kCommandAnswered) return block.Payload();
            RunPasses(1000);
        }
        return std::nullopt;
    }
    static Payload Request(uint8_t command) {
        Payload request{};
        request[At(4)] = command;
        return request;
    }

    Machine machine{std::make_unique<VirtualClock>()};
    std::vector<uint16_t> words;
    zr480::TestBlockBuffer buffer;
    zr480::TestBlock block{buffer};
    zr480::MailboxRelay relay{&machine};
};

TEST_F(AutotestFirmware, EchoReturnsTheRequestWithItsFirstTwoBytesAsOneValue) {
    Payload request = Request(0x01);
    for (size_t i = 1; i < request.size(); ++i) request[i] = uint8_t(i * 7 + 3);
    const auto answer = Exchange(request);
    ASSERT_TRUE(answer);
    Payload expected = request;
    std::swap(expected[At(4)], expected[At(5)]);
    EXPECT_EQ(*answer, expected);
}

struct AddCase {
    std::array<uint8_t, 5> a, b, sum;
    int carry;
};

TEST_F(AutotestFirmware, AddsTenDigitBcdNumbers) {
    // clang-format off
    const AddCase cases[] = {
        {{0x00, 0x00, 0x00, 0x00, 0x12}, {0x00, 0x00, 0x00, 0x00, 0x07}, {0x00, 0x00, 0x00, 0x00, 0x19}, 0},
        {{0x12, 0x34, 0x56, 0x78, 0x99}, {0x00, 0x00, 0x00, 0x00, 0x01}, {0x12, 0x34, 0x56, 0x79, 0x00}, 0},
        {{0x99, 0x99, 0x99, 0x99, 0x99}, {0x00, 0x00, 0x00, 0x00, 0x01}, {0x00, 0x00, 0x00, 0x00, 0x00}, 1},
        {{0x50, 0x00, 0x00, 0x00, 0x00}, {0x56, 0x78, 0x90, 0x12, 0x34}, {0x06, 0x78, 0x90, 0x12, 0x34}, 1},
    };
    // clang-format on
    for (const auto& c : cases) {  // requests follow each other: "Tx" is overwritten each time
        Payload request = Request(0x02);
        std::copy(c.a.begin(), c.a.end(), request.begin() + At(6));
        std::copy(c.b.begin(), c.b.end(), request.begin() + At(11));
        const auto answer = Exchange(request);
        ASSERT_TRUE(answer);
        EXPECT_EQ((*answer)[At(5)], 0x02) << "command";
        EXPECT_EQ((*answer)[At(4)], 0x00) << "status";
        std::array<uint8_t, 5> sum{};
        std::copy_n(answer->begin() + At(6), 5, sum.begin());
        EXPECT_EQ(sum, c.sum);
        EXPECT_EQ((*answer)[At(11)], c.carry);
    }
}

TEST_F(AutotestFirmware, AddRefusesADigitAboveNine) {
    Payload request = Request(0x02);
    request[At(8)] = 0x1A;
    const auto answer = Exchange(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[At(4)], 0xE2);
}

TEST_F(AutotestFirmware, ReportsItsVersionText) {
    const auto answer = Exchange(Request(0x03));
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[At(4)], 0x00);
    const int length = (*answer)[At(6)];
    const std::string text(answer->begin() + At(7), answer->begin() + At(7) + length);
    EXPECT_EQ(text, "Pebblecast autotest 1.0");
}

TEST_F(AutotestFirmware, UnknownCommandAnswersWithAnErrorCode) {
    for (uint8_t command : {uint8_t{0x00}, uint8_t{0x04}, uint8_t{0xFF}}) {
        const auto answer = Exchange(Request(command));
        ASSERT_TRUE(answer) << "command " << int(command);
        EXPECT_EQ((*answer)[At(5)], command);
        EXPECT_EQ((*answer)[At(4)], 0xE1);
    }
    ASSERT_TRUE(Exchange(Request(0x01)));  // still answering afterwards
}

TEST_F(AutotestFirmware, WaitsForTheCompleteTag) {
    std::array<uint8_t, 2> half{'R', 0};
    machine.WriteRamBank(half, zr480::MailboxRelay::kMailboxBank, 0);
    RunPasses(20000);
    std::array<uint8_t, 2> tag{};
    machine.ReadRamBank(tag, zr480::MailboxRelay::kMailboxBank, 0);
    EXPECT_EQ(tag[0], 'R');
    EXPECT_EQ(tag[1], 0);
}

}  // namespace

}  // namespace pebblecast

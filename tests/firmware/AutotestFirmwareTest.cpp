// The test-channel firmware, driven headless through its mailbox in banked RAM with the
// same steps the relay takes: payload first, the "Rx" tag last, then wait for "Tx".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "CMachine.h"
#include "FirmwareImage.h"

namespace {

using zr480::CMachine;
using zr480::CVirtualClock;

constexpr int kRequestBank = 62;
constexpr int kSecondBank = 63;
constexpr int kSecondBankBytes = 82;

// Request and answer as the relay moves them: bank 62 bytes 4-127 and bank 63 bytes 0-81.
struct Mailbox {
    std::array<uint8_t, 124> first{};  // bank 62 bytes 4-127
    std::array<uint8_t, kSecondBankBytes> second{};
};

class AutotestFirmware : public testing::Test {
protected:
    void SetUp() override {
        auto image = zr480::ReadFirmwareImage(AUTOTEST_IMAGE);
        ASSERT_TRUE(image.Ok()) << image.error;
        words = image.words;
        ASSERT_EQ(machine.Boot(words), CMachine::BootResult::Ok);
        machine.SetRunFlag(true);
        RunPasses(2000);  // the firmware is now polling
    }

    void RunPasses(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(machine.RunPass()) << "pass " << i;
    }

    // Hands `request` over and runs the machine until the answer tag appears.
    // Returns false when no answer came within the pass budget.
    bool Exchange(Mailbox& mailbox, int passBudget = 200000) {
        machine.WriteRamBank(mailbox.second, kSecondBank, 0);
        std::array<uint8_t, 126> firstArea{};  // bytes 2-3 are cleared with every request
        std::copy(mailbox.first.begin(), mailbox.first.end(), firstArea.begin() + 2);
        machine.WriteRamBank(firstArea, kRequestBank, 2);
        const std::array<uint8_t, 2> requestTag{'R', 'x'};
        machine.WriteRamBank(requestTag, kRequestBank, 0);
        for (int pass = 0; pass < passBudget; pass += 100) {
            RunPasses(100);
            std::array<uint8_t, 2> tag{};
            machine.ReadRamBank(tag, kRequestBank, 0);
            if (tag[0] == 'T' && tag[1] == 'x') {
                machine.ReadRamBank(mailbox.first, kRequestBank, 4);
                machine.ReadRamBank(mailbox.second, kSecondBank, 0);
                return true;
            }
        }
        return false;
    }

    CMachine machine{std::make_unique<CVirtualClock>()};
    std::vector<uint16_t> words;
};

// Mailbox byte n of bank 62 is first[n - 4].
constexpr int At(int mailboxByte) {
    return mailboxByte - 4;
}

TEST_F(AutotestFirmware, EchoReturnsTheRequestUnchanged) {
    Mailbox mailbox;
    mailbox.first[At(4)] = 0x01;
    for (size_t i = 1; i < mailbox.first.size(); ++i) mailbox.first[i] = uint8_t(i * 7 + 3);
    for (size_t i = 0; i < mailbox.second.size(); ++i) mailbox.second[i] = uint8_t(255 - i);
    const Mailbox sent = mailbox;
    ASSERT_TRUE(Exchange(mailbox));
    EXPECT_EQ(mailbox.first, sent.first);
    EXPECT_EQ(mailbox.second, sent.second);
}

struct AddCase {
    std::array<uint8_t, 5> a, b, sum;
    int carry;
};

TEST_F(AutotestFirmware, AddsTenDigitBcdNumbers) {
    const AddCase cases[] = {
        {{0x00, 0x00, 0x00, 0x00, 0x12}, {0x00, 0x00, 0x00, 0x00, 0x07}, {0x00, 0x00, 0x00, 0x00, 0x19}, 0},
        {{0x12, 0x34, 0x56, 0x78, 0x99}, {0x00, 0x00, 0x00, 0x00, 0x01}, {0x12, 0x34, 0x56, 0x79, 0x00}, 0},
        {{0x99, 0x99, 0x99, 0x99, 0x99}, {0x00, 0x00, 0x00, 0x00, 0x01}, {0x00, 0x00, 0x00, 0x00, 0x00}, 1},
        {{0x50, 0x00, 0x00, 0x00, 0x00}, {0x56, 0x78, 0x90, 0x12, 0x34}, {0x06, 0x78, 0x90, 0x12, 0x34}, 1},
    };
    for (const auto& c : cases) {
        Mailbox mailbox;  // requests follow each other: the "Tx" tag is overwritten each time
        mailbox.first[At(4)] = 0x02;
        std::copy(c.a.begin(), c.a.end(), mailbox.first.begin() + At(6));
        std::copy(c.b.begin(), c.b.end(), mailbox.first.begin() + At(11));
        ASSERT_TRUE(Exchange(mailbox));
        EXPECT_EQ(mailbox.first[At(4)], 0x02);
        EXPECT_EQ(mailbox.first[At(5)], 0x00) << "status";
        std::array<uint8_t, 5> sum{};
        std::copy_n(mailbox.first.begin() + At(6), 5, sum.begin());
        EXPECT_EQ(sum, c.sum);
        EXPECT_EQ(mailbox.first[At(11)], c.carry);
    }
}

TEST_F(AutotestFirmware, AddRefusesADigitAboveNine) {
    Mailbox mailbox;
    mailbox.first[At(4)] = 0x02;
    mailbox.first[At(8)] = 0x1A;
    ASSERT_TRUE(Exchange(mailbox));
    EXPECT_EQ(mailbox.first[At(5)], 0xE2);
}

TEST_F(AutotestFirmware, ReportsItsVersionText) {
    Mailbox mailbox;
    mailbox.first[At(4)] = 0x03;
    ASSERT_TRUE(Exchange(mailbox));
    EXPECT_EQ(mailbox.first[At(5)], 0x00);
    const int length = mailbox.first[At(6)];
    const std::string text(mailbox.first.begin() + At(7), mailbox.first.begin() + At(7) + length);
    EXPECT_EQ(text, "Pebblecast autotest 1.0");
}

TEST_F(AutotestFirmware, UnknownCommandAnswersWithAnErrorCode) {
    for (uint8_t command : {uint8_t{0x00}, uint8_t{0x04}, uint8_t{0xFF}}) {
        Mailbox mailbox;
        mailbox.first[At(4)] = command;
        ASSERT_TRUE(Exchange(mailbox)) << "command " << int(command);
        EXPECT_EQ(mailbox.first[At(4)], command);
        EXPECT_EQ(mailbox.first[At(5)], 0xE1);
    }
    Mailbox echo;  // still answering afterwards
    echo.first[At(4)] = 0x01;
    ASSERT_TRUE(Exchange(echo));
}

TEST_F(AutotestFirmware, WaitsForTheCompleteTag) {
    std::array<uint8_t, 2> half{'R', 0};
    machine.WriteRamBank(half, kRequestBank, 0);
    RunPasses(20000);
    std::array<uint8_t, 2> tag{};
    machine.ReadRamBank(tag, kRequestBank, 0);
    EXPECT_EQ(tag[0], 'R');
    EXPECT_EQ(tag[1], 0);
}

}  // namespace

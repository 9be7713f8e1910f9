/*
 * Checks the firmware image loader and the machine state file. Image bytes decode as little-endian
 * 16-bit words, a missing file gives a failed Result whose message names the path, and the fix-up
 * zeroes words 12 to 15 only where the image reaches them. A fixture writes a distinct value into
 * RAM, banked RAM, registers and all four LCD pages. The tests then save and restore the machine
 * through the fixed-size state file, checking both file offsets and restored values.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "core/FirmwareImage.h"
#include "core/MachineState.h"
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

TEST(FirmwareImageTest, DecodesLittleEndianWordsAndIgnoresAnOddByte) {
    const uint8_t bytes[] = {0x34, 0x12, 0xCD, 0xAB, 0x77};
    // 0x34,0x12 make 0x1234 and 0xCD,0xAB make 0xABCD; the fifth byte 0x77 has no partner and is
    // dropped.
    EXPECT_EQ(DecodeFirmwareImage(bytes), (std::vector<uint16_t>{0x1234, 0xABCD}));
}

TEST(FirmwareImageTest, MissingFileIsReportedNotLoaded) {
    const Result<std::vector<uint16_t>> image = ReadFirmwareImage("/nonexistent/kq30_demo.sim");
    EXPECT_FALSE(image.Ok());
    // The failure message has to carry the path so that a caller can show which file was missing.
    EXPECT_NE(image.Message().find("/nonexistent/kq30_demo.sim"), std::string::npos);
}

TEST(FirmwareImageTest, ReadsAFile) {
    const auto path = std::filesystem::temp_directory_path() / "zr480_image_test.sim";
    // The temporary stream is closed at the end of this statement, before the read; bytes
    // 0x02,0x00 give 0x0002 and the odd 0x01 is dropped.
    std::ofstream(path, std::ios::binary).write("\x02\x00\x01", 3);
    const Result<std::vector<uint16_t>> image = ReadFirmwareImage(path);
    // The file is removed before the asserts, so a failing assert leaves nothing in the temp
    // directory.
    std::filesystem::remove(path);
    ASSERT_TRUE(image.Ok()) << image.Message();
    EXPECT_EQ(*image, std::vector<uint16_t>{0x0002});
}

TEST(FirmwareImageTest, FixUpClearsWordsTwelveToFifteenOnlyWhereTheyExist) {
    std::vector<uint16_t> longImage(20, 0xFFFF);
    ApplyImageFixUp(longImage);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(longImage[i], (i >= 12 && i < 16) ? 0 : 0xFFFF) << i;
    // With 13 words only word 12 lies in the cleared range, and the fix-up must not grow the
    // vector to reach 15.
    std::vector<uint16_t> shortImage(13, 0xFFFF);
    ApplyImageFixUp(shortImage);
    EXPECT_EQ(shortImage.size(), 13u);
    EXPECT_EQ(shortImage[12], 0);
    EXPECT_EQ(shortImage[11], 0xFFFF);
}

class LoadTest : public MachineFixture {};

TEST_F(LoadTest, ProgramMemoryHoldsAtMostTheWholeArrayAndZeroBeyondTheImage) {
    // The image is one word longer than program memory; its extra word 0x2222 must not land
    // anywhere.
    std::vector<uint16_t> huge(kProgramWords + 1, 0x1111);
    huge.back() = 0x2222;
    Load(huge);
    EXPECT_EQ(GetCpu().FetchWord(kProgramWords - 1), 0x1111);
    EXPECT_EQ(GetCpu().FetchWord(kProgramWords), 0x1111);  // the fetch mask wraps to word 0
    // Word 12 is in the range the fix-up clears, so it reads 0 although the image holds 0x1111
    // there.
    EXPECT_EQ(GetCpu().FetchWord(12), 0);
    // A shorter reload must also clear what the previous image left: word 1 held 0x1111 and now
    // reads 0.
    Load({0x1234});
    EXPECT_EQ(GetCpu().FetchWord(0), 0x1234);
    EXPECT_EQ(GetCpu().FetchWord(1), 0);
}

class StateFileTest : public MachineFixture {
protected:
    void SetUp() override {
        Load({});
        GetCpu().WriteData(0x45, 0x11);
        // With BANK0 set to 62, data address 0x90 reaches banked cell 62 * 128 + 0x10 = 7952,
        // which the round-trip test reads back.
        Sfr().Write(BANK0, 62);
        GetCpu().WriteData(0x90, 0x22);
        Sfr().Write(LCDCTL, 0x21);
        Sfr().Write(40, 0x33);
        std::array<uint8_t, kLcdPageColumns> page;
        page.fill(0x0F);
        for (int p = 0; p < 4; ++p) machine.WriteLcdPage(p, page);
    }
};

TEST_F(StateFileTest, RoundTripRestoresRamRegistersDisplayAndWindow) {
    const WindowState window{800, 600, -5, true, WindowSizeType::Maximised};
    const std::vector<uint8_t> file = SaveMachineState(machine, window);
    // Registers start at byte 64 and banked RAM at 159 with 128 bytes per bank, so cell 7952 is
    // file byte 8111. The window width's low byte is at 33567 and every byte from 33587 to the end
    // is zero.
    ASSERT_EQ(file.size(), kStateFileSize);
    EXPECT_EQ(file[64 + LCDCTL], 0x21);
    EXPECT_EQ(file[159 + 62 * 128 + 0x10], 0x22);
    EXPECT_EQ(file[32927 + 160 + 5], 0x0F);
    EXPECT_EQ(file[33567], 800 & 0xFF);
    for (size_t i = 33587; i < kStateFileSize; ++i) ASSERT_EQ(file[i], 0) << i;

    // Reloading resets the machine, so the checks below pass only if the restore put each value
    // back.
    Load({});
    const WindowState back =
        RestoreMachineState(machine, std::span<const uint8_t, kStateFileSize>(file));
    EXPECT_EQ(GetCpu().ReadData(0x45), 0x11);
    EXPECT_EQ(GetCpu().BankedCell(62 * 128 + 0x10), 0x22);
    EXPECT_EQ(Sfr().RawRead(40), 0x33);
    for (int page = 0; page < 4; ++page)
        for (int column = 0; column < 67; ++column)
            ASSERT_EQ(GetCpu().Lcd().Read(page, column), 0x0F) << page << ' ' << column;
    EXPECT_EQ(back.width, 800u);
    EXPECT_EQ(back.height, 600u);
    EXPECT_TRUE(back.historyHidden);
    EXPECT_EQ(back.historyTop, -5);
    EXPECT_EQ(back.lastSizeType, WindowSizeType::Maximised);
}

// A switched-off display saves columns 0 to 66 blank but passes the bytes beyond the panel (67 and
// 135 here) through unchanged.
TEST_F(StateFileTest, SwitchedOffDisplaySavesBlankPanelColumns) {
    Sfr().Write(LCDCTL, 0x00);
    const std::vector<uint8_t> file = SaveMachineState(machine, {});
    Load({});
    RestoreMachineState(machine, std::span<const uint8_t, kStateFileSize>(file));
    for (int page = 0; page < 4; ++page) {
        for (int column = 0; column < 67; ++column) ASSERT_EQ(GetCpu().Lcd().Read(page, column), 0);
        EXPECT_EQ(GetCpu().Lcd().Read(page, 67), 0x0F);
        EXPECT_EQ(GetCpu().Lcd().Read(page, 135), 0x0F);
    }
}

// SYSCTL 0x90 selects page 1: the write of 0x44 goes to page 1's register 40, while RawRead still
// sees the main page's 0x33 from SetUp. Both values and the selection must survive.
TEST_F(StateFileTest, PageOneSelectionSurvivesTheRoundTrip) {
    Sfr().Write(SYSCTL, 0x90);
    Sfr().Write(40, 0x44);
    const std::vector<uint8_t> file = SaveMachineState(machine, {});
    Load({});
    RestoreMachineState(machine, std::span<const uint8_t, kStateFileSize>(file));
    EXPECT_TRUE(Sfr().Page1Selected());
    EXPECT_EQ(Sfr().Read(40), 0x44);
    EXPECT_EQ(Sfr().RawRead(40), 0x33);
}

}  // namespace
}  // namespace pebblecast::zr480::test

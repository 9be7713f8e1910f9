/*
 * Checks how stored LCD pages become the shown frame. The fixture fills four pages with 0xFF and
 * turns the display on with LCDCTL 0x21. The tests then change LCDCTL, SCANCTL, LCDMSK, SYSCTL or
 * the CPU state and read the result through ReadLcdPage. LitColumns looks only at the 67 panel
 * columns, so bytes beyond the panel are checked apart. The last tests cover the LcdFrame
 * snapshot: dot lookup by row and column, equality limited to panel dots, and its text form.
 */
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/LcdFrame.h"
#include "tests/core/MachineFixture.h"

namespace pebblecast::zr480::test {
namespace {

class LcdFrameTest : public MachineFixture {
protected:
    void SetUp() override {
        Load({});
        std::array<uint8_t, kLcdPageColumns> page;
        page.fill(0xFF);
        for (int p = 0; p < 4; ++p) machine.WriteLcdPage(p, page);
        Sfr().Write(LCDCTL, 0x21);
    }
    std::array<uint8_t, kLcdPageColumns> Frame(int page) {
        std::array<uint8_t, kLcdPageColumns> out{};
        machine.ReadLcdPage(page, out);
        return out;
    }
    // Columns of the panel's 67 that are not blank.
    std::vector<int> LitColumns(int page) {
        std::vector<int> lit;
        const auto frame = Frame(page);
        for (int c = 0; c < 67; ++c)
            if (frame[c]) lit.push_back(c);
        return lit;
    }
};

TEST_F(LcdFrameTest, EnabledDisplayShowsThePageAsStored) {
    EXPECT_EQ(LitColumns(0).size(), 67u);
    EXPECT_EQ(Frame(2)[66], 0xFF);
}

TEST_F(LcdFrameTest, DisplayOffBlanksThePanelColumnsOnly) {
    for (int lcdctl : {0x20, 0x01, 0x61}) {  // bits 1-0 zero, bit 5 clear, bit 6 set
        Sfr().Write(LCDCTL, lcdctl);
        EXPECT_TRUE(LitColumns(0).empty()) << "LCDCTL " << lcdctl;
        // Blanking covers only the panel, so column 67 keeps its stored 0xFF.
        EXPECT_EQ(Frame(0)[67], 0xFF);  // beyond the panel, passed through
    }
    Sfr().Write(LCDCTL, 0x21);
    Sfr().Write(SCANCTL, 0x20);  // key scan without the gate blanks the display
    EXPECT_TRUE(LitColumns(1).empty());
}

// With bit 7 set only column 66 stays lit, with bit 6 only column 0, and with both set those two
// columns stay lit.
TEST_F(LcdFrameTest, ColumnMaskKeepsTheEdgeColumns) {
    Sfr().Write(LCDMSK, 0x80);
    EXPECT_EQ(LitColumns(0), std::vector<int>{66});
    Sfr().Write(LCDMSK, 0xC0);
    EXPECT_EQ(LitColumns(0), (std::vector<int>{0, 66}));
    Sfr().Write(LCDMSK, 0x40);
    EXPECT_EQ(LitColumns(0), std::vector<int>{0});
}

// 0x04 blanks page 2 alone and 0x06 blanks pages 1 and 2. 0x20 turns page 0's 0xFF into 0xFE, and
// 0x01 leaves only 0x01.
TEST_F(LcdFrameTest, RowMasksBlankTheirPagesOnly) {
    Sfr().Write(LCDMSK, 0x04);
    EXPECT_TRUE(LitColumns(2).empty());
    EXPECT_EQ(LitColumns(1).size(), 67u);
    Sfr().Write(LCDMSK, 0x06);
    EXPECT_TRUE(LitColumns(1).empty());
    Sfr().Write(LCDMSK, 0x20);
    EXPECT_EQ(Frame(0)[5], 0xFE);
    Sfr().Write(LCDMSK, 0x01);
    EXPECT_EQ(Frame(0)[5], 0x01);
}

// The stop state blanks only the output: after the wake, the stored byte read straight from the
// LCD is still 0xFF.
TEST_F(LcdFrameTest, StopStateBlanksUntilWakeUp) {
    GetCpu().SetCpuState(kStop);
    EXPECT_TRUE(LitColumns(0).empty());
    Sfr().Write(SYSCTL, 0x12);  // sleep-on-halt selected: the stop state no longer blanks
    EXPECT_EQ(LitColumns(0).size(), 67u);
    Sfr().Write(SYSCTL, 0x10);
    GetCpu().SetCpuState(kFastRun);
    EXPECT_EQ(LitColumns(0).size(), 67u);
    EXPECT_EQ(GetCpu().Lcd().Read(0, 3), 0xFF);
}

// Page p bit b is panel row 8p + b, so page 1 bit 0 is row 8 and page 2 bit 1 is row 17. The scan
// runs one past each edge to show that Dot reports nothing outside the panel.
TEST_F(LcdFrameTest, PanelFrameMapsRowsToPageBitsAndKeepsOnlyThePanel) {
    std::array<uint8_t, kLcdPageColumns> page{};
    page[0] = 0x81;   // rows 0 and 7
    page[66] = 0x02;  // row 1, last column
    page[67] = 0xFF;  // beyond the panel
    machine.WriteLcdPage(0, page);
    page.fill(0);
    page[3] = 0x01;  // row 8
    machine.WriteLcdPage(1, page);
    page[3] = 0xFE;  // row 17 and five rows below the panel
    machine.WriteLcdPage(2, page);

    const LcdFrame frame = ReadLcdFrame(machine);
    std::vector<std::pair<int, int>> dark;
    for (int row = -1; row <= kLcdPanelRows; ++row)
        for (int column = -1; column <= kLcdPanelColumns; ++column)
            if (frame.Dot(row, column)) dark.emplace_back(row, column);
    EXPECT_EQ(dark, (std::vector<std::pair<int, int>>{{0, 0}, {1, 66}, {7, 0}, {8, 3}, {17, 3}}));

    // Frames are equal when the panel shows the same dots, whatever lies outside it.
    page[3] = 0x02;
    machine.WriteLcdPage(2, page);
    // Page 2 bit 1 is still set, so row 17 is unchanged; only bits below the panel differ, and the
    // frames stay equal.
    EXPECT_EQ(ReadLcdFrame(machine), frame);
    page[3] = 0x00;
    machine.WriteLcdPage(2, page);
    EXPECT_NE(ReadLcdFrame(machine), frame);
}

// Rows are written as '#' for a dark dot and '.' for a clear one, with the separator between rows
// but not after the last. The length is rows * (columns + 1) - 1.
TEST(LcdFrameTextTest, WritesTheRowsAsDotsJoinedBySeparators) {
    LcdFrame frame;
    frame.pages[0][0] = 0x01;   // row 0, column 0
    frame.pages[2][66] = 0x02;  // row 17, column 66
    const std::string text = LcdFrameText(frame, '/');
    ASSERT_EQ(text.size(), size_t(kLcdPanelRows * (kLcdPanelColumns + 1) - 1));
    EXPECT_EQ(text.substr(0, 3), "#..");
    EXPECT_EQ(text[kLcdPanelColumns], '/');
    EXPECT_EQ(text.back(), '#');
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 2);
    EXPECT_EQ(std::count(text.begin(), text.end(), '/'), kLcdPanelRows - 1);
}

}  // namespace
}  // namespace pebblecast::zr480::test

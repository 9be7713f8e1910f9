/*
 * Saves the machine and window state into a fixed-size byte file and restores it. kFields lists
 * every block with its offset and size in file order. SaveMachineState and RestoreMachineState
 * walk that one list and hand each block's slice to SaveField or RestoreField. These route the
 * slice to the matching Machine snapshot call or to a little-endian window field. Compile-time
 * checks keep the layout free of gaps and sized to kStateFileSize.
 */
#include "core/MachineState.h"

#include <array>

#include "core/Machine.h"
#include "core/Registers.h"

namespace pebblecast::zr480 {

namespace {

constexpr int kCommonRamBytes = 64;  // the ZR480's common RAM, data addresses 0x40-0x7F
// Only the first 136 bytes of each block are written. The other 24 stay zero on save and are
// skipped on restore.
constexpr int kLcdBlockBytes = 160;  // one LCD page: 136 bytes of frame, 24 unused
constexpr int kSavedLcdPages = 4;

enum class Block {
    CommonRam,
    MainPage,
    Page1,
    Banks,
    Lcd,
    Width,
    Height,
    HistoryTop,
    HistoryHidden,
    LastSizeType,
    // Zero is padding: it stays as the vector's zeros on save and is ignored on restore.
    Zero
};

struct Field {
    size_t offset;
    size_t size;
    Block block;
};

// The one layout both save and restore walk through, in file order.
constexpr std::array kFields = {
    Field{0, kCommonRamBytes, Block::CommonRam},
    Field{64, kMainRegisterCount, Block::MainPage},
    Field{132, kPage1RegisterCount, Block::Page1},
    Field{159, kBankedBanks* kBankSize, Block::Banks},
    Field{32927, kSavedLcdPages* kLcdBlockBytes, Block::Lcd},
    Field{33567, 4, Block::Width},
    Field{33571, 4, Block::Height},
    Field{33575, 4, Block::HistoryTop},
    Field{33579, 4, Block::HistoryHidden},
    Field{33583, 4, Block::LastSizeType},
    Field{33587, 1229, Block::Zero},
};

// The build fails unless each field starts where the previous one ends and the last one ends at
// kStateFileSize. A size constant therefore cannot change without its offsets; for example, the
// banks span 159 to 32927, which is 32768 bytes.
constexpr bool FieldsTileTheFile() {
    size_t at = 0;
    for (const Field& field : kFields) {
        if (field.offset != at) return false;
        at += field.size;
    }
    return at == kStateFileSize;
}
static_assert(FieldsTileTheFile(), "the state file's fields follow each other without a gap");
// The display and the window fields are placed from the end of the register page 1 block.
static_assert(kFields[2].offset + kFields[2].size + 0x8000 == kFields[4].offset);
// 0x8280 is the 0x8000 bytes of banks plus 0x280, the four 160-byte LCD blocks.
static_assert(kFields[2].offset + kFields[2].size + 0x8280 == kFields[5].offset);

// Values are stored little-endian, so 0x01020304 is stored as 04 03 02 01.
void PutU32(std::span<uint8_t> at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

uint32_t GetU32(std::span<const uint8_t> at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(at[i]) << (8 * i);
    return value;
}

void SaveField(Block block, const Machine& machine, const WindowState& window,
               std::span<uint8_t> out) {
    switch (block) {
        case Block::CommonRam: machine.SaveCommonRam(out); break;
        case Block::MainPage: machine.SaveRegisters(out); break;
        case Block::Page1: machine.SavePage1(out); break;
        case Block::Banks:
            // Bank b fills its own kBankSize slice, starting at b * kBankSize within the block.
            for (int bank = 0; bank < kBankedBanks; ++bank)
                machine.ReadRamBank(out.subspan(size_t(bank) * kBankSize, kBankSize), bank,
                                    kBankSize);
            break;
        case Block::Lcd:
            // ReadLcdPage saves the visible frame, after the display-off and mask rules, not the
            // raw LCD memory. Restore writes that frame back as raw memory.
            for (int page = 0; page < kSavedLcdPages; ++page)
                machine.ReadLcdPage(
                    page, out.subspan(size_t(page) * kLcdBlockBytes).first<kLcdPageColumns>());
            break;
        case Block::Width: PutU32(out, window.width); break;
        case Block::Height: PutU32(out, window.height); break;
        case Block::HistoryTop: PutU32(out, uint32_t(window.historyTop)); break;
        // The flag is stored as 0 or 1, and restore treats any nonzero value as true.
        case Block::HistoryHidden: PutU32(out, window.historyHidden ? 1 : 0); break;
        case Block::LastSizeType: PutU32(out, uint32_t(window.lastSizeType)); break;
        case Block::Zero: break;
    }
}

void RestoreField(Block block, Machine& machine, WindowState& window, std::span<const uint8_t> in) {
    switch (block) {
        case Block::CommonRam: machine.RestoreCommonRam(in); break;
        case Block::MainPage: machine.RestoreRegisters(in); break;
        case Block::Page1: machine.RestorePage1(in); break;
        case Block::Banks:
            for (int bank = 0; bank < kBankedBanks; ++bank)
                machine.WriteRamBank(in.subspan(size_t(bank) * kBankSize, kBankSize), bank,
                                     kBankSize);
            break;
        case Block::Lcd:
            for (int page = 0; page < kSavedLcdPages; ++page)
                machine.WriteLcdPage(
                    page, in.subspan(size_t(page) * kLcdBlockBytes).first<kLcdPageColumns>());
            break;
        case Block::Width: window.width = GetU32(in); break;
        case Block::Height: window.height = GetU32(in); break;
        case Block::HistoryTop: window.historyTop = int32_t(GetU32(in)); break;
        case Block::HistoryHidden: window.historyHidden = GetU32(in) != 0; break;
        case Block::LastSizeType: window.lastSizeType = WindowSizeType(GetU32(in)); break;
        case Block::Zero: break;
    }
}

}  // namespace

std::vector<uint8_t> SaveMachineState(const Machine& machine, const WindowState& window) {
    // The file is zero-filled first, so the padding and the unused LCD bytes come out as zeros.
    std::vector<uint8_t> file(kStateFileSize, 0);
    const std::span<uint8_t> out(file);
    for (const Field& field : kFields)
        SaveField(field.block, machine, window, out.subspan(field.offset, field.size));
    return file;
}

// The fixed extent requires a span of exactly kStateFileSize bytes. The window starts from its
// defaults, and each of its fields is overwritten in file order.
WindowState RestoreMachineState(Machine& machine, std::span<const uint8_t, kStateFileSize> file) {
    WindowState window;
    for (const Field& field : kFields)
        RestoreField(field.block, machine, window, file.subspan(field.offset, field.size));
    return window;
}

}  // namespace pebblecast::zr480

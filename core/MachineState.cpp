#include "MachineState.h"

#include <array>

#include "CMachine.h"

namespace zr480 {

namespace {

constexpr int kBankBytes = 128;
constexpr int kLcdBlockBytes = 160;
// Offsets of the LCD blocks and the window fields, from the end of the register page 1 block.
constexpr size_t kLcdFromPage1End = 0x8000;
constexpr size_t kWindowFromPage1End = 0x8280;

void PutU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(at[i]) << (8 * i);
    return value;
}

}  // namespace

std::vector<uint8_t> SaveMachineState(const CMachine& machine, const WindowState& window) {
    std::vector<uint8_t> file(kStateFileSize, 0);
    std::span<uint8_t> out(file);
    size_t at = machine.SaveCommonRam(out);
    at += machine.SaveRegisters(out.subspan(at));
    at += machine.SavePage1(out.subspan(at));
    const size_t page1End = at;
    for (int bank = 0; bank < 256; ++bank, at += kBankBytes)
        machine.Cpu().ReadRamBank(out.subspan(at, kBankBytes), bank, 0);
    at = page1End + kLcdFromPage1End;
    for (int page = 0; page < 4; ++page, at += kLcdBlockBytes)
        machine.ReadLcdPage(page, out.subspan(at).first<kLcdPageColumns>());
    uint8_t* tail = file.data() + page1End + kWindowFromPage1End;
    PutU32(tail, window.width);
    PutU32(tail + 4, window.height);
    PutU32(tail + 8, uint32_t(window.historyTop));
    PutU32(tail + 12, window.historyHidden);
    PutU32(tail + 16, window.lastSizeType);
    return file;
}

WindowState RestoreMachineState(CMachine& machine, std::span<const uint8_t, kStateFileSize> file) {
    std::span<const uint8_t> in(file);
    size_t at = machine.RestoreCommonRam(in);
    at += machine.RestoreRegisters(in.subspan(at));
    at += machine.RestorePage1(in.subspan(at));
    const size_t page1End = at;
    for (int bank = 0; bank < 256; ++bank, at += kBankBytes)
        machine.WriteRamBank(in.subspan(at, kBankBytes), bank, kBankBytes);
    at = page1End + kLcdFromPage1End;
    for (int page = 0; page < 4; ++page, at += kLcdBlockBytes)
        machine.WriteLcdPage(page, in.subspan(at).first<kLcdPageColumns>());
    const uint8_t* tail = file.data() + page1End + kWindowFromPage1End;
    return {GetU32(tail), GetU32(tail + 4), int32_t(GetU32(tail + 8)), GetU32(tail + 12),
            GetU32(tail + 16)};
}

}  // namespace zr480

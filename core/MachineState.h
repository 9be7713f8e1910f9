#pragma once
// The state file: the machine's RAM, registers and display memory plus a few window
// settings, in one fixed-size little-endian block (layout in docs/state-file.md).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pebblecast::zr480 {

class Machine;

inline constexpr size_t kStateFileSize = 34816;

// The kind of the main window's last size change, by its number in the file. A file may hold
// any other number, which is kept as it is.
enum class WindowSizeType : uint32_t { Restored = 0, Maximised = 2, Unknown = 255 };

// The window settings kept at the end of the file.
struct WindowState {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t historyTop = 0;  // splitter position, relative to the main window's client area
    bool historyHidden = false;
    WindowSizeType lastSizeType = WindowSizeType::Restored;
};

// Builds the 34816-byte file image of a stopped machine; LCD pages are saved as visible frames.
std::vector<uint8_t> SaveMachineState(const Machine& machine, const WindowState& window);
// Restores the machine part of a file image into a stopped machine and returns the window
// settings it holds.
WindowState RestoreMachineState(Machine& machine, std::span<const uint8_t, kStateFileSize> file);

}  // namespace pebblecast::zr480

#pragma once
// Reading a whole file that must be a regular file of bounded size: the firmware image and the
// state file, in the window and in `zr480`. Anything else at the path (a folder, a FIFO, a
// device, a socket) is refused without being read and without blocking, and no more than the
// cap is ever read, so a path naming /dev/zero or a FIFO cannot hang the program or fill its
// memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pebblecast::zr480 {

// Why a file was not read.
enum class FileProblem {
    None,
    Missing,     // nothing at the path, or a link to nothing
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // more bytes than the cap
    Unreadable,  // it could not be opened or read (`error` says why)
};

struct RegularFile {
    std::vector<uint8_t> bytes;  // the whole file; empty unless `problem` is None
    FileProblem problem = FileProblem::None;
    int error = 0;      // the errno of an open or read that failed
    uint64_t size = 0;  // the size found (for TooLarge: at least the cap plus one)

    bool Ok() const { return problem == FileProblem::None; }
    // Why the file was not read, in English, for the command-line tools: "is not a regular
    // file", "is 5000000 bytes (at most 4194305)", "Permission denied".
    std::string Reason(size_t maxBytes) const;
};

// Reads the file at `path` (links followed) when it is a regular file of at most `maxBytes`
// bytes.
RegularFile ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

}  // namespace pebblecast::zr480

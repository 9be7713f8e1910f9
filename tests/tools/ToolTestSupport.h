#pragma once
// Helpers shared by the toolchain tests: in-memory sources, a scratch folder and a way to run
// zr480 commands in-process.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/src/AsmSource.h"

namespace pebblecast::zr480::tools::test {

// A source reader over a map of file names to texts.
SourceReader MemoryReader(const std::map<std::string, std::string>& files);

// Assembles `text` as file "t.s" (with `files` available to .include); fails the test on errors.
std::vector<uint16_t> AssembleOrFail(const std::string& text,
                                     const std::map<std::string, std::string>& files = {});

struct CommandResult {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs `zr480 args...` in-process.
CommandResult RunZr480(const std::vector<std::string>& args);

// A fresh folder under the system's temporary folder, removed at destruction.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // Writes `text` to `name` and returns the full path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path m_path;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

}  // namespace pebblecast::zr480::tools::test

/*
 * Helpers for the toolchain tests. MemoryReader serves assembler sources from a map, and
 * AssembleOrFail assembles text as "t.s", turning each error into a test failure. RunZr480 calls
 * RunCli with string streams and returns the status with both outputs. ScratchDir makes a randomly
 * named folder under the system temporary folder and removes it, with its contents, on
 * destruction; ReadBytes reads a whole file.
 */
#include "tests/tools/ToolTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "tools/src/Assembler.h"
#include "tools/src/Cli.h"

namespace pebblecast::zr480::tools::test {

SourceReader MemoryReader(const std::map<std::string, std::string>& files) {
    // The lambda captures the map by value, so the reader does not depend on the caller's map. An
    // unknown path sets `error` to "no such file" and returns nullopt.
    return [files](const std::string& path, std::string& error) -> std::optional<std::string> {
        auto found = files.find(path);
        if (found == files.end()) {
            error = "no such file";
            return std::nullopt;
        }
        return found->second;
    };
}

std::vector<uint16_t> AssembleOrFail(const std::string& text,
                                     const std::map<std::string, std::string>& files) {
    const AssemblyResult result = Assemble("t.s", text, MemoryReader(files));
    // The image is returned even when errors were reported, so the caller still gets whatever was
    // assembled.
    for (const AsmError& error : result.errors) ADD_FAILURE() << error.ToString();
    return result.image;
}

CommandResult RunZr480(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CommandResult result;
    result.status = RunCli(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

ScratchDir::ScratchDir() {
    // Two random_device draws go into the folder name. create_directories also succeeds when the
    // folder already exists.
    std::random_device seed;
    m_path = std::filesystem::temp_directory_path() /
             ("zr480-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(m_path);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

std::string ScratchDir::Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = m_path / name;
    // The text is written in binary mode, so its bytes are stored unchanged. A failed open or
    // write is not reported.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace pebblecast::zr480::tools::test

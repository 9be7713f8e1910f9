#pragma once
// Command-line parsing shared by the zr480 subcommands. Bad arguments throw UsageError, which
// the command turns into one line on stderr and exit status 2.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zr480::tools {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the tool ran and found a problem (assembly errors)
inline constexpr int kExitUsage = 2;    // bad arguments or unreadable files

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the arguments of one subcommand.
class CArgumentReader {
public:
    explicit CArgumentReader(std::span<const std::string> args) : m_args(args) {}

    bool AtEnd() const { return m_next >= m_args.size(); }
    const std::string& Next() { return m_args[m_next++]; }
    // The value after option `option`; throws when it is missing.
    const std::string& ValueOf(const std::string& option);

private:
    std::span<const std::string> m_args;
    size_t m_next = 0;
};

// An integer written in decimal or with 0x / 0b, within [low, high]; `what` names it in errors.
int64_t ParseInteger(const std::string& text, int64_t low, int64_t high, const std::string& what);
// A non-negative decimal number such as 12 or 2.5.
double ParseNonNegative(const std::string& text, const std::string& what);

// Bytes written as hexadecimal digits, two a byte, without separators (either case), at most
// `maxBytes` of them; `what` names the text in errors.
std::vector<uint8_t> ParseHexBytes(const std::string& text, size_t maxBytes,
                                   const std::string& what);

// Reads a whole file; throws UsageError naming the file when it cannot.
std::vector<uint8_t> ReadFileBytes(const std::string& path, const std::string& what);
// Writes a whole file; throws UsageError naming the file when it cannot.
void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes,
                    const std::string& what);

}  // namespace zr480::tools

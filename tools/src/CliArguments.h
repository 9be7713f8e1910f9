#pragma once
// Command-line parsing shared by the zr480 subcommands. Bad arguments throw UsageError, which
// the command turns into one line on stderr and exit status 2.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pebblecast::zr480::tools {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the tool ran and found a problem (assembly errors)
inline constexpr int kExitUsage = 2;    // bad arguments or unreadable files

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One option of a subcommand: a flag (`flag` set) or an option followed by a value (`value`
// set), called as the option is met.
struct CliOption {
    std::string_view name;
    std::function<void()> flag;
    std::function<void(const std::string&)> value;
};

// Reads one subcommand's arguments against its options; a word that does not start with '-'
// is an operand and goes to `operand`. Throws UsageError for an unknown option or a missing
// value.
void ParseArguments(std::span<const std::string> args, std::span<const CliOption> options,
                    const std::function<void(const std::string&)>& operand);

// An operand handler for a command that takes one: a second one is "more than one WHAT given".
std::function<void(const std::string&)> SingleOperand(std::string& slot, const std::string& what);

// Runs one subcommand the way every zr480 command behaves: "--help" or "-h" anywhere prints
// `help` and exits 0 without running `body`; a UsageError from the parsing or from `body`
// becomes "zr480 NAME: MESSAGE" on stderr and exit status 2.
int RunSubcommand(std::string_view name, std::string_view help, std::span<const std::string> args,
                  std::ostream& out, std::ostream& err, const std::function<int()>& body);

// An integer written in decimal or with 0x / 0b, within [low, high]; `what` names it in errors.
int64_t ParseInteger(const std::string& text, int64_t low, int64_t high, const std::string& what);
// A non-negative decimal number such as 12 or 2.5.
double ParseNonNegative(const std::string& text, const std::string& what);

// Bytes written as hexadecimal digits, two a byte, without separators (either case), at most
// `maxBytes` of them; `what` names the text in errors.
std::vector<uint8_t> ParseHexBytes(const std::string& text, size_t maxBytes,
                                   const std::string& what);

// The largest text file read (assembly sources, request files).
inline constexpr size_t kMaxTextFileBytes = size_t{64} << 20;

// Reads a whole text file, a regular file of at most kMaxTextFileBytes (core/RegularFile.h);
// throws UsageError naming the file when it cannot.
std::vector<uint8_t> ReadFileBytes(const std::string& path, const std::string& what);
// Reads a firmware image as the program does (core/FirmwareImage.h); throws UsageError naming
// the file when it cannot.
std::vector<uint16_t> ReadImage(const std::string& path);
// Writes a whole file; throws UsageError naming the file when it cannot.
void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes,
                    const std::string& what);

}  // namespace pebblecast::zr480::tools

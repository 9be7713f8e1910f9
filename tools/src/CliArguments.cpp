/*
 * Helpers that the subcommands share to read their arguments and files. Each one reports bad input
 * by throwing UsageError, which RunSubcommand catches and turns into one line on `err` and
 * kExitUsage. ParseArguments walks the arguments once, left to right, and calls each CliOption's
 * callback as the option is met, or the operand callback for any other word. Commands therefore
 * collect their settings in local state through those callbacks. The number parsers enforce
 * ranges, and the file helpers turn read or write failures into messages that name the file.
 */
#include "tools/src/CliArguments.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "core/FirmwareImage.h"
#include "core/RegularFile.h"
#include "tools/src/AsmLexer.h"

namespace pebblecast::zr480::tools {

void ParseArguments(std::span<const std::string> args, std::span<const CliOption> options,
                    const std::function<void(const std::string&)>& operand) {
    for (size_t next = 0; next < args.size();) {
        const std::string& arg = args[next++];
        // An empty string or a lone "-" is an operand; only words of two or more characters that
        // start with '-' are looked up as options.
        if (arg.size() < 2 || arg[0] != '-') {
            operand(arg);
            continue;
        }
        const auto option = std::ranges::find(options, std::string_view(arg), &CliOption::name);
        if (option == options.end()) throw UsageError("unknown option '" + arg + "'");
        // When `flag` is set, the option takes no value. Otherwise the next argument is taken as
        // its value, even one that starts with '-'.
        if (option->flag) {
            option->flag();
            continue;
        }
        // For example, a trailing "-o" with nothing after it is reported here, not passed on as an
        // empty value.
        if (next >= args.size()) throw UsageError("option " + arg + " needs a value");
        option->value(args[next++]);
    }
}

std::function<void(const std::string&)> SingleOperand(std::string& slot, const std::string& what) {
    // `slot` is captured by reference, so the caller's string must outlive the handler. An empty
    // operand leaves the slot empty, so it does not count as the first one.
    return [&slot, what](const std::string& arg) {
        if (!slot.empty()) throw UsageError("more than one " + what + " given");
        slot = arg;
    };
}

int RunSubcommand(std::string_view name, std::string_view help, std::span<const std::string> args,
                  std::ostream& out, std::ostream& err, const std::function<int()>& body) {
    // Help is checked before any parsing, so it wins even beside bad arguments. It also matches an
    // option value, as in "-o --help".
    if (std::ranges::any_of(
            args, [](const std::string& arg) { return arg == "--help" || arg == "-h"; })) {
        out << help;
        return kExitOk;
    }
    // Only UsageError is turned into exit status 2; any other exception leaves RunSubcommand.
    try {
        return body();
    } catch (const UsageError& error) {
        err << "zr480 " << name << ": " << error.what() << '\n';
        return kExitUsage;
    }
}

int64_t ParseInteger(const std::string& text, int64_t low, int64_t high, const std::string& what) {
    // The assembler's number syntax, so that addresses read the same everywhere.
    const LexedLine lexed = Tokenize(text);
    // The text must lex to exactly two tokens, the first a number, and must contain no ';' or '\''
    // anywhere. Otherwise it is rejected, even where the tokens alone would pass.
    const bool single = !lexed.error && lexed.tokens.size() == 2 &&
                        lexed.tokens[0].kind == TokenKind::Number &&
                        text.find(';') == std::string::npos && text.find('\'') == std::string::npos;
    if (!single) throw UsageError(what + " must be a number, not '" + text + "'");
    const int64_t value = lexed.tokens[0].value;
    if (value < low || value > high)
        throw UsageError(what + " out of range: " + text + " (allowed " + std::to_string(low) +
                         ".." + std::to_string(high) + ")");
    return value;
}

double ParseNonNegative(const std::string& text, const std::string& what) {
    size_t used = 0;
    double value = 0;
    try {
        // Both invalid and out-of-range input make `stod` throw, and both reset `used`. "inf" and
        // "nan" parse but fail isfinite; "2.5x" fails because `used` stops short of the full
        // length.
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || !std::isfinite(value) || value < 0)
        throw UsageError(what + " must be a non-negative number, not '" + text + "'");
    return value;
}

std::vector<uint8_t> ParseHexBytes(const std::string& text, size_t maxBytes,
                                   const std::string& what) {
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Length is checked before the digits, so "abc" is reported as odd-length, not as non-hex.
    // With maxBytes 206, at most 412 digits are allowed.
    if (text.size() % 2 != 0)
        throw UsageError(what + " has an odd number of hex digits: '" + text + "'");
    if (text.size() / 2 > maxBytes)
        throw UsageError(what + " is " + std::to_string(text.size() / 2) + " bytes long (at most " +
                         std::to_string(maxBytes) + ")");
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) throw UsageError(what + " is not hexadecimal: '" + text + "'");
        // High nibble first: "a5" gives 10 << 4 | 5 = 0xA5.
        bytes.push_back(uint8_t(high << 4 | low));
    }
    return bytes;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path, const std::string& what) {
    RegularFile file = ReadRegularFile(path, kMaxTextFileBytes);
    if (!file.Ok())
        throw UsageError("cannot read " + what + " '" + path +
                         "': " + file.Reason(kMaxTextFileBytes));
    // The bytes are moved out of the RegularFile and returned without a copy.
    return std::move(file.bytes);
}

std::vector<uint16_t> ReadImage(const std::string& path) {
    Result<std::vector<uint16_t>> image = ReadFirmwareImage(path);
    if (!image) throw UsageError(image.Message());
    return std::move(*image);
}

void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes,
                    const std::string& what) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // errno here is the one left by the failed open.
    if (!out) throw UsageError("cannot write " + what + " '" + path + "': " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // The stream is checked again after close, so a failed write or flush is also reported,
    // without an errno text.
    if (!out) throw UsageError("cannot write " + what + " '" + path + "'");
}

}  // namespace pebblecast::zr480::tools

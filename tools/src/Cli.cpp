/*
 * Sends the first argument to one subcommand, passing the remaining arguments and both streams on,
 * and returns that command's exit status. The help words print kUsage. An empty or unknown command
 * writes a message to `err` and returns kExitUsage.
 */
#include "tools/src/Cli.h"

#include "tools/src/CliArguments.h"

namespace pebblecast::zr480::tools {

namespace {

constexpr const char* kUsage =
    "usage: zr480 COMMAND [ARGS]\n"
    "The ZR480 toolchain.\n"
    "\n"
    "commands:\n"
    "  asm    assemble source into a .sim image\n"
    "  dis    disassemble a .sim image\n"
    "  run    run an image headless on a virtual clock\n"
    "  bench  measure emulated instructions per second\n"
    "  drive  drive pebblecast in test mode through its shared-memory channel\n"
    "\n"
    "`zr480 COMMAND --help` describes a command.\n";

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "zr480: no command given (try zr480 --help)\n";
        return kExitUsage;
    }
    const std::string& command = args[0];
    // `subspan(1)` is valid because `args` is not empty here; a command given alone gets an empty
    // span.
    const auto rest = args.subspan(1);
    if (command == "asm") return CmdAsm(rest, out, err);
    if (command == "dis") return CmdDis(rest, out, err);
    if (command == "run") return CmdRun(rest, out, err);
    if (command == "bench") return CmdBench(rest, out, err);
    if (command == "drive") return CmdDrive(rest, out, err);
    // These help words are tested only after every command name, so none of them can shadow a
    // command.
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    err << "zr480: unknown command '" << command << "' (try zr480 --help)\n";
    return kExitUsage;
}

}  // namespace pebblecast::zr480::tools

#pragma once
// The zr480 command line: `zr480 asm|dis|run|bench|drive ...`. Each command writes its results to
// `out`, its messages to `err`, and returns the exit status.
#include <ostream>
#include <span>
#include <string>

namespace pebblecast::zr480::tools {

// `args` are the arguments after the program name.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

int CmdAsm(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int CmdDis(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int CmdRun(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int CmdBench(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int CmdDrive(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace pebblecast::zr480::tools

// zr480: assembler, disassembler, headless runner and bench for ZR480 firmware.
#include <iostream>
#include <string>
#include <vector>

#include "tools/src/Cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return pebblecast::zr480::tools::RunCli(args, std::cout, std::cerr);
}

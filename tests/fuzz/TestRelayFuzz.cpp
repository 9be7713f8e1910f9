// The test relay between a driver's block and the test firmware's mailbox, with the block and
// the mailbox written arbitrarily between relay steps and runs of the firmware.
//
// Input: a list of operations, each an operation byte and its operands (see below).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/MailboxRelay.h"
#include "core/TestBlock.h"
#include "tests/fuzz/FuzzFirmware.h"
#include "tools/src/HeadlessRunner.h"

namespace {

using namespace pebblecast;
using zr480::MailboxRelay;

constexpr int kMaxOperations = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input({data, size});
    zr480::tools::HeadlessRunner runner(fuzz::FirmwareImage(), 1000);
    zr480::TestBlockBuffer buffer;
    zr480::TestBlock block(buffer);
    MailboxRelay relay(&runner.GetMachine());
    const uint32_t commands[] = {zr480::kCommandRequest, zr480::kCommandAnswered,
                                 zr480::kCommandQuit, 0};
    for (int operation = 0; operation < kMaxOperations && !input.Empty(); ++operation) {
        switch (input.Below(6)) {
            case 0: {  // block bytes at an offset
                const size_t offset = size_t(input.Below(zr480::kTestBlockSize));
                const auto bytes = input.Take(size_t(input.Below(64)));
                block.Write(offset,
                            bytes.first(std::min(bytes.size(), zr480::kTestBlockSize - offset)));
                break;
            }
            case 1: block.SetCommand(commands[input.Below(4)]); break;
            case 2: relay.Step(block); break;
            case 3: runner.Run({uint64_t(input.Byte()) * 40, std::nullopt}); break;
            case 4: {  // the mailbox's tag, as the firmware (or anything else) writes it
                const auto tag = input.Take(2);
                runner.GetMachine().WriteRamBank(tag, MailboxRelay::kMailboxBank, 0);
                break;
            }
            case 5: {  // mailbox bytes
                const int bank =
                    input.Byte() & 1 ? MailboxRelay::kSecondBank : MailboxRelay::kMailboxBank;
                const int offset = input.Below(128);
                runner.GetMachine().WriteRamBank(input.Take(size_t(input.Below(64))), bank, offset);
                break;
            }
        }
    }
    return 0;
}

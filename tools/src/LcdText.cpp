/*
 * Reads the machine's LCD frame and returns its rows as text, adding the final newline.
 */
#include "tools/src/LcdText.h"

#include "core/LcdFrame.h"

namespace pebblecast::zr480::tools {

std::string RenderLcdText(const Machine& machine) {
    return LcdFrameText(ReadLcdFrame(machine), '\n') + '\n';
}

}  // namespace pebblecast::zr480::tools

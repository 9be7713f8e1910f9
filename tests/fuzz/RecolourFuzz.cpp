// The plug-in's recolouring of a key on arbitrary artwork text.
//
// Input: the key index byte, then the text (UTF-8).
#include <QString>

#include <cstddef>
#include <cstdint>

#include "plugin/LoadSVGId.h"
#include "plugin/SvgRecolour.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pebblecast;
    if (size == 0) return 0;
    const int key = data[0] % 47;  // the keypad's 47 keys
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const auto rule = keyglyph::recolourRuleForKey(key);
    const QString name = LoadSVGId::keyName(key);
    if (rule && !name.isEmpty()) keyglyph::recolourAfterName(text, name, *rule);
    return 0;
}

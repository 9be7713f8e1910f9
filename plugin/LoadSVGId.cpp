/*
 * Keeps the working and pristine artwork texts. Each highlight copies the pristine text over the
 * working one before recolouring the key's named colours, so at most one key is red.
 */
#include "plugin/LoadSVGId.h"

#include <QMetaEnum>

#include "plugin/SvgRecolour.h"
#include "plugin/TextFile.h"

namespace pebblecast {

LoadSVGId::LoadSVGId(const QString& workingPath, const QString& pristinePath, QObject* parent)
    : QObject(parent),
      workingText_(keyglyph::readTextFile(workingPath)),
      pristineText_(keyglyph::readTextFile(pristinePath)) {}

QString LoadSVGId::keyName(int key) {
    // Q_ENUM lets the meta-object map an index to its enumerator name; an index outside 0-46 gives
    // null.
    const char* name = QMetaEnum::fromType<ButtonIndexs>().valueToKey(key);
    return name ? QString::fromLatin1(name) : QString();
}

void LoadSVGId::highlightKey(int key) {
    // Resetting first clears any earlier highlight.
    workingText_ = pristineText_;
    if (key == kNoKey) return;
    const auto rule = keyglyph::recolourRuleForKey(key);
    const QString name = keyName(key);
    if (!rule || name.isEmpty()) return;
    keyglyph::recolourAfterName(workingText_, name, *rule);
}

}  // namespace pebblecast

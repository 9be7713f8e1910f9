#include "plugin/TextFile.h"

#include <QFile>
#include <QTextStream>

namespace pebblecast::keyglyph {

QString readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextStream stream(&file);
    // The locale's encoding is not necessarily UTF-8 (the C locale is Latin-1 to Qt 5), and a
    // wrong guess would garble every non-ASCII label in the artwork.
    stream.setCodec("UTF-8");
    return stream.readAll();
}

}  // namespace pebblecast::keyglyph

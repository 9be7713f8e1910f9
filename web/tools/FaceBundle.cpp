// Writes the calculator face for the browser version as one script, keypad.js, which defines
// PEBBLECAST_KEYPAD:
//   face        the face artwork (Norvane.svg) as text
//   highlights  for each key index, the edits that turn the face's text into the face with that
//               key in red, as the plug-in recolours it: [offset, length removed, text inserted],
//               offsets in UTF-16 units of the face's text, in increasing order; none for the
//               direction keys, which lay their segment over the face instead
//   directions  the four direction segments (up.svg, left.svg, down.svg, right.svg) as text
//   keys        for each key index, its caption and its rectangle [x, y, width, height]
//   faceSize    [width, height] of the face the rectangles are given in
//   display     the rectangle of the LCD glass, which the page covers with its face display
// Usage: web_face_bundle <artwork folder> <output file>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

#include "core/KeyTable.h"
#include "plugin/LoadSVGId.h"
#include "plugin/TextFile.h"
#include "resources/keypad/KeypadLayout.h"

namespace pebblecast {

namespace {

// Characters that must agree after an edit for the edit to be over.
constexpr int kResync = 16;
// The longest stretch an edit may remove or insert.
constexpr int kLongestEdit = 64;

// The edits that turn `from` into `to`, which differ only in a few short stretches.
QJsonArray Edits(const QString& from, const QString& to) {
    QJsonArray edits;
    int i = 0, j = 0;
    while (i < from.size() || j < to.size()) {
        if (i < from.size() && j < to.size() && from[i] == to[j]) {
            ++i, ++j;
            continue;
        }
        // The shortest pair of skips after which both texts agree again (or both end).
        int removed = -1, inserted = -1;
        for (int total = 0; total <= 2 * kLongestEdit && removed < 0; ++total) {
            for (int a = 0; a <= total; ++a) {
                const int b = total - a;
                if (i + a > from.size() || j + b > to.size()) continue;
                const bool bothEnd = i + a == from.size() && j + b == to.size();
                if (bothEnd || from.mid(i + a, kResync) == to.mid(j + b, kResync)) {
                    removed = a, inserted = b;
                    break;
                }
            }
        }
        if (removed < 0) return {};
        edits.append(QJsonArray{i, removed, to.mid(j, inserted)});
        i += removed, j += inserted;
    }
    return edits;
}

QString Applied(QString text, const QJsonArray& edits) {
    for (auto it = edits.end(); it != edits.begin();) {
        const QJsonArray edit = (--it)->toArray();
        text.replace(edit[0].toInt(), edit[1].toInt(), edit[2].toString());
    }
    return text;
}

QJsonArray RectArray(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

bool WriteBundle(const QString& artwork, const QString& output) {
    const QString facePath = artwork + "/Norvane.svg";
    LoadSVGId face(facePath, facePath);
    if (face.pristineText().isEmpty()) return false;

    QJsonArray highlights, keys;
    for (int key = 0; key < zr480::kKeyCount; ++key) {
        QJsonArray edits;
        if (!zr480::IsDirectionKey(key)) {
            face.highlightKey(key);
            edits = Edits(face.pristineText(), face.workingText());
            if (Applied(face.pristineText(), edits) != face.workingText()) return false;
        }
        highlights.append(edits);
        keys.append(QJsonObject{{"caption", zr480::kKeyTable[size_t(key)].caption},
                                {"rect", RectArray(keypad_layout::kKeys[size_t(key)])}});
    }
    QJsonArray directions;
    for (const char* name : {"up", "left", "down", "right"}) {
        const QString text = keyglyph::readTextFile(artwork + "/" + name + ".svg");
        if (text.isEmpty()) return false;
        directions.append(text);
    }
    const QJsonObject bundle{
        {"face", face.pristineText()},
        {"highlights", highlights},
        {"directions", directions},
        {"keys", keys},
        {"faceSize", QJsonArray{keypad_layout::kFaceWidth, keypad_layout::kFaceHeight}},
        {"display", RectArray(keypad_layout::kDisplay)},
    };
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("var PEBBLECAST_KEYPAD = ");
    file.write(QJsonDocument(bundle).toJson(QJsonDocument::Compact));
    file.write(";\n");
    return file.commit();
}

}  // namespace

}  // namespace pebblecast

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_face_bundle <artwork folder> <output file>\n");
        return 2;
    }
    if (!pebblecast::WriteBundle(QString::fromLocal8Bit(argv[1]),
                                 QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "web_face_bundle: cannot read the artwork or write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

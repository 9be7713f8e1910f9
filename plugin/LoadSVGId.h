#pragma once

#include <QObject>
#include <QString>

namespace pebblecast {

// The keypad face artwork as text: a pristine copy and a working copy in which one key is
// recoloured red before the face is rendered.
class LoadSVGId : public QObject {
    Q_OBJECT

public:
    // Key index to the name that marks the key in the artwork. A gradient name (SVGID_...)
    // starts the id of the gradient that colours the key; any other name starts the id of the
    // key's group ("delet" matches "delete"). The enumerator names are the artwork's names,
    // which is why some of them look odd.
    enum ButtonIndexs {
        SVGID_146 = 0,  // On/Off
        SVGID_113,      // up
        SVGID_85,       // left
        SVGID_29,       // down
        SVGID_57,       // right
        SVGID_145,      // Clear
        SVGID_143,      // F2D
        SVGID_140,      // F2Abc
        exmode,         // Game
        unknown,        // Que
        enter_1_,       // Enter
        SVGID_141,      // D2F
        SVGID_139,      // n/d
        opPlacehold,    // *
        inequal,        // <>
        delet,          // BS
        SVGID_144,      // Simp
        SVGID_142,      // Fac
        SVGID_151,      // ->%
        SVGID_150,      // %
        intdiv,         // INT/
        SVGID_156,      // Fixe
        SVGID_155,      // Op
        SVGID_153,      // (
        SVGID_152,      // )
        divide_1_,      // /
        SVGID_157,      // PI
        _x37__2_,       // 7
        _x38__1_,       // 8
        _x39__1_,       // 9
        multiply_1_,    // x
        SVGID_154,      // root
        _x34__1_,       // 4
        _x35__1_,       // 5
        _x36__1_,       // 6
        subtract_1_,    // -
        SVGID_149,      // ^
        _x31__1_,       // 1
        _x32__1_,       // 2
        _x33__1_,       // 3
        add,            // +
        SVGID_148,      // ->M
        SVGID_147,      // MRC
        _x30__1_,       // 0
        comma_1_,       // .
        negate_1_,      // (-)
        equal_1_,       // =
    };
    Q_ENUM(ButtonIndexs)

    // The index that stands for "no key highlighted".
    static constexpr int kNoKey = 255;

    // Reads both files; a file that cannot be read gives an empty text.
    LoadSVGId(const QString& workingPath, const QString& pristinePath, QObject* parent = nullptr);

    // The artwork name of a key index, or an empty string for an index without a key.
    static QString keyName(int key);

    // Starts the working text again from the pristine text and recolours `key` in it.
    // kNoKey, and any index without a key, leaves the pristine text as it is.
    void highlightKey(int key);

    const QString& workingText() const { return workingText_; }
    const QString& pristineText() const { return pristineText_; }

private:
    QString workingText_;
    QString pristineText_;
};

}  // namespace pebblecast

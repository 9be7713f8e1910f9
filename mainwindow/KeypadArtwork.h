#pragma once
// The keypad face rendered in this process from the artwork in the program's resources, the
// way the plug-in renders it from the files unpacked for it. The window falls back on it when
// those files or the plug-in's renders cannot be written (a full disk): the face is then the
// same, only the plug-in's own files are missing.
#include <QImage>
#include <QSize>

#include <memory>

namespace pebblecast {

class LoadSVGId;

class KeypadArtwork {
public:
    KeypadArtwork();
    ~KeypadArtwork();
    KeypadArtwork(const KeypadArtwork&) = delete;
    KeypadArtwork& operator=(const KeypadArtwork&) = delete;

    // The face at `size` with key `key` in red (255: no key).
    QImage RenderFace(int key, QSize size);
    // Direction segment `direction` (0 up, 1 left, 2 down, 3 right) alone, in red.
    QImage RenderDirection(int direction, QSize size) const;

private:
    std::unique_ptr<LoadSVGId> m_face;  // read on the first face render
};

}  // namespace pebblecast

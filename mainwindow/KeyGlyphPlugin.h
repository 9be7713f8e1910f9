#pragma once
// The keyglyph plug-in, loaded at run time from Dll/ under the start-up folder. Its calls read
// and write files relative to the current directory, so every call runs with the data folder
// as the current directory and restores the previous one afterwards.
#include <QImage>
#include <QLibrary>
#include <QSize>
#include <QString>

#include "core/Result.h"
#include "plugin/KeyGlyph.h"

namespace pebblecast {

class KeyGlyphPlugin {
public:
    // Loads the library; a failure carries the loader's reason.
    Result<void> Load(const QString& startupFolder);
    // Looks up the three rendering entry points; false when the library is not loaded or
    // one is missing.
    bool Bind();
    bool IsBound() const { return m_init && m_setKey && m_directionKey; }
    void Unload();

    // Reads the artwork the host unpacked into dataFolder/temp.
    void Init(const QString& dataFolder);
    // The face at `size` with key `key` in red (255: no key). A null image when the render
    // cannot be written or read.
    QImage RenderFace(const QString& dataFolder, int key, QSize size);
    // Direction segment `direction` (0 up, 1 left, 2 down, 3 right) alone, in red.
    QImage RenderDirection(const QString& dataFolder, int direction, QSize size);

private:
    QLibrary m_library;
    SvgBtnInitFunction m_init = nullptr;
    SvgBtnSetFunction m_setKey = nullptr;
    SvgDirKeyFunction m_directionKey = nullptr;
};

}  // namespace pebblecast

#include "mainwindow/KeyGlyphPlugin.h"

#include <QDir>
#include <QFile>

namespace pebblecast {

namespace {

// Makes `folder` the current directory for the life of the guard.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const QString& folder) : m_previous(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~CurrentDirectory() { QDir::setCurrent(m_previous); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    QString m_previous;
};

const QString kFaceRender = QStringLiteral("./temp/svg-btn.png");
const QString kDirectionRender = QStringLiteral("./temp/svg-dir.png");

// Reads a render and forgets the file's bytes, so a later render at the same path is read anew.
QImage ReadRender(const QString& path) {
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Result<void> KeyGlyphPlugin::Load(const QString& startupFolder) {
    m_library.setFileName(startupFolder + QStringLiteral("/Dll/libkeyglyph.so"));
    if (!m_library.load()) return Failure{m_library.errorString().toStdString()};
    return {};
}

bool KeyGlyphPlugin::Bind() {
    if (!m_library.isLoaded()) return false;
    m_setKey = reinterpret_cast<SvgBtnSetFunction>(m_library.resolve("SvgBtnSet"));
    m_init = reinterpret_cast<SvgBtnInitFunction>(m_library.resolve("SvgBtnInit"));
    m_directionKey = reinterpret_cast<SvgDirKeyFunction>(m_library.resolve("SvgDirKey"));
    return IsBound();
}

void KeyGlyphPlugin::Unload() {
    m_init = nullptr;
    m_setKey = nullptr;
    m_directionKey = nullptr;
    if (m_library.isLoaded()) m_library.unload();
}

void KeyGlyphPlugin::Init(const QString& dataFolder) {
    if (!IsBound()) return;
    CurrentDirectory current(dataFolder);
    m_init();
}

QImage KeyGlyphPlugin::RenderFace(const QString& dataFolder, int key, QSize size) {
    if (!IsBound()) return {};
    CurrentDirectory current(dataFolder);
    // The previous render goes first: a render that cannot be written (a full disk) then
    // reads as none instead of as the previous key.
    QFile::remove(kFaceRender);
    m_setKey(key, size.width(), size.height());
    return ReadRender(kFaceRender);
}

QImage KeyGlyphPlugin::RenderDirection(const QString& dataFolder, int direction, QSize size) {
    if (!IsBound()) return {};
    CurrentDirectory current(dataFolder);
    QFile::remove(kDirectionRender);
    m_directionKey(direction, size.width(), size.height());
    return ReadRender(kDirectionRender);
}

}  // namespace pebblecast

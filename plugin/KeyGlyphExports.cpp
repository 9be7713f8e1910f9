// The exported entry points and the state they share for the life of the library.

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <array>
#include <memory>

#include "plugin/ForeignWindowStandIn.h"
#include "plugin/KeyGlyph.h"
#include "plugin/LoadSVGId.h"
#include "plugin/PluginApplication.h"
#include "plugin/SvgRender.h"
#include "plugin/TextFile.h"

namespace pebblecast {
namespace {

const QString kWorkingFacePath = QStringLiteral("./temp/Norvane.svg");
const QString kPristineFacePath = QStringLiteral("./temp/Norvane_source.svg");
const QString kFacePngPath = QStringLiteral("./temp/svg-btn.png");
const QString kDirectionPngPath = QStringLiteral("./temp/svg-dir.png");
constexpr int kDirectionCount = 4;

struct PluginState {
    std::unique_ptr<LoadSVGId> keypad;
    // Indexed by direction number: up, left, down, right.
    std::array<QString, kDirectionCount> directionPaths = {
        QStringLiteral("./temp/up.svg"), QStringLiteral("./temp/left.svg"),
        QStringLiteral("./temp/down.svg"), QStringLiteral("./temp/right.svg")};
    std::array<QString, kDirectionCount> directionTexts;
};

// Destroyed when the library is unloaded (or at process exit). Made after the application
// object the plug-in may create, it is destroyed before that object.
PluginState& state() {
    keyglyph::ensureApplication();
    static PluginState pluginState;
    return pluginState;
}

}  // namespace
}  // namespace pebblecast

// The exports keep their C names, the plug-in's binary interface.
using namespace pebblecast;

extern "C" {

KEYGLYPH_EXPORT void SvgBtnInit() {
    PluginState& s = state();
    s.keypad = std::make_unique<LoadSVGId>(kWorkingFacePath, kPristineFacePath);
    for (int d = 0; d < kDirectionCount; ++d)
        s.directionTexts[d] = keyglyph::readTextFile(s.directionPaths[d]);
}

KEYGLYPH_EXPORT void SvgBtnSet(int key, int width, int height) {
    PluginState& s = state();
    // Before SvgBtnInit there is no artwork: the face renders white.
    QString text;
    if (s.keypad) {
        s.keypad->highlightKey(key);
        text = s.keypad->workingText();
    }
    keyglyph::renderSvgToPng(text, width, height, keyglyph::RenderQuality::Smooth, kFacePngPath);
}

KEYGLYPH_EXPORT void SvgDirKey(int direction, int width, int height) {
    PluginState& s = state();
    if (static_cast<unsigned>(direction) >= kDirectionCount) return;
    keyglyph::renderSvgToPng(s.directionTexts[direction], width, height,
                             keyglyph::RenderQuality::Plain, kDirectionPngPath);
}

KEYGLYPH_EXPORT bool showDialog(void* hostWindow) {
    state();
    auto standIn = std::make_unique<ForeignWindowStandIn>(reinterpret_cast<WId>(hostWindow));
    standIn->showCentered();
    QMessageBox::about(
        standIn.get(), QCoreApplication::translate("KeyGlyph", "À propos de keyglyph"),
        QCoreApplication::translate("KeyGlyph",
                                    "keyglyph : rendu du clavier de la calculatrice\nVersion 1.0"));
    return true;
}
}

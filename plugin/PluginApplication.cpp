#include "plugin/PluginApplication.h"

#include <QApplication>

namespace pebblecast::keyglyph {
namespace {

struct CreatedApplication {
    // QApplication keeps references to argc and argv for its whole life.
    int argc = 1;
    char programName[9] = "keyglyph";
    char* argv[2] = {programName, nullptr};
    QApplication application{argc, argv};
};

}  // namespace

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // A function-local static is destroyed in the reverse order of construction. Being
    // constructed after the Qt globals that the application's constructor sets up, it is
    // destroyed before them, while everything the destructor needs still exists.
    static CreatedApplication application;
}

}  // namespace pebblecast::keyglyph

/*
 * Loads Qt's French base translation from Qt's translations folder and installs it on the
 * application, which then owns the translator.
 */
#include "periphery/FrenchTranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace pebblecast {

bool InstallFrenchTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        // Deleting on failure leaves no unused translator attached to app.
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

}  // namespace pebblecast

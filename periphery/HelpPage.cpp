/*
 * Joins the help page's fixed relative path to the start-up folder and opens it in the desktop's
 * browser. A missing file or a failed launch is reported in a French warning box instead.
 */
#include "periphery/HelpPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace pebblecast {

QString HelpPagePath(const QString& startupDir) {
    return QDir(startupDir).filePath(QStringLiteral("Help/Pebblecast_Quillon_Help.htm"));
}

bool OpenHelpPage(const QString& startupDir, QWidget* parent) {
    const QString path = QDir::toNativeSeparators(HelpPagePath(startupDir));
    QString problem;
    // The file check comes first, so a missing page gets its own message rather than a browser
    // failure.
    if (!QFileInfo(path).isFile()) {
        problem = QCoreApplication::translate("HelpPage", "La page d'aide est introuvable :\n%1")
                      .arg(path);
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        problem = QCoreApplication::translate(
                      "HelpPage", "Le navigateur n'a pas pu ouvrir la page d'aide :\n%1")
                      .arg(path);
    }
    // An empty problem means both checks passed.
    if (problem.isEmpty()) return true;
    QMessageBox::warning(parent, QCoreApplication::translate("HelpPage", "Aide sur Pebblecast"),
                         problem);
    return false;
}

}  // namespace pebblecast

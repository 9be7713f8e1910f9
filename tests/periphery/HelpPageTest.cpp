/*
 * Checks the built help page and the code that opens it. The page must be valid UTF-8 and
 * well-formed XML, must be self-contained with its pictures beside it, and must mention every
 * listed menu, button and option. OpenHelpPage must hand the page's file URL to the desktop, which
 * the test captures by registering its own openUrl slot as the file URL handler. When the page is
 * missing, OpenHelpPage must instead report it by its full path.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

#include "periphery/HelpPage.h"
#include "tests/periphery/ModalDriver.h"

namespace pebblecast {

class HelpPageTest : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the browser: the file URL handler while a test runs.
    void openUrl(const QUrl& url) { m_opened.append(url); }

private slots:
    void builtPageIsWellFormedUtf8Html() {
        QFile file(QStringLiteral(HELP_PAGE_PATH));
        QVERIFY2(file.open(QIODevice::ReadOnly), HELP_PAGE_PATH);
        const QByteArray bytes = file.readAll();

        QTextCodec::ConverterState state;
        // The converter state counts byte sequences that are not valid UTF-8; the decoded text
        // itself is discarded.
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        QCOMPARE(state.invalidChars, 0);
        QVERIFY(bytes.startsWith("<!DOCTYPE html>"));
        QVERIFY(bytes.contains("<meta charset=\"utf-8\""));

        // Written so that an XML reader accepts it: every element is closed and no entity but
        // XML's own is used, which keeps the page tidy for any browser.
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) xml.readNext();
        // Reading to the end first makes hasError cover the whole page; the message gives the line
        // of the first error.
        QVERIFY2(
            !xml.hasError(),
            qPrintable(QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())));

        // Self-contained: nothing is fetched from elsewhere, and its pictures lie beside it.
        for (const char* outside : {"<link", "@import", "url(", "http:", "https:"}) {
            QVERIFY2(!bytes.contains(outside), outside);
        }
        // Captures the value of each double-quoted src attribute.
        const QRegularExpression source(QStringLiteral("src=\"([^\"]*)\""));
        const QDir folder = QFileInfo(file).dir();
        int pictures = 0;
        for (auto match = source.globalMatch(QString::fromUtf8(bytes)); match.hasNext();
             ++pictures) {
            const QString name = match.next().captured(1);
            // Only bare file names pass, so each picture must lie in the page's own folder and no
            // scheme is allowed.
            QVERIFY2(!name.contains('/') && !name.contains(':'), qPrintable(name));
            // A picture that cannot be loaded gives a null image of width 0.
            QVERIFY2(QImage(folder.filePath(name)).width() > 0, qPrintable(name));
        }
        // Every src= must have matched the quoted form: a page with three src= of which one is
        // single-quoted counts 2 pictures against 3 and fails.
        QCOMPARE(pictures, int(bytes.count("src=")));
    }

    void pageExplainsEveryMenuAndButton() {
        QFile file(QStringLiteral(HELP_PAGE_PATH));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        for (const char* text : {"Fichier",
                                 "Quitter",
                                 "Aide",
                                 "Aide sur Pebblecast",
                                 "À propos de Pebblecast…",
                                 "Capturer un écran",
                                 "Masquer l'historique des touches",
                                 "Effacer l'historique des touches",
                                 "Afficher l'historique des touches",
                                 "Copier comme police",
                                 "Installer la police des touches",
                                 "QuillonKeys.ttf",
                                 "Tout sélectionner",
                                 "Restaurer l'état par défaut",
                                 "Édition",
                                 "--help",
                                 "--version",
                                 "--firmware",
                                 "Pebblecast Quillon",
                                 "800 x 600",
                                 "Enregistrer l'écran sous…",
                                 "Enregistrer tous les écrans…",
                                 "Tout remplacer",
                                 "Zoom avant",
                                 "Zoom arrière",
                                 "Écran précédent",
                                 "Supprimer",
                                 "Faites glisser l'écran vers un autre programme",
                                 "Affichage",
                                 "Mode présentation",
                                 "Quitter le mode présentation",
                                 "Avec le clavier",
                                 "Écran seul",
                                 "Touches affichées",
                                 "Points séparés",
                                 "Contraste élevé",
                                 "Ouvrir une séquence…",
                                 "Enregistrer la séquence de touches…",
                                 "Exporter une fiche…",
                                 "Enregistrer une animation de l'écran…",
                                 "Arrêter l'animation",
                                 "Copier l'écran",
                                 "Touche suivante",
                                 "Recommencer"}) {
            // The check is exact and case-sensitive, so the page must use the same wording,
            // accents and ellipsis characters as listed here.
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        }
    }

    void opensThePageBesideTheProgram() {
        QTemporaryDir startup;
        // An empty file under Help is enough for OpenHelpPage to succeed.
        QVERIFY(QDir(startup.path()).mkpath(QStringLiteral("Help")));
        QFile page(HelpPagePath(startup.path()));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();

        m_opened.clear();
        // The handler is set only around the call, so QDesktopServices passes file URLs to openUrl
        // instead of a browser, and later tests get the default handling back.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        const bool opened = OpenHelpPage(startup.path());
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QVERIFY(opened);
        // Exactly one URL: the page under Help in the start-up folder.
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(startup.path() +
                                                           "/Help/Pebblecast_Quillon_Help.htm")});
    }

    void missingPageIsReportedByName() {
        // No Help folder is made here, so the page is missing.
        QTemporaryDir startup;
        QString shown;
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            shown = box->text();
            // Accepting closes the box so OpenHelpPage can return.
            box->accept();
        });
        m_opened.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        const bool opened = OpenHelpPage(startup.path());
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QVERIFY(!opened);
        // Nothing may be handed to the desktop when the page is missing.
        QVERIFY(m_opened.isEmpty());
        QVERIFY2(shown.contains(startup.path() + "/Help/Pebblecast_Quillon_Help.htm"),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("introuvable")), qPrintable(shown));
    }

private:
    // URLs received by openUrl, cleared before each call that may open one.
    QList<QUrl> m_opened;
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::HelpPageTest)
#include "HelpPageTest.moc"

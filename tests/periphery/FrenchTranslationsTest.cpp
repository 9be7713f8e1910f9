/*
 * Installs the French translations and checks that Qt's standard buttons then show French text. It
 * then gathers every source text from the translation source file, plus the whole help page, as
 * plain text. Each of a set of regular expressions runs over each text, and a failure reports the
 * fault, the match and the start of the text.
 */
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QtTest>

#include "periphery/FrenchTranslations.h"

namespace pebblecast {

class FrenchTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void standardButtonsSpeakFrench() {
        QVERIFY(InstallFrenchTranslations(*qApp));
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));
        // The ampersand marks the keyboard mnemonic, so the translation keeps it.
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
    }

    // Every text the program shows (the translation source lists them) and the help page:
    // capitals keep their accents, words keep their apostrophes, French spacing before "?",
    // no English left over.
    void everyTextIsWrittenInFrench() {
        QFile sources(QStringLiteral(TRANSLATION_SOURCE));
        QFile help(QStringLiteral(HELP_PAGE_SOURCE));
        QVERIFY(sources.open(QIODevice::ReadOnly) && help.open(QIODevice::ReadOnly));
        QStringList texts;
        const QString listed = QString::fromUtf8(sources.readAll());
        // The match is non-greedy with DotMatchesEverythingOption, so a source spanning several
        // lines is taken whole and stops at its own closing tag.
        QRegularExpressionMatchIterator source =
            QRegularExpression(QStringLiteral("<source>(.*?)</source>"),
                               QRegularExpression::DotMatchesEverythingOption)
                .globalMatch(listed);
        // fromHtml turns entities such as &amp; back into characters before the checks.
        while (source.hasNext())
            texts << QTextDocumentFragment::fromHtml(source.next().captured(1)).toPlainText();
        // Guards against the pattern finding nothing, which would let every check pass.
        QVERIFY(texts.size() > 100);
        texts << QTextDocumentFragment::fromHtml(QString::fromUtf8(help.readAll())).toPlainText();
        const struct {
            const char* pattern;
            const char* fault;
        } faults[] = {
            {"\\b(Ecran|Etes|Etat|Edition|Ecole|A propos|A partir)\\b",
             "a capital without its accent"},
            {"\\b(denregistrer|décran|decran|d'ecran)\\b", "a missing apostrophe or accent"},
            {"\\b(est réessayez|Tout enregistre)\\b", "a wrong word"},
            {"[\\w»)][?!]", "no space before ? or !"},
            {"\\b(error|Dll|Bitmap|scaled)\\b", "English"},
        };
        for (const auto& f : faults) {
            const QRegularExpression pattern(QString::fromUtf8(f.pattern),
                                             QRegularExpression::UseUnicodePropertiesOption);
            for (const QString& text : texts) {
                const QRegularExpressionMatch match = pattern.match(text);
                // On failure the message gives the fault, the matched text and at most 200
                // characters of the text, e.g. « no space before ? or ! » with « r? » for
                // "Quitter?".
                QVERIFY2(!match.hasMatch(),
                         qPrintable(
                             QStringLiteral("%1: « %2 » in « %3 »")
                                 .arg(QLatin1String(f.fault), match.captured(0), text.left(200))));
            }
        }
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::FrenchTranslationsTest)
#include "FrenchTranslationsTest.moc"

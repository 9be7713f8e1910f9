/*
 * Opens the about dialog with a modal driver that collects every label's text and notes whether
 * any label holds a picture, then accepts the dialog so ShowAboutDialog returns. The collected
 * texts must include the product name, the build's version and a link, and must contain none of
 * the listed technical words.
 */
#include <QDialog>
#include <QLabel>
#include <QtTest>

#include "periphery/AboutDialog.h"
#include "tests/periphery/ModalDriver.h"

namespace pebblecast {

class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsNameVersionIconAndHelpLink() {
        QStringList texts;
        bool hasIcon = false;
        // The driver is armed before ShowAboutDialog because that call blocks in the dialog's
        // modal loop until the dialog is accepted.
        WhenModalShows([&](QWidget* modal) {
            for (const QLabel* label : modal->findChildren<QLabel*>()) {
                texts.append(label->text());
                if (!label->pixmap(Qt::ReturnByValue).isNull()) hasIcon = true;
            }
            qobject_cast<QDialog*>(modal)->accept();
        });
        ShowAboutDialog(nullptr);

        QVERIFY(texts.contains(QStringLiteral("Pebblecast™ pour la Quillon™")));
        // PROJECT_VERSION is a string literal, joined to "Version " at compile time.
        QVERIFY(texts.contains(QStringLiteral("Version " PROJECT_VERSION)));
        QVERIFY(hasIcon);
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
            return text.contains(QStringLiteral("<a href="));
        }));
        // The parts are named in words a teacher knows: no module, file format or chip name.
        for (const char* jargon : {"module", "keyglyph", "SVG", "ZR480", "émulé", "plug-in"})
            QVERIFY2(!texts.join(' ').contains(QString::fromUtf8(jargon), Qt::CaseInsensitive),
                     jargon);
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::AboutDialogTest)
#include "AboutDialogTest.moc"

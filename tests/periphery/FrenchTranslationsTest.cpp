#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::FrenchTranslationsTest)
#include "FrenchTranslationsTest.moc"

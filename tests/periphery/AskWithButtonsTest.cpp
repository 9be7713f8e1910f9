/*
 * Drives the modal box that AskWithButtons opens and checks three things: the answer is the index
 * of the clicked choice; the choices appear in the given order with the first as the default; and
 * the answer is -1 when the box is escaped or closed. Each test arms WhenModalShows before the
 * call, since the call blocks in the box's own event loop.
 */
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "periphery/AskWithButtons.h"
#include "tests/periphery/ModalDriver.h"

namespace pebblecast {

class AskWithButtonsTest : public QObject {
    Q_OBJECT

    const QStringList kChoices = {QStringLiteral("Remplacer"), QStringLiteral("Tout remplacer"),
                                  QStringLiteral("Ignorer"), QStringLiteral("Annuler")};

private slots:
    void returnsTheIndexOfTheClickedButton_data() {
        QTest::addColumn<int>("index");
        // One row per choice, named after its text, so a failure names the button.
        for (int i = 0; i < kChoices.size(); ++i) QTest::newRow(qPrintable(kChoices[i])) << i;
    }

    void returnsTheIndexOfTheClickedButton() {
        QFETCH(int, index);
        QStringList shown;
        WhenModalShows([&](QWidget* modal) {
            QPushButton* chosen = nullptr;
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->isVisible()) shown.append(button->text());
                if (button->text() == kChoices[index]) chosen = button;
            }
            QVERIFY(chosen);
            chosen->click();
        });
        QCOMPARE(AskWithButtons(nullptr, QStringLiteral("Le fichier existe déjà."), kChoices),
                 index);
        // Sorting both lists compares the visible buttons as a set; their order is checked in the
        // next test.
        shown.sort();
        QStringList expected = kChoices;
        expected.sort();
        QCOMPARE(shown, expected);
    }

    void buttonsKeepTheirOrderAndTheFirstIsTheDefault() {
        QStringList order;
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons()) {
                if (button->isVisible()) order.append(button->text());
            }
            // The default is the first choice, so Enter picks it.
            QCOMPARE(box->defaultButton()->text(), kChoices.first());
            box->defaultButton()->click();
        });
        AskWithButtons(nullptr, QStringLiteral("?"), kChoices);
        QCOMPARE(order, kChoices);
    }

    void escapeAndClosingChooseNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close button") << false;
    }

    void escapeAndClosingChooseNothing() {
        QFETCH(bool, escape);
        WhenModalShows([escape](QWidget* modal) {
            if (escape) {
                QTest::keyClick(modal, Qt::Key_Escape);
            } else {
                modal->close();
            }
        });
        // Both ways must give -1, here with the Warning icon passed in.
        QCOMPARE(AskWithButtons(nullptr, QStringLiteral("?"), kChoices, QMessageBox::Warning), -1);
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::AskWithButtonsTest)
#include "AskWithButtonsTest.moc"

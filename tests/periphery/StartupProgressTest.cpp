/*
 * Checks the start-up progress window's layout: a frameless window centred on the primary screen,
 * holding a 504 by 323 splash above a 20-pixel bar. It also checks that SetStep moves the bar and
 * draws its text in the window's text colour, and that no text remains once a last step passes an
 * empty one.
 */
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QtTest>

#include "periphery/StartupProgress.h"

namespace pebblecast {

namespace {

int CountPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only the red, green and blue bits are compared, so alpha is ignored; an anti-aliased
            // edge pixel of another shade does not count.
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
        }
    }
    return count;
}

QProgressBar* Bar(StartupProgress& dialog) {
    // The first progress bar found among the dialog's children.
    return dialog.findChild<QProgressBar*>();
}

}  // namespace

class StartupProgressTest : public QObject {
    Q_OBJECT

private slots:
    void splashAboveBarCentredOnScreen() {
        StartupProgress dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // 343 is the 323 of the splash plus the 20 of the bar.
        QCOMPARE(dialog.size(), QSize(504, 343));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.frameGeometry().center(),
                 QGuiApplication::primaryScreen()->geometry().center());

        const QLabel* splash = dialog.findChild<QLabel*>();
        QCOMPARE(splash->geometry(), QRect(0, 0, 504, 323));
        QCOMPARE(splash->pixmap(Qt::ReturnByValue).size(), QSize(504, 323));
        QCOMPARE(Bar(dialog)->geometry(), QRect(0, 323, 504, 20));
        QCOMPARE(Bar(dialog)->minimum(), 0);
        QCOMPARE(Bar(dialog)->maximum(), 100);
    }

    void stepTextIsDrawnInBlueOnTheBar_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("first step") << 0 << QStringLiteral("Initialisation…");
        QTest::newRow("half way") << 40
                                  << QStringLiteral(
                                         "Chargement des menus et de la barre d'outils…");
        QTest::newRow("last words")
            << 60 << QStringLiteral("Configuration de la fenêtre principale… terminée");
    }

    void stepTextIsDrawnInBlueOnTheBar() {
        QFETCH(int, position);
        QFETCH(QString, text);
        StartupProgress dialog;
        dialog.show();
        dialog.SetStep(position, text);

        QCOMPARE(Bar(dialog)->value(), position);
        QCOMPARE(Bar(dialog)->text(), text);
        const QImage bar = Bar(dialog)->grab().toImage();
        // More than 20 pixels of exactly the text colour show that the text was drawn, not just
        // set.
        QVERIFY(CountPixels(bar, StartupProgress::kTextColour) > 20);
    }

    void lastStepShowsNoText() {
        StartupProgress dialog;
        dialog.show();
        dialog.SetStep(60, QStringLiteral("Configuration de la fenêtre principale… terminée"));
        // The empty text replaces the previous step's text, which must leave no text-coloured
        // pixel.
        dialog.SetStep(100, QString());

        QCOMPARE(Bar(dialog)->value(), 100);
        QCOMPARE(CountPixels(Bar(dialog)->grab().toImage(), StartupProgress::kTextColour), 0);
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::StartupProgressTest)
#include "StartupProgressTest.moc"

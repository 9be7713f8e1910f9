// Pictures offered to other applications, on Qt's offscreen platform: the MIME data of an
// export in its order under the Linux types and the registered names, and the drag source's
// cancel keys.
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <unistd.h>

#include <cstdio>

#include "capture/CaptureImage.h"
#include "capture/ExportImageList.h"
#include "capture/ImageRow.h"
#include "capture/ImageSetOffer.h"
#include "capture/PackedDib.h"
#include "capture/PictureDrag.h"

namespace pebblecast {

using namespace capture;

class ClipboardOfferTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;

private slots:
    // Points TMPDIR at a private folder before any export writes files.
    void initTestCase() { qputenv("TMPDIR", m_temp.path().toLocal8Bit()); }

    void theLcdDragOffersEveryFormatInOrder() {
        // 3 x 2, an odd width: the DIB's rows are padded.
        ExportImageList images;
        images.Add({0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000, 0x123456}, {3, 2});
        const ImageSetExport exported =
            ExportImages(images.Images(), ExportSource::LcdScreen, ExportMode::Drag);
        std::unique_ptr<QMimeData> data(ToMimeData(exported));
        // The order is checked as well: the drag lists a file URL first, then bitmap, image and
        // HTML forms, with PNG and HTML also under the registered names "PNG" and "HTML Format".
        QCOMPARE(data->formats(),
                 (QStringList{"text/uri-list", "image/bmp", "application/x-qt-image", "image/png",
                              "PNG", "text/html", "HTML Format"}));

        // Reference image built from the same pixels; each picture format must decode back to it.
        const QImage expected = ToQImage(images.Images()[0].pixels, {3, 2});
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
                 expected);
        QCOMPARE(
            QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32),
            expected);
        QCOMPARE(data->data("PNG"), data->data("image/png"));
        QCOMPARE(data->data("image/bmp"),
                 QByteArray::fromStdString(BmpFile(exported.Find(ExportFormat::PackedDib)->bytes)));
        QCOMPARE(data->urls().size(), 1);
        const QString dropped = data->urls()[0].toLocalFile();
        // The dropped file lies under the export folder, has a name starting with "drop", and
        // holds exactly the PNG bytes.
        QVERIFY(dropped.startsWith(ExportFolder() + "/drop"));
        QFile file(dropped);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), data->data("image/png"));
        QCOMPARE(data->data("text/html"), QByteArray::fromStdString(exported.html));
        QCOMPARE(data->data("HTML Format"),
                 QByteArray::fromStdString(exported.Find(ExportFormat::HtmlFormat)->bytes));
    }

    void twoCopiedCapturesComeAsOnePictureWithAGapBetweenTheirFrames() {
        // Two 4 x 3 captures: a black frame around a white inside, as the capture window's.
        ExportImageList images;
        for (int i = 0; i < 2; ++i) {
            // The white pixel sits at (1,1) in the first capture and at (2,1) in the second, so
            // the two halves differ.
            QImage capture(4, 3, QImage::Format_RGB32);
            capture.fill(Qt::black);
            capture.setPixel(1 + i, 1, qRgb(255, 255, 255));
            images.Add(capture);
        }
        std::unique_ptr<QMimeData> data(ToMimeData(
            ExportImages(images.Images(), ExportSource::CaptureWindow, ExportMode::Copy)));
        const QImage row =
            QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
        // The captures sit side by side with kRowGap columns between them: width 4 + kRowGap + 4,
        // height 3.
        QCOMPARE(row.size(), QSize(4 + kRowGap + 4, 3));
        QCOMPARE(row.copy(0, 0, 4, 3), ToQImage(images.Images()[0].pixels, {4, 3}));
        QCOMPARE(row.copy(4 + kRowGap, 0, 4, 3), ToQImage(images.Images()[1].pixels, {4, 3}));
        // Column 4 is the gap's first column, read on the top row, and 3 + kRowGap its last, read
        // on the bottom row; both are white.
        QCOMPARE(row.pixel(4, 0), qRgb(255, 255, 255));
        QCOMPARE(row.pixel(3 + kRowGap, 2), qRgb(255, 255, 255));
        QCOMPARE(
            QImage::fromData(data->data("image/bmp"), "BMP").convertToFormat(QImage::Format_RGB32),
            row);
    }

    void theHistoryCopyOffersItsRtfUnderThreeNames() {
        ExportImageList images;
        // The pixels are left unfilled, since only the formats and the number of pictures are
        // checked.
        images.Add(QImage(69, 54, QImage::Format_RGB32));
        images.Add(QImage(69, 54, QImage::Format_RGB32));
        const ImageSetExport exported =
            ExportImages(images.Images(), ExportSource::History, ExportMode::Copy);
        std::unique_ptr<QMimeData> data(ToMimeData(exported));
        QCOMPARE(data->formats(), (QStringList{"text/rtf", "application/rtf", "Rich Text Format",
                                               "text/html", "HTML Format", "image/bmp",
                                               "application/x-qt-image", "image/png", "PNG"}));
        const QByteArray rtf = data->data("text/rtf");
        // One PNG picture group per image: two images give two.
        QCOMPARE(rtf.count("{\\pict\\pngblip\r\n"), 2);
        QCOMPARE(data->data("application/rtf"), rtf);
        QCOMPARE(data->data("Rich Text Format"), rtf);
    }

    // Another local user's link in the shared temporary folder: the copy neither writes
    // through it nor points the HTML at it, and says on stderr where the pictures went.
    void aPlantedExportFolderIsRefused() {
        // shared plays the temporary folder, and its Pebblecast entry is made a symbolic link to
        // documents before the export runs.
        const QString temporary = m_temp.filePath(QStringLiteral("shared"));
        const QString victim = m_temp.filePath(QStringLiteral("documents"));
        QVERIFY(QDir().mkpath(temporary) && QDir().mkpath(victim));
        QVERIFY(QFile::link(victim, temporary + QStringLiteral("/Pebblecast")));
        // Both variables are saved first and put back after the export, so later tests see them
        // unchanged.
        const QByteArray savedTemporary = qgetenv("TMPDIR");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary));
        qunsetenv("XDG_RUNTIME_DIR");

        ExportImageList images;
        images.Add({0x000000}, {1, 1});
        QTemporaryFile errors;
        QVERIFY(errors.open());
        // Stderr is pointed at a temporary file with dup2 to catch what the export prints, and the
        // original descriptor is kept so it can be restored.
        const int savedStderr = ::dup(STDERR_FILENO);
        ::dup2(errors.handle(), STDERR_FILENO);
        const ImageSetExport exported =
            ExportImages(images.Images(), ExportSource::CaptureWindow, ExportMode::Drag);
        // Flushes the stdio buffer while stderr still points at the file.
        std::fflush(stderr);
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
        qputenv("TMPDIR", savedTemporary);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);

        // Nothing was written through the link.
        QVERIFY(QDir(victim).isEmpty());
        QCOMPARE(exported.dropFiles.size(), size_t(1));
        const QFileInfo dropped(QString::fromStdString(exported.dropFiles[0]));
        // The dropped file went to a new folder whose name starts with "Pebblecast-", beside the
        // link, and only its owner can read, write or enter that folder.
        QVERIFY2(dropped.absolutePath().startsWith(temporary + QStringLiteral("/Pebblecast-")),
                 qPrintable(dropped.absolutePath()));
        QCOMPARE(QFile(dropped.absolutePath()).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                     QFile::WriteUser | QFile::ExeUser);
        // The HTML must not name a path through the link.
        QVERIFY(!QByteArray::fromStdString(exported.html).contains("shared/Pebblecast/"));
        QVERIFY(errors.seek(0));  // the shared descriptor's offset is past the message
        const QByteArray said = errors.readAll();
        QVERIFY2(said.contains("c'est un lien") &&
                     said.contains(QFile::encodeName(dropped.absolutePath())),
                 said.constData());
    }

    // Five rows: only an Escape press and a right-button press cancel; an Escape release, another
    // key and the left button do not.
    void escapeAndTheRightButtonCancelADrag_data() {
        QTest::addColumn<int>("eventType");
        QTest::addColumn<int>("keyOrButton");
        QTest::addColumn<bool>("cancels");
        QTest::newRow("Escape") << int(QEvent::KeyPress) << int(Qt::Key_Escape) << true;
        QTest::newRow("right button")
            << int(QEvent::MouseButtonPress) << int(Qt::RightButton) << true;
        QTest::newRow("Escape released") << int(QEvent::KeyRelease) << int(Qt::Key_Escape) << false;
        QTest::newRow("another key") << int(QEvent::KeyPress) << int(Qt::Key_A) << false;
        QTest::newRow("left button")
            << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << false;
    }
    void escapeAndTheRightButtonCancelADrag() {
        QFETCH(int, eventType);
        QFETCH(int, keyOrButton);
        QFETCH(bool, cancels);
        int cancelled = 0;
        // The callback counts how often the drag reports a cancel.
        PictureDrag source([&cancelled] { ++cancelled; });
        QObject target;
        // Installed on the application, so events sent to any object, here a bare QObject, pass
        // through the drag source first.
        qApp->installEventFilter(&source);
        std::unique_ptr<QEvent> event;
        if (eventType == QEvent::MouseButtonPress)
            event = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(1, 1),
                                                  Qt::MouseButton(keyOrButton),
                                                  Qt::MouseButton(keyOrButton), Qt::NoModifier);
        else
            event =
                std::make_unique<QKeyEvent>(QEvent::Type(eventType), keyOrButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, event.get());
        QCOMPARE(cancelled, cancels ? 1 : 0);
        // Once cancelled the drag is over: later events pass.
        QCoreApplication::sendEvent(&target, event.get());
        QCOMPARE(cancelled, cancels ? 1 : 0);
        // Removed so the filter does not carry over into the next data row.
        qApp->removeEventFilter(&source);
    }

    void nothingToCopyLeavesTheClipboard() {
        // The clipboard takes ownership of the data, so it is not deleted here.
        auto* before = new QMimeData;
        before->setText(QStringLiteral("gardé"));
        QGuiApplication::clipboard()->setMimeData(before);
        // An empty list of images must leave the clipboard as it was.
        CopyImages({}, ExportSource::CaptureWindow);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("gardé"));
    }
};

}  // namespace pebblecast

// Creates the application and runs each private slot, repeating the data-driven slot once per row.
QTEST_MAIN(pebblecast::ClipboardOfferTest)
#include "ClipboardOfferTest.moc"

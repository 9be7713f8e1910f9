// Lessons in the main window on Qt's offscreen platform, with the real plug-in, the demo
// firmware and the emulation thread: a sequence saved from the history and replayed gives the
// same history and screen as the clicks, "Touche suivante" (and a remote's keys, also in
// presentation) presses one key, a bad line is refused by number, and "Copier l'écran".
#include <gif_lib.h>

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "capture/LcdAnimation.h"
#include "core/KeyTable.h"
#include "core/MachineState.h"
#include "display/LcdView.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyButton.h"
#include "mainwindow/KeypadController.h"
#include "mainwindow/LessonCommands.h"
#include "mainwindow/LessonPanel.h"
#include "mainwindow/LessonPlayer.h"
#include "mainwindow/MainLayoutArea.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PresentationMode.h"
#include "mainwindow/PresentationView.h"
#include "mainwindow/ScreenRecording.h"

namespace pebblecast {

namespace {

// Turns a caption into the key index the window's buttons and the history use.
int Key(const char* caption) {
    return zr480::FindKeyByCaption(caption);
}

// Flattens the history into (key, count) pairs so two histories compare with QCOMPARE. A run of
// one key is a single entry whose count grows.
std::vector<std::pair<int, int>> HistoryOf(MainWindow& window) {
    const HistoryList& list = window.Client().History().Entries();
    std::vector<std::pair<int, int>> entries;
    for (int i = 0; i < list.Count(); ++i) entries.emplace_back(list.At(i).key, list.At(i).count);
    return entries;
}

// What the screen shows once the keypad is done: every distinct frame over a while, since the
// cursor blinks.
std::vector<zr480::LcdFrame> SettledScreen(MainWindow& window) {
    // Waits up to 200 × 10 ms = 2 s for the keypad to finish, then a further 300 ms for the screen
    // to catch up.
    for (int i = 0; i < 200 && window.Keypad().Busy(); ++i) QTest::qWait(10);
    QTest::qWait(300);
    std::vector<zr480::LcdFrame> frames;
    // 60 samples 20 ms apart cover about 1.2 s, long enough for each blink phase of the cursor to
    // appear in the set.
    for (int i = 0; i < 60; ++i) {
        const zr480::LcdFrame frame = window.Session().Frame();
        if (std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
        QTest::qWait(20);
    }
    // Sorting by page contents makes two sets taken from the same screen compare equal whatever
    // blink phase each started in.
    std::sort(frames.begin(), frames.end(),
              [](const zr480::LcdFrame& a, const zr480::LcdFrame& b) { return a.pages < b.pages; });
    return frames;
}

}  // namespace

// Each test opens its own window, and cleanup destroys it. m_home holds the data and configuration
// folders for the whole run, plus the lesson and state files the tests write.
class LessonTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;

    // Makes the window active so keyboard events reach it; if it is not, only a warning is
    // printed. It then waits up to 3 s for the keypad's power watch to run before returning.
    MainWindow& OpenDemo() {
        MainWindowOptions options;
        options.folders = AppFolders::ForThisUser();
        options.firmwarePath = QCoreApplication::applicationDirPath() + "/kq30_demo.sim";
        options.showProgress = false;
        m_window = std::make_unique<MainWindow>(options);
        m_window->Initialise();
        QApplication::setActiveWindow(m_window.get());
        if (!QTest::qWaitForWindowActive(m_window.get())) qWarning("the window is not active");
        for (int i = 0; i < 300 && !m_window->Keypad().PowerWatchRunning(); ++i) QTest::qWait(10);
        return *m_window;
    }
    // qFatal stops the whole run, because no later step can work without the file.
    QString WriteFile(const QString& name, const QByteArray& text) {
        QFile file(m_home.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // Set before any window or QSettings exists, so everything the program saves lands inside
        // m_home.
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toLocal8Bit());
    }
    // Each test starts from empty settings, whatever the previous test left.
    void init() { QSettings().clear(); }
    void cleanup() { m_window.reset(); }

    // The lesson names the state the clicks started from: "Recommencer" goes back to it, and
    // the replay then gives what the clicks gave.
    void replayGivesTheSameHistoryAndScreenAsTheClicks() {
        MainWindow& window = OpenDemo();
        LessonCommands& lessons = window.Lessons();
        // Lets the start-up finish before the machine state is saved, so the saved state is the
        // one the clicks start from.
        SettledScreen(window);
        // An empty WindowState is enough: only the machine part matters to the replay.
        const std::vector<uint8_t> start =
            zr480::SaveMachineState(window.Session().GetMachine(), zr480::WindowState{});
        QFile state(m_home.filePath("start.QuillonState"));
        QVERIFY(state.open(QIODevice::WriteOnly));
        state.write(reinterpret_cast<const char*>(start.data()), qint64(start.size()));
        state.close();

        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        const std::vector<int> keys = {Key("1"),  Key("n/d"), Key("2"),    Key("+"),
                                       Key("1"),  Key("n/d"), Key("3"),    Key("="),
                                       Key("up"), Key("up"),  Key("left"), Key("(-)")};
        for (int key : keys) QTest::mouseClick(&window.Client().KeyButtonAt(key), Qt::LeftButton);
        // Clicks are handled asynchronously, so the test waits for all twelve keyClicked signals
        // before reading the history.
        QTRY_COMPARE(clicked.count(), int(keys.size()));
        const auto clickedHistory = HistoryOf(window);
        const std::vector<zr480::LcdFrame> clickedScreen = SettledScreen(window);
        QCOMPARE(clickedHistory.size(), size_t(11));  // the two "up" are one run

        const QString path = m_home.filePath("fraction.txt");
        QVERIFY(lessons.SaveTo(path));
        QFile lesson(path);
        QVERIFY(lesson.open(QIODevice::ReadWrite));
        const QByteArray text = lesson.readAll();
        // The saved lesson writes the run of two "up" presses as one line with a count.
        QVERIFY(text.contains("\nup x2\n"));
        lesson.seek(0);
        // The file is rewritten from its start. The new text is the old one with a line in front,
        // so it is longer and no old bytes are left after it. The state is named relative to the
        // lesson, since both lie in m_home.
        lesson.write("@state start.QuillonState\n" + text);
        lesson.close();
        QVERIFY(lessons.Open(path));
        QVERIFY(lessons.Panel().isVisible());
        // Player().Count() is 12, not 11: a counted line expands into one step per press.
        QCOMPARE(lessons.Player().Count(), int(keys.size()));
        // Opening cues the first step's key before anything is played.
        QVERIFY(window.Client().KeyButtonAt(Key("1")).IsCued());

        lessons.Panel().RestartButton().click();
        QTRY_VERIFY(!lessons.IsRestarting());
        QCOMPARE(HistoryOf(window).size(), size_t(0));
        // A different screen shows that the saved state really was loaded, not left as the clicks
        // made it.
        QVERIFY(SettledScreen(window) != clickedScreen);

        lessons.Player().SetPaceMs(LessonPlayer::kMinPaceMs);
        lessons.Panel().PlayButton().click();
        // The pace is at its minimum, and the twelve steps get up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(lessons.Player().AtEnd(), 10000);
        QVERIFY(SettledScreen(window) == clickedScreen);
        QCOMPARE(HistoryOf(window), clickedHistory);
        // After the replay, the last key played is the highlighted one, and no key is left cued.
        QCOMPARE(window.Faces().HighlightedKey(), Key("(-)"));
        for (int key = 0; key < zr480::kKeyCount; ++key)
            QVERIFY(!window.Client().KeyButtonAt(key).IsCued());
    }

    // Without a state file, "Recommencer" switches off and on with the power key and empties
    // the history.
    void restartSwitchesOffAndOn() {
        MainWindow& window = OpenDemo();
        LessonCommands& lessons = window.Lessons();
        QVERIFY(lessons.Open(WriteFile("two.txt", "4\n5\n")));
        // Next presses "4", giving one history entry before the restart.
        lessons.Player().Next();
        QTRY_COMPARE(HistoryOf(window).size(), size_t(1));
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        lessons.Restart();
        QTRY_VERIFY_WITH_TIMEOUT(!lessons.IsRestarting(), 6000);
        // Exactly two power-key presses, off and then on, with no other key in between.
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0).at(0).toInt(), zr480::kPowerKey);
        QCOMPARE(clicked.at(1).at(0).toInt(), zr480::kPowerKey);
        QCOMPARE(HistoryOf(window).size(), size_t(0));
        QVERIFY(!window.Session().IsSwitchedOff());
        // The player goes back to its first step, so "4" is cued again.
        QCOMPARE(lessons.Player().Position(), 0);
        QVERIFY(window.Client().KeyButtonAt(Key("4")).IsCued());
    }

    void nextPressesExactlyOneKeyAlsoFromARemoteInPresentation() {
        MainWindow& window = OpenDemo();
        LessonCommands& lessons = window.Lessons();
        QVERIFY(lessons.Open(WriteFile("four.txt", "7\n+\n8\n=\n")));
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);

        lessons.Panel().NextButton().click();
        QTRY_COMPARE(clicked.count(), 1);
        // Waiting three paces without a new click shows that Next presses one key and does not
        // start playing.
        QTest::qWait(3 * LessonPlayer::kMinPaceMs);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(lessons.Player().Position(), 1);
        QVERIFY(window.Client().KeyButtonAt(Key("+")).IsCued());
        // The cue shows on the presentation page's buttons as well as on the main ones.
        QVERIFY(window.PresentationPage().KeyButtonAt(Key("+")).IsCued());
        QVERIFY(!window.Client().KeyButtonAt(Key("7")).IsCued());

        // Page Down acts as a remote's next key while the lesson window is open.
        QTest::keyClick(&window, Qt::Key_PageDown);
        QTRY_COMPARE(clicked.count(), 2);
        // F11 enters presentation mode, where the right arrow also plays the next key.
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(window.Presentation().IsActive());
        QTest::keyClick(&window, Qt::Key_Right);
        QTRY_COMPARE(clicked.count(), 3);
        // In the "Leçon" window, even with the pace being edited, Page Down is the next key.
        QDoubleSpinBox& pace = lessons.Panel().Pace();
        const double paceBefore = pace.value();
        // A spin box would normally step its value on Page Down. The unchanged value shows the key
        // went to the lesson instead.
        QTest::keyClick(&pace, Qt::Key_PageDown);
        QTRY_COMPARE(clicked.count(), 4);
        QCOMPARE(pace.value(), paceBefore);
        QTest::keyClick(&window, Qt::Key_Right);  // at the end: nothing more
        QTest::qWait(200);
        QCOMPARE(clicked.count(), 4);
        // Four presses, each a different key, so four history entries of count one.
        QCOMPARE(HistoryOf(window),
                 (std::vector<std::pair<int, int>>{
                     {Key("7"), 1}, {Key("+"), 1}, {Key("8"), 1}, {Key("="), 1}}));

        // Without the "Leçon" window the remote's keys do nothing.
        lessons.Panel().close();
        // Opening shows the lesson window again, so it has to be closed once more before Page Down
        // is tried.
        QVERIFY(lessons.Open(WriteFile("one.txt", "9\n")));
        lessons.Panel().close();
        QTest::keyClick(&window, Qt::Key_PageDown);
        QTest::qWait(200);
        QCOMPARE(clicked.count(), 4);
    }

    void aBadLineIsNamedAndTheLessonStaysAsItWas() {
        MainWindow& window = OpenDemo();
        LessonCommands& lessons = window.Lessons();
        QVERIFY(lessons.Open(WriteFile("good.txt", "1\n2\n")));
        const Result<void> bad = lessons.Open(WriteFile("bad.txt", "# essai\n1\nup x0\n"));
        QVERIFY(!bad);
        QVERIFY2(QString::fromStdString(bad.Message()).startsWith("La ligne 3 de « bad.txt »"),
                 bad.Message().c_str());
        // The failed open leaves the two-step lesson from good.txt in place.
        QCOMPARE(lessons.Player().Count(), 2);
        QVERIFY(!lessons.Open(m_home.filePath("absent.txt")));
        // A folder is refused like a missing file.
        QVERIFY(!lessons.Open(m_home.path()));  // a folder
    }

    void selectionOnlyIsSaved() {
        MainWindow& window = OpenDemo();
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        for (const char* caption : {"4", "x", "5"})
            QTest::mouseClick(&window.Client().KeyButtonAt(Key(caption)), Qt::LeftButton);
        QTRY_COMPARE(clicked.count(), 3);
        HistoryView& history = window.Client().History();
        // A click on cell 1 and a shift-click on cell 2 select the "x" and "5" entries, leaving
        // "4" out.
        QTest::mouseClick(history.viewport(), Qt::LeftButton, {}, history.CellRect(1).center());
        QTest::mouseClick(history.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          history.CellRect(2).center());
        QCOMPARE(history.CountSelected(), 2);
        // HistoryLesson takes only the selected entries, so the lesson starts at "x".
        const zr480::Lesson lesson = window.Lessons().HistoryLesson();
        QCOMPARE(lesson.steps.size(), size_t(2));
        QCOMPARE(lesson.steps[0].key, Key("x"));
        // SaveTo does not create a missing folder; it reports failure instead.
        QVERIFY(!window.Lessons().SaveTo(m_home.filePath("no-such-folder/lesson.txt")));
    }

    void copyScreenPutsTheLiveScreenOnTheClipboard() {
        MainWindow& window = OpenDemo();
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        QTest::mouseClick(&window.Client().KeyButtonAt(Key("8")), Qt::LeftButton);
        QTRY_COMPARE(clicked.count(), 1);
        SettledScreen(window);
        // Brings the large display up to the settled frame before copying, so its pixels match
        // what is copied.
        window.RefreshDisplays();
        // Cleared first, so the checks below can only see what the copy put there.
        QApplication::clipboard()->clear();
        window.Lessons().CopyScreenAction().trigger();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasImage());
        const QImage copied =
            qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
        LcdView& display = window.Client().LargeDisplay();
        QCOMPARE(copied.size(), display.GetDisplaySize());
        const Result<std::vector<uint32_t>> pixels = display.GetScaledPixels(false);
        QVERIFY(pixels);
        // Only the low 24 bits are compared, so a difference in the alpha byte does not count.
        QVERIFY(std::equal(
            pixels->begin(), pixels->end(), reinterpret_cast<const uint32_t*>(copied.constBits()),
            [](uint32_t a, uint32_t b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }));
        QVERIFY2(data->hasFormat("image/bmp"), qPrintable(data->formats().join(' ')));
    }

    // The sheet of a three-key calculation: one page, three steps, each with its key's and its
    // screen's picture; a file that cannot be written is a failure.
    void sheetOfAThreeKeyCalculation() {
        // The checks below read the PDF with these tools, so the test is skipped if any of them is
        // missing.
        for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("poppler-utils is not installed");
        MainWindow& window = OpenDemo();
        QSignalSpy clicked(&window.Keypad(), &KeypadController::keyClicked);
        for (const char* caption : {"root", "9", "="}) {
            QTest::mouseClick(&window.Client().KeyButtonAt(Key(caption)), Qt::LeftButton);
            // Each key's screen settles before the next click, so every step has its own screen to
            // draw.
            SettledScreen(window);
        }
        QCOMPARE(clicked.count(), 3);
        const QString path = m_home.filePath("fiche.pdf");
        const Result<void> written = window.Lessons().ExportSheet(path);
        QVERIFY2(written, written.Message().c_str());

        // Waits up to 20 s per tool and returns only its standard output; exit codes are ignored.
        const auto run = [](const QString& program, const QStringList& arguments) {
            QProcess process;
            process.start(program, arguments);
            process.waitForFinished(20000);
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        QVERIFY(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n")));
        const QString text = run("pdftotext", {"-layout", path, "-"});
        // "Étape 3" present and "Étape 4" absent mean exactly three steps.
        QVERIFY2(text.contains("Fiche de leçon") && text.contains("Étape 3") &&
                     !text.contains("Étape 4") && text.contains("root"),
                 qPrintable(text));
        // pdfimages -list: two heading lines, then one line per picture: 3 keys, 3 screens.
        const QStringList images =
            run("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 2 + 6);

        // An unwritable path makes ExportSheet return a failure.
        QVERIFY(!window.Lessons().ExportSheet(m_home.filePath("no-such-folder/fiche.pdf")));
    }

    // A lesson replayed while recording: the GIF holds the screen's changes, the last one being
    // the screen at the end, and a file that cannot be written is a failure.
    void recordingAReplayedSequence() {
        MainWindow& window = OpenDemo();
        // Recording is started only once the display refresh is running.
        QTRY_VERIFY(window.DisplayRefreshRunning());
        ScreenRecording& recording = window.Recording();
        QVERIFY(recording.StartAction().isEnabled() && !recording.StopAction().isEnabled());
        const QString path = m_home.filePath("lesson.gif");
        // The second argument is the zoom, 2 here, which gives the 440-pixel width checked below.
        recording.Start(path, 2);
        QVERIFY(!recording.StartAction().isEnabled() && recording.StopAction().isEnabled());
        QVERIFY(window.Lessons().Open(WriteFile("sum.txt", "1\n2\n+\n3\n=\n")));
        window.Lessons().Player().SetPaceMs(LessonPlayer::kMinPaceMs);
        window.Lessons().Player().Play();
        QTRY_VERIFY_WITH_TIMEOUT(window.Lessons().Player().AtEnd(), 5000);
        const std::vector<zr480::LcdFrame> screen = SettledScreen(window);
        QVERIFY(recording.Stop());
        QVERIFY(!recording.IsRecording());

        int code = 0;
        GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &code);
        QVERIFY(gif);
        QCOMPARE(DGifSlurp(gif), GIF_OK);
        // A lower bound, not an exact count of frames.
        QVERIFY2(gif->ImageCount >= 6, qPrintable(QString::number(gif->ImageCount)));
        QCOMPARE(gif->SWidth, 440);
        // The last frame is one of the screens shown at the end (the cursor blinks).
        const SavedImage& image = gif->SavedImages[gif->ImageCount - 1];
        // Reads colour index 0 as black and any other index as white. It compares only as many
        // pixels as the zoomed picture of the frame holds.
        const auto shows = [&](const zr480::LcdFrame& frame) {
            const std::vector<capture::PixelWord> expected = capture::AnimationPicture(frame, 2);
            for (size_t p = 0; p < expected.size(); ++p)
                if ((image.RasterBits[p] ? capture::kWhitePixel : capture::kBlackPixel) !=
                    expected[p])
                    return false;
            return true;
        };
        QVERIFY(std::any_of(screen.begin(), screen.end(), shows));
        DGifCloseFile(gif, &code);

        // Starting with an unwritable path is not refused at once: the failure is returned by
        // Stop, and its message names the folder.
        recording.Start(m_home.filePath("no-such-folder/a.gif"), 1);
        const Result<void> failed = recording.Stop();
        QVERIFY(!failed);
        QVERIFY(QString::fromStdString(failed.Message()).contains("no-such-folder"));
    }

    // With the key strip, every frame is the LCD picture over the strip of the last keys as
    // the presentation draws it, and each key press shows in a frame of its own strip.
    void recordingWithTheKeyStrip() {
        MainWindow& window = OpenDemo();
        QTRY_VERIFY(window.DisplayRefreshRunning());
        // Several frames are kept because of the blinking cursor; the first GIF frame has to match
        // one of them.
        const std::vector<zr480::LcdFrame> before = SettledScreen(window);
        const HistoryView& history = window.Client().History();
        const int zoom = 2;
        // The strip drawn before any press is the first one expected in the GIF.
        std::vector<std::vector<capture::PixelWord>> strips = {*KeyStripPixels(history, zoom)};
        ScreenRecording& recording = window.Recording();
        const QString path = m_home.filePath("keys.gif");
        // The third argument adds the key strip under the LCD picture.
        recording.Start(path, zoom, true);
        // Adds up the counts of all entries, because a second "up" raises a count instead of
        // adding an entry.
        const auto presses = [&] {
            int total = 0;
            for (const auto& entry : HistoryOf(window)) total += entry.second;
            return total;
        };
        for (const char* caption : {"up", "up", "7"}) {
            const int pressed = presses();
            QTest::mouseClick(&window.Client().KeyButtonAt(Key(caption)), Qt::LeftButton);
            QTRY_COMPARE(presses(), pressed + 1);
            strips.push_back(*KeyStripPixels(history, zoom));
        }
        QCOMPARE(HistoryOf(window).size(), size_t(2));  // "up x2" and "7"
        const std::vector<zr480::LcdFrame> after = SettledScreen(window);
        QVERIFY(recording.Stop());

        int code = 0;
        GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &code);
        QVERIFY(gif);
        QCOMPARE(DGifSlurp(gif), GIF_OK);
        const capture::ImageSize lcd = capture::AnimationPictureSize(zoom);
        const capture::ImageSize strip = capture::AnimationStripSize(zoom);
        QCOMPARE(gif->SWidth, lcd.width);
        // Each frame is the LCD picture with the strip stacked under it.
        QCOMPARE(gif->SHeight, lcd.height + strip.height);
        const size_t lcdPixels = size_t(lcd.width) * size_t(lcd.height);
        // Decodes frame i through its own colour map, or the GIF's global one if it has none,
        // packing each pixel as red | green << 8 | blue << 16.
        const auto frame = [&](int i) {
            const SavedImage& image = gif->SavedImages[i];
            const ColorMapObject* map =
                image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
            std::vector<capture::PixelWord> pixels;
            for (int p = 0; p < image.ImageDesc.Width * image.ImageDesc.Height; ++p) {
                const GifColorType colour = map->Colors[image.RasterBits[p]];
                pixels.push_back(capture::PixelWord(colour.Red) |
                                 capture::PixelWord(colour.Green) << 8 |
                                 capture::PixelWord(colour.Blue) << 16);
            }
            return pixels;
        };
        // Compares only the first part of the frame, the LCD picture, against the zoomed picture
        // of each given screen.
        const auto showsOneOf = [&](const std::vector<capture::PixelWord>& pixels,
                                    const std::vector<zr480::LcdFrame>& screens) {
            return std::any_of(
                screens.begin(), screens.end(), [&](const zr480::LcdFrame& lcdFrame) {
                    const std::vector<capture::PixelWord> expected =
                        capture::AnimationPicture(lcdFrame, zoom);
                    return std::equal(expected.begin(), expected.end(), pixels.begin());
                });
        };
        // Strip pixels are passed through AnimationColour, the colours the recording uses, so they
        // compare with the decoded GIF.
        for (std::vector<capture::PixelWord>& keys : strips)
            for (capture::PixelWord& pixel : keys) pixel = capture::AnimationColour(pixel);
        // With an empty history the strip is plain white.
        QVERIFY(std::all_of(strips[0].begin(), strips[0].end(),
                            [](capture::PixelWord p) { return p == capture::kWhitePixel; }));
        QVERIFY(strips[3] != strips[0]);
        // Each strip after each press is in a frame, in order; the first and last frames show
        // the screens before and after the keys.
        size_t found = 0;
        // found moves on only when the next expected strip appears below the LCD part of a frame,
        // so the strips must occur in order. Frames that repeat a strip, or show only a screen
        // change, are passed over.
        for (int i = 0; i < gif->ImageCount && found < strips.size(); ++i) {
            const std::vector<capture::PixelWord> pixels = frame(i);
            if (std::equal(strips[found].begin(), strips[found].end(),
                           pixels.begin() + ptrdiff_t(lcdPixels)))
                ++found;
        }
        // All four strips, the empty one and one after each press, were found.
        QCOMPARE(found, strips.size());
        QVERIFY(showsOneOf(frame(0), before));
        QVERIFY(showsOneOf(frame(gif->ImageCount - 1), after));
        DGifCloseFile(gif, &code);
    }
};

}  // namespace pebblecast

QTEST_MAIN(pebblecast::LessonTest)
#include "LessonTest.moc"

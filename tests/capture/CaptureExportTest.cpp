// Saving captures without a window: the extension table, every format written and read back
// with a decoder of its own, and the Save screen, Save as and Save all flows answered by a
// scripted stand-in for the dialogs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include "capture/CaptureExport.h"
#include "capture/CaptureFileWriter.h"
#include "capture/CaptureStore.h"
#include "capture/GifEncoder.h"
#include "capture/ImageFileTypes.h"
#include "tests/capture/ExportTestSupport.h"

// Set by --without-image-plugins: Qt's image plug-ins are hidden, as on a system without them.
bool g_withoutImagePlugins = false;

namespace pebblecast::capture {
namespace {

// Reads at most length bytes; gives an empty array if the file cannot be opened, so a missing file
// never matches a signature.
QByteArray Head(const QString& path, int length) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(length);
}

TEST(ImageFileTypesTest, ExtensionsChooseFormatsWhateverTheirCase) {
    const struct {
        const char* extension;
        std::optional<ImageFormat> format;
    } cases[] = {
        {"jpg", ImageFormat::Jpeg}, {"JPEG", ImageFormat::Jpeg}, {"gif", ImageFormat::Gif},
        {"Tif", ImageFormat::Tiff}, {"tiff", ImageFormat::Tiff}, {"PNG", ImageFormat::Png},
        {"bmp", std::nullopt},      {"", std::nullopt},          {"jp", std::nullopt},
    };
    // Matching ignores case; "bmp" is not a capture format, and the empty and partial extensions
    // match nothing.
    for (const auto& c : cases) EXPECT_EQ(FormatOfExtension(c.extension), c.format) << c.extension;
    // "jpeg" is accepted as typed, but the extension added to a bare name is ".jpg"; for TIFF it
    // is ".tif".
    EXPECT_EQ(AppendedExtension(ImageFormat::Jpeg), ".jpg");
    EXPECT_EQ(AppendedExtension(ImageFormat::Tiff), ".tif");
    // Across this file's save flows, type entries 1 to 4 pick JPEG, GIF, TIFF and PNG; 0 and 5
    // fall outside the list.
    EXPECT_EQ(FormatOfTypeEntry(2), ImageFormat::Gif);
    EXPECT_EQ(FormatOfTypeEntry(0), std::nullopt);
    EXPECT_EQ(FormatOfTypeEntry(5), std::nullopt);
}

// Each test writes into its own temporary folder, which is removed at the end of the test.
class WrittenFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(WrittenFileTest, EveryFormatReadsBackWithItsSizeAndLosslessOnesExactly) {
    const std::vector<PixelWord> pixels = ColouredCapture();
    const ImageSize size{kCaptureWidth, kCaptureHeight};
    const struct {
        ImageFormat format;
        const char* name;
        const char* qtFormat;  // what Qt's reader must recognise; none for GIF
        bool lossless;
    } cases[] = {
        {ImageFormat::Png, "a.png", "png", true},
        {ImageFormat::Tiff, "a.tif", "tiff", true},
        {ImageFormat::Jpeg, "a.jpg", "jpeg", false},
        {ImageFormat::Gif, "a.gif", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty Message() means the write succeeded.
        ASSERT_EQ(WriteCaptureFile(c.format, Path(c.name), pixels, size).Message(), "");
        // GIF is read back with ReadGif, the decoder of these tests, not with Qt's reader.
        if (c.format == ImageFormat::Gif) {
            const DecodedGif gif = ReadGif(Path(c.name));
            ASSERT_TRUE(gif.ok);
            EXPECT_EQ(gif.size, size);
            EXPECT_EQ(gif.pixels, pixels);
            continue;
        }
        QImageReader reader(Path(c.name));
        // The file must be recognised as the expected format, not merely read as some image.
        EXPECT_EQ(reader.format(), QByteArray(c.qtFormat));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(size.width, size.height));
        // Captures are written without an alpha channel.
        EXPECT_FALSE(image.hasAlphaChannel());
        if (c.lossless) {
            // PNG, TIFF and GIF must give back the exact pixel words; for JPEG only the size and
            // the lack of alpha are checked.
            EXPECT_EQ(PixelsOf(image), pixels);
        }
    }
}

TEST_F(WrittenFileTest, AGifOfManyColoursIsReducedToAPalette) {
    const ImageSize size{64, 64};
    std::vector<PixelWord> pixels;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            pixels.push_back(PixelWord(x * 4 | (y * 4) << 8 | 0x400000));
    ASSERT_EQ(WriteCaptureFile(ImageFormat::Gif, Path("many.gif"), pixels, size).Message(), "");
    const DecodedGif gif = ReadGif(Path("many.gif"));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.size, size);
    // Each pixel keeps roughly its colour: a small error on average, never a wrong colour.
    long totalError = 0;
    int worstError = 0;
    // Compares the low three bytes of each pixel word separately, one colour channel at a time.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int error =
                std::abs(int(gif.pixels[i] >> shift & 0xFF) - int(pixels[i] >> shift & 0xFF));
            totalError += error;
            worstError = std::max(worstError, error);
        }
    // The mean error per channel must stay under 8, and no single channel may be off by more than
    // 40.
    EXPECT_LT(totalError / long(pixels.size() * 3), 8);
    EXPECT_LE(worstError, 40);
}

TEST_F(WrittenFileTest, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    // A plain file named "plain" stands where the folder of "plain/a.png" should be, so the file
    // cannot be created.
    QFile notAFolder(Path("plain"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString path = Path("plain/a.png");
    const QString reason = QString::fromStdString(
        WriteCaptureFile(ImageFormat::Png, path, ColouredCapture(), {kCaptureWidth, kCaptureHeight})
            .Message());
    EXPECT_TRUE(reason.startsWith(QStringLiteral("le fichier ne peut pas être créé")))
        << reason.toStdString();
    // Only "plain" remains: the failed write left neither a partial a.png nor any other file in
    // the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain")});
}

// Runs in the start without Qt's image plug-ins only.
TEST_F(WrittenFileTest, AMissingTiffEncoderIsAClearErrorNotAnEmptyFile) {
    // In the usual run the plug-ins are present, so this test is skipped.
    if (!g_withoutImagePlugins) GTEST_SKIP() << "needs --without-image-plugins";
    // Precondition: Qt really has no TIFF writer in this run.
    ASSERT_FALSE(QImageWriter::supportedImageFormats().contains("tiff"));
    const QString reason =
        QString::fromStdString(WriteCaptureFile(ImageFormat::Tiff, Path("a.tif"), ColouredCapture(),
                                                {kCaptureWidth, kCaptureHeight})
                                   .Message());
    EXPECT_TRUE(reason.contains(QStringLiteral("TIFF"))) << reason.toStdString();
    // The failed TIFF write leaves no empty file behind.
    EXPECT_FALSE(QFile::exists(Path("a.tif")));
    // GIF does not depend on Qt's plug-ins.
    EXPECT_EQ(WriteCaptureFile(ImageFormat::Gif, Path("a.gif"), ColouredCapture(),
                               {kCaptureWidth, kCaptureHeight})
                  .Message(),
              "");
}

TEST(GifEncoderTest, RefusesAnImageThatDoesNotHoldItsSize) {
    // Ten pixel words cannot fill a 3 x 3 image of nine pixels, and a 0 x 0 image is refused as
    // well.
    EXPECT_FALSE(EncodeGif(std::vector<PixelWord>(10), {3, 3}).Message().empty());
    EXPECT_FALSE(EncodeGif({}, {0, 0}).Message().empty());
}

class SaveFlowTest : public testing::Test {
protected:
    // Three captures, with the first selected by Click(0); the save flows act on the selection.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.AddCapture(ColouredCapture(i)));
        store.Click(0);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    const CaptureRecord& Record(int index) const { return store.Record(index); }
    void WriteJunk(const QString& name) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("junk");
    }
    QStringList Files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    CaptureStore store{"Écran"};
    ScriptedPrompts prompts;
    // The starting folder; SaveAs opens its dialog there with a slash appended, as openedIn shows.
    CaptureExport exporter{store, prompts, QStringLiteral("/home/u/Documents")};
};

TEST_F(SaveFlowTest, SaveAsWithoutExtensionTakesTheSelectedTypeAndRenamesTheCaption) {
    // Type entry 2 picks GIF for a name typed without an extension.
    prompts.files.push_back(FileChoice{Path("capture"), 2});
    EXPECT_TRUE(exporter.SaveAs());
    EXPECT_EQ(prompts.openedIn, QStringList{QStringLiteral("/home/u/Documents/")});
    // The dialog offers the capture's caption as the file name.
    EXPECT_EQ(prompts.initialName, QStringLiteral("Écran1"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("capture.gif")});
    EXPECT_TRUE(ReadGif(Path("capture.gif")).ok);
    // After saving, the caption becomes the file's base name, and the path and format are
    // recorded.
    EXPECT_EQ(Record(0).caption, "capture");
    EXPECT_TRUE(Record(0).saved);
    EXPECT_EQ(Record(0).savedPath, Path("capture.gif").toStdString());
    EXPECT_EQ(Record(0).savedFormat, ImageFormat::Gif);
}

TEST_F(SaveFlowTest, SaveAsWritesATypedExtensionInLowerCase) {
    // The typed JPEG extension wins over type entry 4; the file is written with the extension in
    // lower case.
    prompts.files.push_back(FileChoice{Path("capture.JPEG"), 4});  // the typed name wins
    EXPECT_TRUE(exporter.SaveAs());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("capture.jpeg")});
    // A JPEG file begins with the bytes FF D8.
    EXPECT_EQ(Head(Path("capture.jpeg"), 2), QByteArray("\xFF\xD8"));
    EXPECT_EQ(Record(0).savedFormat, ImageFormat::Jpeg);
}

TEST_F(SaveFlowTest, SaveAsWithAnUnknownExtensionSaysSoAndWritesNothing) {
    prompts.files.push_back(FileChoice{Path("capture.bmp"), 1});
    // An extension outside the table fails before any file is written, and the caption stays
    // unchanged.
    EXPECT_FALSE(exporter.SaveAs());
    EXPECT_EQ(prompts.errors,
              QStringList{QStringLiteral(
                  "Impossible d'enregistrer une capture d'écran comme capture.bmp")});
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_FALSE(Record(0).saved);
    EXPECT_EQ(Record(0).caption, "Écran1");
}

TEST_F(SaveFlowTest, SaveAsOverAnExistingFileAsksFirst) {
    WriteJunk(QStringLiteral("photo.png"));
    // Two file choices are queued but only one yes/no answer, "Non", used at the second save.
    prompts.files = {FileChoice{Path("Photo.PNG"), 1}, FileChoice{Path("photo.png"), 1}};
    prompts.yesNo = {false};
    // The typed extension is lowered, so the first file is Photo.png, a new name that raises no
    // question.
    EXPECT_TRUE(exporter.SaveAs());  // only the extension changes case: Photo.png is new
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_TRUE(QFile::exists(Path("Photo.png")));
    // The second save targets the existing photo.png, is asked, and declines; the caption keeps
    // "Photo" from the first save.
    EXPECT_FALSE(exporter.SaveAs());  // "Non": the old file and the record stay
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral(
                                 "Le fichier photo.png existe déjà.\nVoulez-vous le remplacer ?")});
    EXPECT_EQ(Head(Path("photo.png"), 4), QByteArray("junk"));
    EXPECT_EQ(Record(0).caption, "Photo");
    prompts.files = {FileChoice{Path("photo.png"), 1}};
    prompts.yesNo = {true};
    // This time the answer is yes: the junk is replaced by a PNG, and the caption follows the new
    // name.
    EXPECT_TRUE(exporter.SaveAs());
    EXPECT_EQ(Head(Path("photo.png"), 4), QByteArray("\x89PNG"));
    EXPECT_EQ(Record(0).caption, "photo");
}

TEST_F(SaveFlowTest, SaveScreenRewritesASavedCaptureAtTheCurrentZoomWithoutAsking) {
    // Type entry 4 picks PNG for the bare name "zoom".
    prompts.files.push_back(FileChoice{Path("zoom"), 4});
    exporter.SaveScreen();  // never saved: runs Save as
    EXPECT_EQ(QImage(Path("zoom.png")).size(), QSize(220, 76));
    while (store.ZoomLevel() < 8) store.ZoomIn();
    // Selects the first capture again before saving.
    store.Click(0);
    // The capture now has a saved path, so it is rewritten there without a dialog, at 880 x 304,
    // four times the 220 x 76 of the first save.
    exporter.SaveScreen();
    EXPECT_TRUE(prompts.files.empty());
    EXPECT_EQ(prompts.openedIn.size(), 1);  // no second dialog
    EXPECT_EQ(QImage(Path("zoom.png")).size(), QSize(880, 304));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("zoom.png")});
}

TEST_F(SaveFlowTest, SaveScreenWithSeveralSelectedSavesThemAll) {
    // Ctrl-click adds the third capture, so the first and the third are selected.
    store.CtrlClick(2);
    // With several captures selected, a folder is chosen instead of a file name; type entry 3
    // gives .tif files named after the captions.
    prompts.folders.push_back(FolderChoice{dir.path(), 3});
    exporter.SaveScreen();
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("Écran1.tif"), QStringLiteral("Écran3.tif")}));
    EXPECT_TRUE(Record(2).saved);
    // The second capture was not selected, so it stays unsaved.
    EXPECT_FALSE(Record(1).saved);
}

TEST_F(SaveFlowTest, SaveAllReplaceAllOverwritesWithoutASecondQuestion) {
    WriteJunk(QStringLiteral("Écran1.png"));
    WriteJunk(QStringLiteral("Écran2.png"));
    prompts.folders.push_back(FolderChoice{dir.path(), 4});
    // Only one answer is queued: ReplaceAll at the first clash means Écran2.png is replaced
    // without being asked, which is why asked holds only Écran1.
    prompts.replace = {ReplaceAnswer::ReplaceAll};
    EXPECT_EQ(exporter.SaveAll(SaveScope::AllCaptures), SaveAllResult::Completed);
    EXPECT_EQ(prompts.asked,
              QStringList{QStringLiteral(
                  "Le fichier Écran1.png existe déjà.\nVoulez-vous le remplacer ?")});
    for (const char* name : {"Écran1.png", "Écran2.png", "Écran3.png"})
        EXPECT_EQ(QImage(Path(name)).size(), QSize(220, 76)) << name;
    EXPECT_TRUE(Record(1).saved);
    // Save all names files after the captions, so the caption stays unchanged.
    EXPECT_EQ(Record(1).caption, "Écran2");
}

TEST_F(SaveFlowTest, SaveAllIgnoreSkipsOneAndCancelStopsKeepingWhatWasWritten) {
    WriteJunk(QStringLiteral("Écran2.jpg"));
    prompts.folders.push_back(FolderChoice{dir.path(), 1});
    // Type entry 1 is JPEG, so only Écran2.jpg clashes; Skip leaves that file and its record
    // alone, and the rest are still saved.
    prompts.replace = {ReplaceAnswer::Skip};
    EXPECT_EQ(exporter.SaveAll(SaveScope::AllCaptures), SaveAllResult::Completed);
    EXPECT_EQ(Head(Path("Écran2.jpg"), 4), QByteArray("junk"));
    EXPECT_FALSE(Record(1).saved);
    EXPECT_TRUE(Record(2).saved);

    QTemporaryDir second;
    QFile::copy(Path("Écran2.jpg"), second.filePath(QStringLiteral("Écran2.png")));
    prompts.folders.push_back(FolderChoice{second.path(), 4});
    // In the second folder, Écran2.png clashes; Cancel stops there, keeping Écran1.png already
    // written and its new savedPath, while Écran3.png is never written.
    prompts.replace = {ReplaceAnswer::Cancel};
    EXPECT_EQ(exporter.SaveAll(SaveScope::AllCaptures), SaveAllResult::Cancelled);
    EXPECT_TRUE(QFile::exists(second.filePath(QStringLiteral("Écran1.png"))));
    EXPECT_FALSE(QFile::exists(second.filePath(QStringLiteral("Écran3.png"))));
    EXPECT_EQ(Record(0).savedPath, second.filePath(QStringLiteral("Écran1.png")).toStdString());
}

TEST_F(SaveFlowTest, SaveAllCancelledInTheChooserWritesNothing) {
    // No folder choice is queued, so the chooser counts as cancelled and the result is Cancelled.
    EXPECT_EQ(exporter.SaveAll(SaveScope::AllCaptures), SaveAllResult::Cancelled);
    EXPECT_TRUE(Files().isEmpty());
}

// A folder that cannot take the file: read-only (where permissions hold, not for root), or a
// plain file standing where the folder should be.
std::vector<QString> UnwritableFolders(const QTemporaryDir& dir) {
    std::vector<QString> folders;
    const QString readOnly = dir.filePath(QStringLiteral("readonly"));
    QDir().mkdir(readOnly);
    // Read and execute for the owner only, with no write permission.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(readOnly + QStringLiteral("/probe"));
    // If a probe file can still be written, permissions do not hold, so the read-only folder is
    // left out; otherwise it is used.
    if (probe.open(QIODevice::WriteOnly))
        probe.remove();
    else
        folders.push_back(readOnly);
    QFile plain(dir.filePath(QStringLiteral("plain")));
    // Opening for writing creates the plain file, so any path below it cannot be created; this
    // case is always included.
    plain.open(QIODevice::WriteOnly);
    folders.push_back(plain.fileName());
    return folders;
}

TEST_F(SaveFlowTest, AFailedWriteIsReportedAndTheCaptureStaysUnsaved) {
    QTemporaryDir places;
    // For each folder: Save as of one capture first, then Save all of the three.
    for (const QString& folder : UnwritableFolders(places)) {
        SCOPED_TRACE(folder.toStdString());
        prompts.errors.clear();
        prompts.files.push_back(FileChoice{folder + QStringLiteral("/capture.png"), 4});
        EXPECT_FALSE(exporter.SaveAs());
        // Exactly one error, naming the full path that could not be written.
        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(prompts.errors[0].contains(folder + QStringLiteral("/capture.png")))
            << prompts.errors[0].toStdString();
        EXPECT_FALSE(Record(0).saved);
        EXPECT_EQ(Record(0).caption, "Écran1");

        prompts.errors.clear();
        prompts.folders.push_back(FolderChoice{folder, 4});
        // Every write fails, so the result is Failed, reported in a single message that lists all
        // three paths.
        EXPECT_EQ(exporter.SaveAll(SaveScope::AllCaptures), SaveAllResult::Failed);
        ASSERT_EQ(prompts.errors.size(), 1);  // one message listing every file
        for (const char* name : {"Écran1.png", "Écran2.png", "Écran3.png"})
            EXPECT_TRUE(prompts.errors[0].contains(folder + '/' + QString::fromUtf8(name))) << name;
        EXPECT_FALSE(Record(1).saved);
    }
}

}  // namespace
}  // namespace pebblecast::capture

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags from argv, so the option is looked for as
    // the first remaining argument.
    g_withoutImagePlugins = argc > 1 && QByteArray(argv[1]) == "--without-image-plugins";
    // Empty library paths hide Qt's plug-in folders, so no image plug-in is loaded; they are
    // cleared both before and after the application is created.
    if (g_withoutImagePlugins) QCoreApplication::setLibraryPaths({});
    QCoreApplication app(argc, argv);
    if (g_withoutImagePlugins) QCoreApplication::setLibraryPaths({});
    return RUN_ALL_TESTS();
}

// The image set export without a clipboard: the packed DIB, the RTF pictures, the file URL,
// the dropped-file list, the temporary PNG files and the formats offered per source and mode.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capture/ClipboardDocuments.h"
#include "capture/DropFileList.h"
#include "capture/ExportFolder.h"
#include "capture/ImageRow.h"
#include "capture/ImageSetExport.h"
#include "capture/PackedDib.h"

namespace pebblecast::capture {
namespace {

namespace fs = std::filesystem;
using enum ExportFormat;

// Reads four bytes at `at` as a little-endian value: the loop starts from the highest byte, so
// bytes 01 02 03 04 give 0x04030201. The caller must keep at+3 inside bytes.
uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + size_t(i)]);
    return value;
}

// The whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three 3-byte pixels make 9 bytes, padded to 12 per row, so the DIB is the 40-byte header plus 2
// × 12.
TEST(PackedDib, HeaderAndPaddedBottomUpRowsForAnOddWidth) {
    // 3 x 2: red, green, blue on top; white, black, grey below.
    const std::vector<PixelWord> pixels = {0x0000FF, 0x00FF00, 0xFF0000,
                                           0xFFFFFF, 0x000000, 0x808080};
    const std::string dib = *ToPackedDib(pixels, {3, 2});
    ASSERT_EQ(dib.size(), 40u + 2 * 12);
    EXPECT_EQ(Le32(dib, 0), 40u);              // header size
    EXPECT_EQ(Le32(dib, 4), 3u);               // width
    EXPECT_EQ(Le32(dib, 8), 2u);               // height, positive: bottom-up
    // The plane count sits in the low 16 bits and the bit depth in the high 16, read here as one
    // 32-bit field at offset 12.
    EXPECT_EQ(Le32(dib, 12), 1u | 24u << 16);  // 1 plane, 24 bits
    EXPECT_EQ(Le32(dib, 16), 0u);              // no compression
    // 24 = two padded rows of 12 bytes.
    EXPECT_EQ(Le32(dib, 20), 24u);             // image size
    // The remaining header fields, at offsets 24 to 36, must all be zero.
    for (size_t at = 24; at < 40; at += 4) EXPECT_EQ(Le32(dib, at), 0u) << at;
    // Rows are stored bottom-up, so the white, black, grey row comes first; each row ends in 3
    // zero padding bytes.
    const std::string bottomRow("\xFF\xFF\xFF\0\0\0\x80\x80\x80\0\0\0", 12);
    // Pixel word 0x0000FF, with red in the low byte, becomes bytes 00 00 FF in the DIB's blue,
    // green, red order.
    const std::string topRow("\0\0\xFF\0\xFF\0\xFF\0\0\0\0\0", 12);  // blue, green, red order
    EXPECT_EQ(dib.substr(40, 12), bottomRow);
    EXPECT_EQ(dib.substr(52, 12), topRow);

    // The 14-byte file header: "BM", the total file size, a zero field and the pixel data offset
    // 54 = 14 + 40.
    const std::string bmp = BmpFile(dib);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 6), 0u);
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(bmp.substr(14), dib);
}

// The pixel count must equal width × height: 6 pixels for 4 × 2 = 8 is refused, as is a zero size,
// and 100000 × 100000 with no pixels at all.
TEST(PackedDib, NothingForPixelsThatDoNotFitTheSize) {
    const std::vector<PixelWord> pixels(6);
    EXPECT_FALSE(ToPackedDib(pixels, {4, 2}));
    EXPECT_FALSE(ToPackedDib(pixels, {0, 0}));
    EXPECT_FALSE(ToPackedDib({}, {100000, 100000}));
}

// Hex is lowercase and a CRLF follows the opening and each full line of 64 bytes, so 65 bytes give
// one 128-digit line, then one byte; exactly 64 bytes still get the line break before the brace,
// and empty input leaves only the opening and the brace.
TEST(RtfPngPicture, LineEndAfterEvery64Bytes) {
    const std::string sixtyFive(65, '\x5a');
    const std::string picture = RtfPngPicture(sixtyFive);
    std::string expected = "{\\pict\\pngblip\r\n";
    for (int i = 0; i < 64; ++i) expected += "5a";
    expected += "\r\n5a}";
    EXPECT_EQ(picture, expected);  // two hex lines

    EXPECT_EQ(RtfPngPicture(std::string("\x0f\xab\x00", 3)), "{\\pict\\pngblip\r\n0fab00}");
    EXPECT_EQ(RtfPngPicture(""), "{\\pict\\pngblip\r\n}");
    std::string full = "{\\pict\\pngblip\r\n";
    for (int i = 0; i < 64; ++i) full += "ff";
    EXPECT_EQ(RtfPngPicture(std::string(64, '\xff')), full + "\r\n}");
}

// Each byte of a space, a UTF-8 letter, a quote or an angle bracket becomes %XX in uppercase hex;
// slashes stay as they are.
TEST(FileUrl, EncodesWhatCannotStandInAUrlOrAnAttribute) {
    EXPECT_EQ(FileUrl("/tmp/Pebblecast/tmp42.png"), "file:///tmp/Pebblecast/tmp42.png");
    EXPECT_EQ(FileUrl("/home/prof é/a \"b\"<c>.png"),
              "file:///home/prof%20%C3%A9/a%20%22b%22%3Cc%3E.png");
    EXPECT_EQ(HtmlImage("file:///t.png"),
              "<img src=\"file:///t.png\" alt=\"Border\" align=\"bottom\"/>");
}

// The block is a 20-byte header of five 32-bit fields, offset 0 holding 20, where the paths start,
// then each path in little-endian UTF-16 with its own zero unit, and one more zero unit ending the
// list.
TEST(DropFileList, HeaderPathsInUtf16AndTheFinalZero) {
    const std::vector<std::string> paths = {"/t/a.png", "/t/\xC3\xA9\xF0\x9F\x98\x80\xFF"};
    const std::string block = DropFileListBlock(paths);
    EXPECT_EQ(Le32(block, 0), 20u);
    EXPECT_EQ(Le32(block, 4), 0u);
    EXPECT_EQ(Le32(block, 8), 0u);
    EXPECT_EQ(Le32(block, 12), 0u);
    EXPECT_EQ(Le32(block, 16), 1u);
    // é is one unit, the emoji a surrogate pair, the stray byte one replacement character.
    const std::string second("/\0t\0/\0\xE9\0\x3D\xD8\x00\xDE\xFD\xFF\0\0", 16);
    EXPECT_EQ(block.substr(20),
              std::string("/\0t\0/\0a\0.\0p\0n\0g\0\0\0", 18) + second + std::string("\0\0", 2));
    // No paths: the 20-byte header plus the 2-byte final zero.
    EXPECT_EQ(DropFileListBlock({}).size(), 22u);
}

// Each test gets a fresh mkdtemp root with the prepared private export folder inside it; TearDown
// removes the whole tree, links included.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string base = (fs::temp_directory_path() / "pebblecast-export-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in base's own buffer, so base holds the created name
        // afterwards.
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        m_root = base;
        m_folder = ExportFolderPath(m_root);
        ASSERT_EQ(PreparePrivateFolder(m_folder), FolderProblem::None);
    }
    void TearDown() override { fs::remove_all(m_root); }

    ExportRequest Request(ExportSource source, ExportMode mode) const {
        // A stand-in encoder: the "PNG" of an image is its size, so each image's file differs.
        return {source, mode, m_folder, 7, [](const ExportImage& image) {
                    return "png" + std::to_string(image.size.width) + "x" +
                           std::to_string(image.size.height);
                }};
    }

    // `count` images of different widths, each with a matching pixel buffer.
    std::vector<ExportImage> Images(int count) {
        // Reassigning m_pixels on each call replaces the previous buffers, so the images from one
        // call are used before the next call.
        m_pixels.assign(size_t(count), {});
        std::vector<ExportImage> images;
        for (int i = 0; i < count; ++i) {
            // Image i is (5 + i) × 2, all white, so each image has its own width and its own
            // encoded bytes.
            m_pixels[size_t(i)].assign(size_t(5 + i) * 2, 0x00FFFFFF);
            images.push_back({m_pixels[size_t(i)], {5 + i, 2}});
        }
        return images;
    }

    // The offered formats in offer order, so tests can compare both the set and its order.
    static std::vector<ExportFormat> Formats(const ImageSetExport& exported) {
        std::vector<ExportFormat> formats;
        for (const ExportItem& item : exported.items) formats.push_back(item.format);
        return formats;
    }

    fs::path m_root;
    fs::path m_folder;
    std::vector<std::vector<PixelWord>> m_pixels;
};

// The expected formats, in order, for each source, mode and image count; an empty set of images
// offers nothing in either mode.
TEST_F(ExportTest, FormatsPerSourceAndModeInOrder) {
    const struct {
        ExportSource source;
        ExportMode mode;
        int images;
        std::vector<ExportFormat> formats;
    } cases[] = {
        {ExportSource::CaptureWindow, ExportMode::Copy, 1, {PackedDib, HtmlFormat}},
        {ExportSource::CaptureWindow, ExportMode::Copy, 3, {RichText, HtmlFormat, PackedDib, Png}},
        {ExportSource::CaptureWindow, ExportMode::Drag, 1, {FileList, PackedDib, HtmlFormat}},
        {ExportSource::CaptureWindow, ExportMode::Drag, 2, {FileList, HtmlFormat}},
        {ExportSource::LcdScreen, ExportMode::Drag, 1, {FileList, PackedDib, Png, HtmlFormat}},
        {ExportSource::History, ExportMode::Copy, 1, {RichText, HtmlFormat, PackedDib, Png}},
        {ExportSource::History, ExportMode::Copy, 2, {RichText, HtmlFormat, PackedDib, Png}},
        {ExportSource::History, ExportMode::Drag, 2, {FileList, HtmlFormat}},
        {ExportSource::CaptureWindow, ExportMode::Copy, 0, {}},
        {ExportSource::History, ExportMode::Drag, 0, {}},
    };
    // The streamed source, mode and count name the failing case, since the table rows are not
    // labelled.
    for (const auto& c : cases) {
        const std::vector<ExportImage> images = Images(c.images);
        EXPECT_EQ(Formats(BuildImageSetExport(images, Request(c.source, c.mode))), c.formats)
            << int(c.source) << " " << int(c.mode) << " " << c.images;
    }
}

TEST_F(ExportTest, CopyingOneCaptureOffersItsDibAndHtmlPointingAtTheTmpFile) {
    const std::vector<ExportImage> images = Images(1);
    const ImageSetExport exported =
        BuildImageSetExport(images, Request(ExportSource::CaptureWindow, ExportMode::Copy));
    // Find returns the item offered in that format; the DIB matches one built directly from the
    // same pixels.
    EXPECT_EQ(exported.Find(PackedDib)->bytes, *ToPackedDib(images[0].pixels, images[0].size));
    const fs::path tmp = m_folder / "tmp7.png";
    // The HTML points at tmp7.png through a file URL; the HtmlFormat item carries that HTML
    // wrapped by HtmlClipboardDocument.
    EXPECT_EQ(exported.html, "<html>" + HtmlImage(FileUrl(tmp.string())) + "</html>");
    EXPECT_EQ(exported.Find(HtmlFormat)->bytes, HtmlClipboardDocument(exported.html));
    EXPECT_EQ(ReadFile(tmp), "png5x2");
    EXPECT_TRUE(exported.dropFiles.empty());
    // Copying writes only tmp files; drop files belong to dragging.
    EXPECT_FALSE(fs::exists(m_folder / "drop7.png"));
}

TEST_F(ExportTest, CopyingThreeCapturesEmbedsThreePictures) {
    const std::vector<ExportImage> images = Images(3);
    const ImageSetExport exported =
        BuildImageSetExport(images, Request(ExportSource::CaptureWindow, ExportMode::Copy));
    // One RTF picture per image, in image order, each holding that image's encoder bytes.
    EXPECT_EQ(exported.Find(RichText)->bytes, "{\\rtf1" + RtfPngPicture("png5x2") +
                                                  RtfPngPicture("png6x2") +
                                                  RtfPngPicture("png7x2") + "}");
    ASSERT_EQ(exported.tmpFiles.size(), 3u);
    // Each of the three tmp files, numbered 7, 17 and 27, is linked from the HTML.
    for (const char* name : {"tmp7.png", "tmp17.png", "tmp27.png"})
        EXPECT_NE(exported.html.find(FileUrl((m_folder / name).string())), std::string::npos);
}

TEST_F(ExportTest, CopyingSeveralPicturesAlsoOffersThemInARow) {
    const std::vector<ExportImage> images = Images(3);
    for (const ExportSource source : {ExportSource::CaptureWindow, ExportSource::History}) {
        const ImageSetExport exported =
            BuildImageSetExport(images, Request(source, ExportMode::Copy));
        const std::optional<ImageRow> row = ImagesInRow(images, kRowGap);
        ASSERT_TRUE(row);
        // The row is 5 + 6 + 7 pixels wide plus one kRowGap between each pair of images, and as
        // tall as the tallest image.
        EXPECT_EQ(row->size, (ImageSize{5 + 6 + 7 + 2 * kRowGap, 2}));
        // The Png item is the encoder's output for the row, so its name carries the row's width.
        EXPECT_EQ(exported.Find(Png)->bytes, "png" + std::to_string(row->size.width) + "x2");
        EXPECT_EQ(exported.Find(PackedDib)->bytes, *ToPackedDib(row->pixels, row->size));
    }
    // A row too wide to be taken is not offered; the documents still are.
    std::vector<PixelWord> wide(size_t(kMaxRowWidth) * 2);
    const ExportImage tooWide[] = {images[0], {wide, {kMaxRowWidth, 2}}};
    EXPECT_EQ(
        Formats(BuildImageSetExport(tooWide, Request(ExportSource::History, ExportMode::Copy))),
        (std::vector{RichText, HtmlFormat}));
}

// Images are placed left to right with gap columns between them and aligned at the top; gaps and
// the space below shorter images are white. Widths 2 + 1 + 1 + 1 + 2 give 7 and the tallest image
// gives height 3.
TEST(ImageRow, SideBySideTopAlignedWithWhiteGapsAndFill) {
    constexpr PixelWord A = 0x0000AA, B = 0x00BB00, W = kWhitePixel;
    const std::vector<PixelWord> a = {A, A, A, A};  // 2 x 2
    const std::vector<PixelWord> b = {B, B, B};     // 1 x 3
    const ExportImage images[] = {{a, {2, 2}}, {b, {1, 3}}, {a, {2, 2}}};
    const std::optional<ImageRow> row = ImagesInRow(images, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->size, (ImageSize{7, 3}));
    EXPECT_EQ(row->pixels, (std::vector<PixelWord>{A, A, W, B, W, A, A,  //
                                                   A, A, W, B, W, A, A,  //
                                                   W, W, W, B, W, W, W}));
    // A single image gives a row equal to its own pixels, with no gap.
    EXPECT_EQ(ImagesInRow(std::span(images, 1), 1)->pixels, a);

    EXPECT_FALSE(ImagesInRow({}, 1));
    // b holds 3 pixels but claims 2 × 2 = 4, so the row is refused.
    const ExportImage broken[] = {{a, {2, 2}}, {b, {2, 2}}};  // too few pixels
    EXPECT_FALSE(ImagesInRow(broken, 1));
    // A tall image beside a wide one: 17 x 4M pixels, more than a row may hold.
    const std::vector<PixelWord> many(size_t(1) << 22);
    // The buffer has 2^22 pixels, which is exactly 1 × 2^22 and 16 × 2^18, so each image is whole
    // on its own; side by side they make 17 × 2^22 pixels.
    const ExportImage tooMuch[] = {{many, {1, 1 << 22}}, {many, {1 << 4, 1 << 18}}};
    EXPECT_FALSE(ImagesInRow(tooMuch, 0));
}

// Dragging writes a drop file beside each tmp file, with the same number and contents.
TEST_F(ExportTest, DraggingTwoCapturesWritesDropFilesTenApartAndListsThem) {
    const std::vector<ExportImage> images = Images(2);
    const ImageSetExport exported =
        BuildImageSetExport(images, Request(ExportSource::CaptureWindow, ExportMode::Drag));
    const std::vector<std::string> drops = {(m_folder / "drop7.png").string(),
                                            (m_folder / "drop17.png").string()};
    EXPECT_EQ(exported.dropFiles, drops);
    EXPECT_EQ(ReadFile(drops[0]), "png5x2");
    EXPECT_EQ(ReadFile(drops[1]), "png6x2");
    EXPECT_EQ(ReadFile(m_folder / "tmp7.png"), "png5x2");
    EXPECT_EQ(ReadFile(m_folder / "tmp17.png"), "png6x2");
    const std::string& block = exported.Find(FileList)->bytes;
    // 22 bytes of header and final zero, plus 2 bytes per path character and per terminator, as
    // long as each path byte becomes one UTF-16 unit.
    EXPECT_EQ(block.size(), 22 + 2 * (drops[0].size() + drops[1].size() + 2));
    EXPECT_EQ(block, DropFileListBlock(drops));
}

TEST_F(ExportTest, TheLcdDragOffersItsPngBytes) {
    const std::vector<ExportImage> images = Images(1);
    const ImageSetExport exported =
        BuildImageSetExport(images, Request(ExportSource::LcdScreen, ExportMode::Drag));
    // The LCD drag offers the encoder's bytes directly as Png.
    EXPECT_EQ(exported.Find(Png)->bytes, "png5x2");
    // Without a DIB the LCD offers neither it nor its file list.
    const std::vector<PixelWord> tooFew(3);
    // 3 pixels for a 5 × 2 size makes the DIB fail, and with it the file list.
    const ExportImage bad[] = {{tooFew, {5, 2}}};
    EXPECT_EQ(Formats(BuildImageSetExport(bad, Request(ExportSource::LcdScreen, ExportMode::Drag))),
              (std::vector{Png, HtmlFormat}));
}

TEST_F(ExportTest, AnImageThatCannotBeEncodedIsLeftOutButUsesItsNumber) {
    const std::vector<ExportImage> images = Images(3);
    ExportRequest request = Request(ExportSource::History, ExportMode::Drag);
    // An empty string marks a failed encoding, here for the width-6 image only.
    request.encodePng = [](const ExportImage& image) {
        return image.size.width == 6 ? std::string() : "png" + std::to_string(image.size.width);
    };
    const ImageSetExport exported = BuildImageSetExport(images, request);
    // The failed image is skipped but keeps its number: the others stay drop7 and drop27, not
    // drop17.
    EXPECT_EQ(exported.dropFiles, (std::vector<std::string>{(m_folder / "drop7.png").string(),
                                                            (m_folder / "drop27.png").string()}));
    // Nothing is written for the image that failed.
    EXPECT_FALSE(fs::exists(m_folder / "tmp17.png"));
}

TEST_F(ExportTest, FilesThatCannotBeWrittenAreNotOffered) {
    const std::vector<ExportImage> images = Images(1);
    ExportRequest request = Request(ExportSource::CaptureWindow, ExportMode::Drag);
    // A folder that does not exist makes every write fail.
    request.folder = m_root / "missing";
    const ImageSetExport exported = BuildImageSetExport(images, request);
    // Without written files there is no file list, and the HTML has no image to point to.
    EXPECT_EQ(Formats(exported), (std::vector{PackedDib, HtmlFormat}));
    EXPECT_EQ(exported.html, "<html></html>");
}

// A link planted at the target name is replaced by a regular file; the file it pointed to must
// keep its contents.
TEST_F(ExportTest, WritingReplacesALinkInsteadOfFollowingIt) {
    const fs::path victim = m_root / "victim";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, m_folder / "tmp7.png");
    ASSERT_TRUE(WriteExportFile(m_folder, "tmp7.png", "new"));
    EXPECT_EQ(ReadFile(victim), "keep");
    EXPECT_FALSE(fs::is_symlink(m_folder / "tmp7.png"));
    EXPECT_EQ(ReadFile(m_folder / "tmp7.png"), "new");
}

TEST_F(ExportTest, TheFolderIsPrivateAndFilesOlderThanADayGoAtStartUp) {
    struct stat info {};
    ASSERT_EQ(::stat(m_folder.c_str(), &info), 0);
    // The export folder is readable, writable and searchable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const auto now = fs::file_time_type::clock::now();
    for (const char* name : {"old.png", "fresh.png"}) std::ofstream(m_folder / name) << name;
    fs::create_directory(m_folder / "sub");
    // One minute past the lifetime is stale and one minute short of it is not, pinning the cutoff
    // between the two.
    fs::last_write_time(m_folder / "old.png", now - kExportFileLifetime - std::chrono::minutes(1));
    // A directory far older than the lifetime is still kept: only files are removed.
    fs::last_write_time(m_folder / "sub", now - kExportFileLifetime * 3);
    fs::last_write_time(m_folder / "fresh.png",
                        now - kExportFileLifetime + std::chrono::minutes(1));
    // The return value counts the removed files.
    EXPECT_EQ(RemoveStaleExportFiles(m_folder, now), 1);
    EXPECT_FALSE(fs::exists(m_folder / "old.png"));
    EXPECT_TRUE(fs::exists(m_folder / "fresh.png"));
    EXPECT_TRUE(fs::exists(m_folder / "sub"));
    // A missing folder removes nothing and returns 0.
    EXPECT_EQ(RemoveStaleExportFiles(m_root / "missing", now), 0);
}

// What another local user can plant under the shared folder's name: each is refused, and
// the export goes to the runtime folder, or else to a private folder of a unique name.
TEST_F(ExportTest, APlantedSharedFolderIsRefusedForAPrivateOne) {
    // Every case checks at the end that this folder is still empty.
    const fs::path victim = m_root / "documents";
    fs::create_directory(victim);
    struct Case {
        const char* what;
        void (*plant)(const fs::path& shared, const fs::path& victim);
        FolderProblem problem;
        // Giving the folder to another user id needs chown, so that case runs only as root.
        bool needsRoot;  // giving a folder to another user
    };
    const Case cases[] = {
        {"link to the user's documents",
         [](const fs::path& shared, const fs::path& victim) {
             fs::create_directory_symlink(victim, shared);
         },
         FolderProblem::Link, false},
        {"folder anyone can write to",
         [](const fs::path& shared, const fs::path&) {
             fs::create_directory(shared);
             fs::permissions(shared, fs::perms::all);
         },
         FolderProblem::WrongMode, false},
        {"file", [](const fs::path& shared, const fs::path&) { std::ofstream(shared) << "x"; },
         FolderProblem::NotAFolder, false},
        {"another user's folder",
         [](const fs::path& shared, const fs::path&) {
             fs::create_directory(shared);
             fs::permissions(shared, fs::perms::owner_all, fs::perm_options::replace);
             ASSERT_EQ(::chown(shared.c_str(), 4242, 4242), 0);
         },
         FolderProblem::ForeignOwner, true},
    };
    for (const Case& c : cases) {
        // Without root the foreign-owner case is skipped.
        if (c.needsRoot && ::geteuid() != 0) continue;
        const fs::path temporary = m_root / "tmp", runtime = m_root / "run";
        fs::create_directories(temporary);
        c.plant(ExportFolderPath(temporary), victim);

        fs::path unique;
        // With no runtime folder the choice falls back to a private folder with a unique name
        // under temporary, stored in unique; sharedProblem tells why the shared folder was
        // refused.
        const ExportFolderChoice first = ChooseExportFolder(temporary, {}, unique);
        EXPECT_EQ(first.sharedProblem, c.problem) << c.what;
        // The chosen folder is the one stored in unique.
        EXPECT_EQ(first.folder, unique) << c.what;
        EXPECT_EQ(first.folder.parent_path(), temporary) << c.what;
        EXPECT_EQ(CheckPrivateFolder(first.folder), FolderProblem::None) << c.what;
        // The next export uses the same folder: the first one's files are still offered.
        EXPECT_EQ(ChooseExportFolder(temporary, {}, unique).folder, first.folder) << c.what;

        fs::create_directory(runtime);
        // Given a runtime folder, its export folder is used instead of the unique fallback.
        const ExportFolderChoice inRuntime = ChooseExportFolder(temporary, runtime, unique);
        EXPECT_EQ(inRuntime.folder, ExportFolderPath(runtime)) << c.what;
        EXPECT_EQ(CheckPrivateFolder(inRuntime.folder), FolderProblem::None) << c.what;

        ExportRequest request = Request(ExportSource::CaptureWindow, ExportMode::Drag);
        request.folder = inRuntime.folder;
        // A drag writes into the runtime folder; the victim staying empty shows nothing went
        // through the planted path.
        EXPECT_EQ(BuildImageSetExport(Images(1), request).dropFiles.size(), 1u) << c.what;
        EXPECT_TRUE(fs::is_empty(victim)) << c.what;
        // Both folders are removed so that the next case plants into a fresh one.
        fs::remove_all(temporary);
        fs::remove_all(runtime);
    }
}

TEST_F(ExportTest, TheSharedFolderIsUsedWhenPrivate) {
    fs::path unique;
    const ExportFolderChoice choice = ChooseExportFolder(m_root, m_root / "run", unique);
    EXPECT_EQ(choice.folder, m_folder);
    EXPECT_EQ(choice.sharedProblem, FolderProblem::None);
    // When the shared folder is used, no unique folder is created.
    EXPECT_TRUE(unique.empty());
    EXPECT_FALSE(WriteExportFile({}, "tmp1.png", "x"));  // no folder: not the current one
}

}  // namespace
}  // namespace pebblecast::capture

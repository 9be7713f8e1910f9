// The plug-in as the program uses it: loaded with dlopen into a process that has no Qt
// application object of its own, rendering the artwork files of the data folder.

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <iterator>

#include "resources/keypad/KeypadLayout.h"
#include "tests/plugin/KeyglyphLibrary.h"

namespace pebblecast::keyglyph_test {
namespace {

using keypad_layout::kFaceHeight;
using keypad_layout::kFaceWidth;
using keypad_layout::kKeys;

// A key index past the last key, which renders the plain face.
constexpr int kNoKey = 255;

// Reads the whole file; a missing file yields an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeyglyphExports : public testing::Test {
protected:
    // A failed ASSERT in SetUp skips the test body, so no test calls through a null entry point.
    void SetUp() override {
        ASSERT_NE(lib.handle, nullptr) << dlerror();
        ASSERT_TRUE(lib.init && lib.setKey && lib.directionKey && lib.showDialog);
    }

    // Copies the artwork in and reads it, as the program does at start-up.
    void initWithArtwork() {
        // The artwork must be in place before init reads it.
        folder.copyArtwork();
        lib.init();
    }

    QImage renderFace(int key, int width = kFaceWidth, int height = kFaceHeight) {
        // Removing the old output first means a render that writes nothing loads as a null image
        // instead of the previous picture.
        fs::remove(folder.path("temp/svg-btn.png"));
        lib.setKey(key, width, height);
        return QImage(QString::fromStdString(folder.path("temp/svg-btn.png").string()));
    }

    QImage renderDirection(int direction) {
        // Unlike renderFace, this keeps the old file, so a render that writes nothing returns the
        // previous image.
        lib.directionKey(direction, kFaceWidth, kFaceHeight);
        return QImage(QString::fromStdString(folder.path("temp/svg-dir.png").string()));
    }

    // The same library object for every test.
    KeyglyphLibrary& lib = KeyglyphLibrary::get();
    DataFolder folder;
};

TEST_F(KeyglyphExports, PlainFaceIsACalculatorWithoutRed) {
    initWithArtwork();
    const QImage face = renderFace(kNoKey);
    ASSERT_EQ(face.size(), QSize(kFaceWidth, kFaceHeight));
    EXPECT_EQ(countRedPixels(face, face.rect()).inside, 0);
    // The LCD glass is light, the case around it is dark.
    EXPECT_GT(qGray(face.pixel(keypad_layout::kDisplay.center())), 150);
    EXPECT_LT(qGray(face.pixel(10, 300)), 100);
}

TEST_F(KeyglyphExports, FaceIsStretchedToAnySize) {
    initWithArtwork();
    EXPECT_EQ(renderFace(kNoKey, 2 * kFaceWidth, 2 * kFaceHeight).size(),
              QSize(2 * kFaceWidth, 2 * kFaceHeight));
    EXPECT_EQ(renderFace(kNoKey, 100, 500).size(), QSize(100, 500));
}

class KeyglyphHighlight : public KeyglyphExports, public testing::WithParamInterface<int> {};

// The artwork's names and colour patterns are right exactly when the red lands on the key.
TEST_P(KeyglyphHighlight, OnlyTheKeyTurnsRed) {
    initWithArtwork();
    const int key = GetParam();
    const QRect keyRect = kKeys[static_cast<std::size_t>(key)];
    for (const int scale : {1, 2}) {
        const QImage face = renderFace(key, scale * kFaceWidth, scale * kFaceHeight);
        ASSERT_FALSE(face.isNull());
        // Scales the key's rectangle with the face: a key at (10, 20) of 30 by 30 becomes (20, 40)
        // of 60 by 60 at scale 2.
        const QRect area(keyRect.topLeft() * scale, keyRect.size() * scale);
        const RedPixels red = countRedPixels(face, area);
        // More than an eighth of the key must turn red, e.g. more than 450 pixels in that 60 by 60
        // area.
        EXPECT_GT(red.inside, area.width() * area.height() / 8) << "scale " << scale;
        EXPECT_EQ(red.outside, 0) << "scale " << scale << ", first at " << red.outsideExample.x()
                                  << "," << red.outsideExample.y();
    }
}

// Range excludes its end, so this covers keys 0 to 46; index 47 is treated as having no key
// further down.
INSTANTIATE_TEST_SUITE_P(EveryKey, KeyglyphHighlight, testing::Range(0, 47));

TEST_F(KeyglyphExports, EachRenderStartsFromThePlainFace) {
    initWithArtwork();
    // Key 27 is rendered first so that any red it left behind would show outside key 46.
    renderFace(27);
    const QImage face = renderFace(46);
    const RedPixels red = countRedPixels(face, kKeys[46]);
    EXPECT_GT(red.inside, 0);
    EXPECT_EQ(red.outside, 0);
}

TEST_F(KeyglyphExports, IndexesWithoutAKeyRenderThePlainFace) {
    initWithArtwork();
    const QImage plain = renderFace(kNoKey);
    // Each index must give an image equal to the plain face, pixel for pixel.
    for (const int key : {47, 100, 254, 256, -1}) EXPECT_EQ(renderFace(key), plain) << key;
}

// The program lays the red pixels of a direction render over the plain face, in rows 100 to
// half the height and columns 50 to the width less 51.
TEST_F(KeyglyphExports, DirectionRendersOnlyItsSegmentInRed) {
    initWithArtwork();
    // A QRect's right edge is left + width - 1, so this spans columns 50 to kFaceWidth - 51 and
    // rows 100 to kFaceHeight / 2 - 1.
    const QRect overlayArea(50, 100, kFaceWidth - 100, kFaceHeight / 2 - 100);
    for (int direction = 0; direction < 4; ++direction) {
        // Directions 0 to 3 are keys 1 to 4.
        const QRect keyRect = kKeys[static_cast<std::size_t>(direction + 1)];
        const QImage image = renderDirection(direction);
        ASSERT_EQ(image.size(), QSize(kFaceWidth, kFaceHeight)) << direction;
        const RedPixels red = countRedPixels(image, keyRect);
        EXPECT_GT(red.inside, keyRect.width() * keyRect.height() / 4) << direction;
        EXPECT_EQ(red.outside, 0) << direction;
        EXPECT_TRUE(overlayArea.contains(keyRect)) << direction;
        // Away from its segment, a direction render is white rather than the face.
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << direction;
    }
}

TEST_F(KeyglyphExports, UnknownDirectionWritesNothing) {
    initWithArtwork();
    // A valid direction at 60 by 120 writes a reference file; any later write at full size would
    // change its bytes.
    lib.directionKey(0, 60, 120);
    const std::string earlier = fileBytes(folder.path("temp/svg-dir.png"));
    ASSERT_FALSE(earlier.empty());
    for (const int direction : {4, 255, -1}) {
        lib.directionKey(direction, kFaceWidth, kFaceHeight);
        EXPECT_EQ(fileBytes(folder.path("temp/svg-dir.png")), earlier) << direction;
    }
}

TEST_F(KeyglyphExports, MissingArtworkRendersWhite) {
    lib.init();  // temp/ holds no SVG files
    QImage white(40, 90, QImage::Format_RGB32);
    white.fill(Qt::white);
    // Converting to RGB32 lets the comparison with the all-white image ignore the stored format.
    EXPECT_EQ(renderFace(0, 40, 90).convertToFormat(QImage::Format_RGB32), white);
    EXPECT_EQ(renderDirection(0).size(), QSize(kFaceWidth, kFaceHeight));
    EXPECT_EQ(renderDirection(0).pixel(145, 220), qRgb(255, 255, 255));
}

TEST_F(KeyglyphExports, InvalidArtworkRendersWhite) {
    // Unclosed elements make the artwork unreadable.
    std::ofstream(folder.path("temp/Norvane_source.svg")) << "<svg><g id=\"exmode\">";
    lib.init();
    const QImage face = renderFace(8, 30, 60);
    ASSERT_EQ(face.size(), QSize(30, 60));
    EXPECT_EQ(face.pixel(15, 30), qRgb(255, 255, 255));
}

TEST_F(KeyglyphExports, ImpossibleSizesWriteNothing) {
    initWithArtwork();
    for (const auto& [width, height] : {std::pair{0, kFaceHeight}, {kFaceWidth, -1}, {-5, -5}}) {
        // renderFace removes the old file first, so a null image and no file show that nothing was
        // written for a zero or negative size.
        EXPECT_TRUE(renderFace(kNoKey, width, height).isNull()) << width << "x" << height;
        EXPECT_FALSE(fs::exists(folder.path("temp/svg-btn.png")));
    }
}

}  // namespace
}  // namespace pebblecast::keyglyph_test

// The plug-in inside a host that is a Qt application already, as the program is: it uses the
// host's application object and leaves it alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "tests/plugin/KeyglyphLibrary.h"

namespace pebblecast::keyglyph_test {
namespace {

class KeyglyphInQtHost : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(lib.handle, nullptr) << dlerror(); }

    KeyglyphLibrary& lib = KeyglyphLibrary::get();
    DataFolder folder;
};

TEST_F(KeyglyphInQtHost, RendersWithTheHostsApplication) {
    QCoreApplication* host = QCoreApplication::instance();
    ASSERT_NE(host, nullptr);
    // A render before SvgBtnInit has no artwork yet: a white face, not a crash.
    lib.setKey(5, 20, 40);
    const QImage early(QString::fromStdString(folder.path("temp/svg-btn.png").string()));
    ASSERT_EQ(early.size(), QSize(20, 40));
    EXPECT_EQ(early.pixel(10, 20), qRgb(255, 255, 255));

    folder.copyArtwork();
    lib.init();
    lib.setKey(5, 292, 620);
    const QImage face(QString::fromStdString(folder.path("temp/svg-btn.png").string()));
    EXPECT_EQ(countRedPixels(face, QRect(215, 232, 34, 34)).outside, 0);
    EXPECT_GT(countRedPixels(face, QRect(215, 232, 34, 34)).inside, 0);
    EXPECT_EQ(QCoreApplication::instance(), host);
}

TEST_F(KeyglyphInQtHost, AboutBoxReturnsTrueOnceClosed) {
    QString shownText;
    QTimer::singleShot(0, [&shownText] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            box->accept();
        }
    });
    EXPECT_TRUE(lib.showDialog(nullptr));
    EXPECT_TRUE(shownText.contains(QStringLiteral("keyglyph")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("1.0")));
}

}  // namespace
}  // namespace pebblecast::keyglyph_test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication host(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Unloading the plug-in must leave the host's application object alive.
    if (dlclose(pebblecast::keyglyph_test::KeyglyphLibrary::get().handle) != 0) return 1;
    if (QCoreApplication::instance() != &host) return 1;
    return result;
}

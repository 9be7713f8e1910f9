// The pictures the program takes from the keypad resources: the artwork, the key pictures of
// the history, the splash and the icon.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <set>

namespace pebblecast {

namespace {

QImage resourceImage(const QString& name) {
    return QImage(QStringLiteral(":/keypad/") + name);
}

TEST(KeypadResources, HoldTheSixArtworkFiles) {
    for (const char* name : {"Norvane.svg", "up.svg", "left.svg", "down.svg", "right.svg"}) {
        QFile file(QStringLiteral(":/keypad/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 239 507\"")) << name;
    }
}

TEST(KeypadResources, HoldA69By54PictureOfEveryKey) {
    std::set<QByteArray> distinct;
    for (int key = 0; key < 47; ++key) {
        const QString name = QStringLiteral("history/key-%1.png").arg(key, 2, 10, QChar('0'));
        const QImage picture = resourceImage(name);
        ASSERT_EQ(picture.size(), QSize(69, 54)) << name.toStdString();
        distinct.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                                   int(picture.sizeInBytes())));
    }
    // Every key looks different, the four direction keys included.
    EXPECT_EQ(distinct.size(), 47u);
}

TEST(KeypadResources, HoldTheSplashAndTheIcon) {
    EXPECT_EQ(resourceImage(QStringLiteral("splash.png")).size(), QSize(504, 323));
    const QImage icon = resourceImage(QStringLiteral("icon.png"));
    ASSERT_EQ(icon.size(), QSize(256, 256));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(128, 128)), 255);
}

}  // namespace

}  // namespace pebblecast

// The committed skin files are exactly what tools/skingen draws: change the art in the generator
// and regenerate (target quarvel_regenerate_skin), never the files by hand.

#include "tools/skingen/SkinArt.h"
#include "tools/skingen/SkinPalette.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

QString ResFolder() {
    const QString source = qEnvironmentVariable("QUARVEL_SOURCE_DIR");
    return (source.isEmpty() ? QStringLiteral(QUARVEL_TEST_SOURCE_DIR) : source) +
           QStringLiteral("/player/res/");
}

TEST(SkinGeneratorTest, CommittedFilesAreWhatTheGeneratorDraws) {
    const auto files = skingen::DrawSkin();
    ASSERT_FALSE(files.empty());
    for (const auto &file : files) {
        QFile committed(ResFolder() + file.relativePath);
        ASSERT_TRUE(committed.open(QIODevice::ReadOnly)) << file.relativePath.toStdString();
        const QByteArray bytes = committed.readAll();
        if (file.relativePath.endsWith(QStringLiteral(".bmp"))) {
            EXPECT_TRUE(bytes == file.bytes) << file.relativePath.toStdString();
        } else {
            // PNG compression may differ between zlib versions; the pixels may not.
            QImage image;
            ASSERT_TRUE(image.loadFromData(bytes, "PNG"));
            EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), file.image)
                << file.relativePath.toStdString();
        }
    }
    // Nothing stale is left beside them.
    const QStringList bitmaps =
        QDir(ResFolder() + QStringLiteral("skin")).entryList({QStringLiteral("*.bmp")});
    EXPECT_EQ(bitmaps.size(), 73);
}

TEST(SkinGeneratorTest, PaletteKeepsEveryDrawnColourAwayFromTheKeys) {
    const QList<QRgb> &palette = skingen::SkinPalette();
    ASSERT_EQ(palette.size(), 256);
    auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
               qAbs(qBlue(a) - qBlue(b)) <= 8;
    };
    for (int i = 3; i < palette.size(); ++i) {
        for (int key = 0; key < 3; ++key) {
            EXPECT_FALSE(near(palette.at(i), palette.at(key))) << "entry " << i << " key " << key;
        }
    }
}

} // namespace
} // namespace quarvel

// The committed skin files are what tools/skingen draws (up to the rounding of a few anti-aliased
// edge pixels): change the art in the generator and regenerate (target quarvel_regenerate_skin),
// never the files by hand.

#include "tools/skingen/SkinArt.h"
#include "tools/skingen/SkinPalette.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <string>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

QString ResFolder() {
    const QString source = qEnvironmentVariable("QUARVEL_SOURCE_DIR");
    return (source.isEmpty() ? QStringLiteral(QUARVEL_TEST_SOURCE_DIR) : source) +
           QStringLiteral("/player/res/");
}

// Qt's raster painter rounds anti-aliased edges a little differently on different processors (its
// vector paths differ), so a few edge pixels may differ by a few steps. Everything else (size,
// format, palette, every other pixel) must be exact.
constexpr int kEdgeTolerance = 8;         // per colour channel, of 255
constexpr double kEdgePixelShare = 0.005; // of the picture's pixels

// Empty when the two pictures agree within the tolerance, else what differs.
std::string CompareDrawn(const QImage &drawn, const QImage &committed) {
    if (drawn.size() != committed.size()) {
        return "size";
    }
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = committed.convertToFormat(QImage::Format_ARGB32);
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q) {
                continue;
            }
            ++differing;
            if (qAbs(qRed(p) - qRed(q)) > kEdgeTolerance || qAbs(qGreen(p) - qGreen(q)) > kEdgeTolerance ||
                qAbs(qBlue(p) - qBlue(q)) > kEdgeTolerance || qAbs(qAlpha(p) - qAlpha(q)) > kEdgeTolerance) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    if (double(differing) > kEdgePixelShare * double(a.width()) * double(a.height())) {
        return std::to_string(differing) + " pixels";
    }
    return {};
}

// A .bmp's header and colour table: everything before its pixels.
QByteArray BmpHead(const QByteArray &bytes) {
    if (bytes.size() < 14) {
        return bytes;
    }
    const auto *raw = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 pixelsAt =
        quint32(raw[10]) | quint32(raw[11]) << 8 | quint32(raw[12]) << 16 | quint32(raw[13]) << 24;
    return bytes.left(qsizetype(qMin<quint32>(pixelsAt, quint32(bytes.size()))));
}

TEST(SkinGeneratorTest, CommittedFilesAreWhatTheGeneratorDraws) {
    const auto files = skingen::DrawSkin();
    ASSERT_FALSE(files.empty());
    for (const auto &file : files) {
        QFile committed(ResFolder() + file.relativePath);
        ASSERT_TRUE(committed.open(QIODevice::ReadOnly)) << file.relativePath.toStdString();
        const QByteArray bytes = committed.readAll();
        const std::string name = file.relativePath.toStdString();
        QImage image;
        if (file.relativePath.endsWith(QStringLiteral(".bmp"))) {
            EXPECT_EQ(bytes.size(), file.bytes.size()) << name;
            EXPECT_TRUE(BmpHead(bytes) == BmpHead(file.bytes)) << name << ": header or colour table";
            ASSERT_TRUE(image.loadFromData(bytes, "BMP")) << name;
            QImage drawn;
            ASSERT_TRUE(drawn.loadFromData(file.bytes, "BMP")) << name;
            EXPECT_EQ(CompareDrawn(drawn, image), "") << name;
        } else {
            // PNG compression may differ between zlib versions; the pixels may not.
            ASSERT_TRUE(image.loadFromData(bytes, "PNG")) << name;
            EXPECT_EQ(CompareDrawn(file.image, image), "") << name;
        }
    }
    // Nothing stale is left beside them.
    const QStringList bitmaps =
        QDir(ResFolder() + QStringLiteral("skin")).entryList({QStringLiteral("*.bmp")});
    EXPECT_EQ(bitmaps.size(), 75);
    const QStringList doubles =
        QDir(ResFolder() + QStringLiteral("skin")).entryList({QStringLiteral("*.png")});
    EXPECT_EQ(doubles.size(), 75);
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

/*
 * Checks CSkinBitmap loading and drawing against bitmap resources. Resource bytes are copied to a
 * temporary file, sometimes altered first, and loaded with LoadFromFile, or loaded straight by
 * resource id; a failed load must leave the object null. The free DrawTransparent helper and the
 * Draw member are checked by painting into RGB32 images and comparing single pixels.
 */
#include "player/skin/CSkinBitmap.h"
#include "player/skin/SkinResources.h"
#include "tests/support/IsolatedFolders.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// Gives the resource's whole content, or an empty array when it cannot be opened, so callers that
// need the bytes assert non-empty themselves.
QByteArray ResourceBytes(int id) {
    QFile file(skin::SkinResourcePath(id));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes into the system temporary folder under a prefixed name and returns the path, or an empty
// string if the file cannot be created; each test removes its own file afterwards.
QString WriteTemp(const QString &name, const QByteArray &bytes) {
    const QString path = QDir::temp().filePath(QStringLiteral("quarvel-skin-test-") + name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(bytes);
    return path;
}

TEST(SkinBitmapTest, LoadsAFileWithTheStandardInfoHeader) {
    const QString path = WriteTemp(QStringLiteral("good.bmp"), ResourceBytes(173));
    CSkinBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(path));
    EXPECT_EQ(bitmap.Width(), 8);
    EXPECT_EQ(bitmap.Height(), 7);
    EXPECT_EQ(bitmap.Palette().size(), 256);
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_Indexed8);
    QFile::remove(path);
}

TEST(SkinBitmapTest, RejectsAFileWhoseInfoHeaderIsNot40Bytes) {
    QByteArray bytes = ResourceBytes(173);
    ASSERT_FALSE(bytes.isEmpty());
    // Bytes 14 to 17 come right after the 14-byte file header and hold the info header's size,
    // little-endian; writing 108 there makes the loader meet a header other than 40 bytes.
    qToLittleEndian<quint32>(108, bytes.data() + 14);
    const QString path = WriteTemp(QStringLiteral("v4.bmp"), bytes);
    CSkinBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromFile(path));
    EXPECT_TRUE(bitmap.IsNull());
    QFile::remove(path);
}

TEST(SkinBitmapTest, MissingFileOrResourceLoadsNothing) {
    CSkinBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromFile(QStringLiteral("/nonexistent/skin.bmp")));
    EXPECT_FALSE(bitmap.LoadFromResource(9999));
    EXPECT_TRUE(bitmap.IsNull());
    EXPECT_FALSE(bitmap.HasPalette());
}

TEST(SkinBitmapTest, ColourTableShorterThanDeclaredIsReadOnlyAsFarAsItGoes) {
    // A header that claims 256 colours in a file cut short inside the table must not read past it.
    QByteArray bytes = ResourceBytes(173).left(14 + 40 + 16);
    // What is written is the 14-byte file header, the 40-byte info header and 16 bytes of colour
    // table, four of its four-byte entries, with no pixel data after them.
    const QString path = WriteTemp(QStringLiteral("short.bmp"), bytes);
    CSkinBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromFile(path)); // no pixels: not a bitmap
    QFile::remove(path);
}

TEST(SkinBitmapTest, DrawTransparentLeavesTheKeyColourUnpainted) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 255, 0));
    image.setPixel(1, 0, qRgb(10, 20, 30));
    QImage target(4, 2, QImage::Format_RGB32);
    target.fill(qRgb(191, 191, 191));
    QPainter painter(&target);
    // The image's top-left goes to (2,1), so its pixels land at (2,1) and (3,1): the green one
    // equals the key and leaves the grey fill, the other is copied, and (0,0) outside the image
    // stays grey.
    DrawTransparent(painter, image, 2, 1, qRgb(0, 255, 0));
    painter.end();
    EXPECT_EQ(target.pixel(2, 1), qRgb(191, 191, 191));
    EXPECT_EQ(target.pixel(3, 1), qRgb(10, 20, 30));
    EXPECT_EQ(target.pixel(0, 0), qRgb(191, 191, 191));
}

TEST(SkinBitmapTest, DrawCopiesOneToOneOrStretches) {
    CSkinBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(skin::kIdFullBackground));
    QImage target(300, 104, QImage::Format_RGB32);
    QPainter painter(&target);
    bitmap.Draw(painter);
    painter.end();
    // Drawn with no size, the bitmap is copied one to one at the origin, so a target pixel equals
    // the bitmap pixel at the same place.
    EXPECT_EQ(target.pixel(150, 50), bitmap.Image().pixel(150, 50));
    QImage stretched(600, 208, QImage::Format_RGB32);
    QPainter painter2(&stretched);
    bitmap.Draw(painter2, 600, 208);
    painter2.end();
    // Stretched to twice the size each way, target (301,101) maps back to source (150,50), since
    // 301/2 and 101/2 round down to 150 and 50.
    EXPECT_EQ(stretched.pixel(301, 101), bitmap.Image().pixel(150, 50));
}

} // namespace
} // namespace quarvel

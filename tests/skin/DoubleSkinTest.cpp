// The skin's doubles: every bitmap also comes drawn at twice the size, keyed exactly where the 1x
// bitmap is keyed (the windows are cut from the 1x bitmaps), and the skinned windows and buttons
// draw the double on a screen Qt scales by 2. CTest runs the drawing cases a second time with
// QT_SCALE_FACTOR=2 (skin_double_scale2).

#include "player/skin/CSkinBitmap.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/CSkinDialog.h"
#include "player/skin/CreateRegionFromBitmap.h"
#include "player/skin/SkinResources.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

constexpr std::array<QRgb, 3> kKeys{kSkinWindowKey, kSkinButtonKey, kSkinLogoKey};

// Empty when every pixel of the double is keyed exactly when the 1x pixel it enlarges is (for
// each key colour, with the tolerance the region is cut with), else the first that is not.
std::string KeyMaskMismatch(const QImage &single, const QImage &doubled) {
    const QImage one = single.convertToFormat(QImage::Format_RGB32);
    const QImage two = doubled.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            for (QRgb key : kKeys) {
                if (IsTransparentPixel(two.pixel(x, y), key, kSkinKeyTolerance) !=
                    IsTransparentPixel(one.pixel(x / 2, y / 2), key, kSkinKeyTolerance)) {
                    return "pixel " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
    }
    return {};
}

// The share of the double's pixels that differ from the 1x bitmap merely enlarged.
double ShareRedrawn(const QImage &single, const QImage &doubled) {
    const QImage enlarged = single.convertToFormat(QImage::Format_RGB32).scaled(doubled.size());
    const QImage two = doubled.convertToFormat(QImage::Format_RGB32);
    qsizetype differing = 0;
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            differing += two.pixel(x, y) != enlarged.pixel(x, y) ? 1 : 0;
        }
    }
    return double(differing) / double(two.width() * two.height());
}

TEST(DoubleSkinTest, EveryBitmapHasADoubleOfTwiceItsSizeKeyedWhereItIs) {
    const QStringList bitmaps = QDir(QStringLiteral(":/skin")).entryList({QStringLiteral("*.bmp")});
    ASSERT_EQ(bitmaps.size(), 75);
    for (const QString &name : bitmaps) {
        const int id = name.section(QLatin1Char('.'), 0, 0).toInt();
        SCOPED_TRACE(name.toStdString());
        CSkinBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromResource(id));
        ASSERT_FALSE(bitmap.Double().isNull());
        EXPECT_EQ(bitmap.Double().size(), bitmap.Image().size() * 2);
        EXPECT_EQ(bitmap.Double().devicePixelRatio(), 2.0);
        EXPECT_EQ(KeyMaskMismatch(bitmap.Image(), bitmap.Double()), "");
    }
}

// The doubles are drawn anew at the larger size, not the 1x pixels enlarged: their lettering,
// rims, glyphs and dither differ from an enlargement over a fair part of the picture (an
// enlargement differs nowhere).
TEST(DoubleSkinTest, DoublesAreDrawnAtTheirSizeNotEnlarged) {
    for (int id : {skin::kIdFullBackground, skin::kIdMiniBackground, skin::kIdPlaylistBackground,
                   skin::kIdPlayNormal, skin::kIdAboutLogo}) {
        CSkinBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromResource(id));
        EXPECT_GT(ShareRedrawn(bitmap.Image(), bitmap.Double()), 0.05) << id;
    }
}

TEST(DoubleSkinTest, ImageForPicksTheDoubleOnlyOnAScaledDevice) {
    CSkinBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(skin::kIdFullBackground));
    for (const auto &[ratio, doubled] : {std::pair{1.0, false}, std::pair{1.5, true}, std::pair{2.0, true}}) {
        EXPECT_EQ(&bitmap.ImageFor(ratio), doubled ? &bitmap.Double() : &bitmap.Image()) << ratio;
    }
    // A bitmap from a file has no double: it is drawn at 1x everywhere.
    const QString path = QDir::temp().filePath(QStringLiteral("single.bmp"));
    ASSERT_TRUE(bitmap.Image().save(path, "BMP"));
    CSkinBitmap file;
    ASSERT_TRUE(file.LoadFromFile(path));
    EXPECT_TRUE(file.Double().isNull());
    EXPECT_EQ(&file.ImageFor(2.0), &file.Image());
    QFile::remove(path);
}

// What the screen is meant to show of a bitmap drawn at the widget's ratio, from the corner given.
QImage Expected(const CSkinBitmap &bitmap, qreal ratio, QPoint corner, QSize logicalSize) {
    const QImage source = ratio > 1.0 ? bitmap.Double() : bitmap.Image();
    const int scale = ratio > 1.0 ? 2 : 1;
    return source.convertToFormat(QImage::Format_RGB32).copy(QRect(corner * scale, logicalSize * scale));
}

void ExpectRatioOfThisRun(const QWidget &widget) {
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    EXPECT_DOUBLE_EQ(widget.devicePixelRatioF(), scale.isEmpty() ? 1.0 : scale.toDouble());
}

class DoubleSkinOnScreenTest : public ::testing::TestWithParam<int> {};

TEST_P(DoubleSkinOnScreenTest, SkinnedWindowDrawsTheArtOfItsScreensRatio) {
    CSkinDialog dialog(102);
    ASSERT_EQ(dialog.SetSkin(GetParam()), 1);
    ExpectRatioOfThisRun(dialog);
    CSkinBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(GetParam()));
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = dialog.devicePixelRatioF();
    EXPECT_TRUE(shown == Expected(bitmap, ratio, QPoint(0, 0), dialog.size())) << "ratio " << ratio;
}

INSTANTIATE_TEST_SUITE_P(Windows, DoubleSkinOnScreenTest,
                         ::testing::Values(skin::kIdFullBackground, skin::kIdMiniBackground,
                                           skin::kIdPlaylistBackground));

TEST(DoubleSkinOnScreenButtonTest, ButtonDrawsTheArtOfItsScreensRatioInsideItsOutline) {
    QWidget parent;
    CSkinButton button;
    ASSERT_TRUE(
        button.CreateSkinButton(QStringLiteral("Play"), 138, 139, 140, 141, kSkinButtonKey, &parent, 1));
    ExpectRatioOfThisRun(button);
    CSkinBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(138));
    const QRegion outline = *CreateRegionFromBitmap(bitmap.Image(), kSkinButtonKey, kSkinKeyTolerance);
    const QRect box = outline.boundingRect();
    const qreal ratio = button.devicePixelRatioF();
    const QImage shown = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = Expected(bitmap, ratio, box.topLeft(), box.size());
    ASSERT_EQ(shown.size(), expected.size());
    int compared = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!outline.contains(box.topLeft() + QPoint(int(x / ratio), int(y / ratio)))) {
                continue;
            }
            ++compared;
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << x << "," << y << " ratio " << ratio;
        }
    }
    EXPECT_GT(compared, box.width() * box.height() / 2);
}

} // namespace
} // namespace quarvel

/*
 * Tests CreateRegionFromBitmap, which turns a bitmap into the region of its pixels that are not
 * close to a colour key, and its helpers IsTransparentPixel and FromColorRef. Small images are
 * built with Solid or as indexed images, and regions are compared by area through SameArea. The
 * cases place the tolerance limit of the window and button keys at 8 in each channel. They also
 * cover keyed rows and whole images, a null image, run splitting, many runs and colour-table
 * lookup.
 */
#include "player/skin/CreateRegionFromBitmap.h"

#include <gtest/gtest.h>

#include <cctype>

namespace quarvel {
namespace {

QImage Solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Two regions cover the same pixels exactly when their symmetric difference is empty, however each
// is split into rectangles.
bool SameArea(const QRegion &a, const QRegion &b) {
    return a.xored(b).isEmpty();
}

struct PixelCase {
    const char *name;
    QRgb pixel;
    QRgb key;
    bool inside;
};

class RegionPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(RegionPixelTest, PixelIsInsideOnlyWhenOutsideTheKeyRange) {
    const PixelCase &c = GetParam();
    // A 3 x 1 strip: key, the pixel under test, key.
    QImage image = Solid(3, 1, c.key);
    image.setPixel(1, 0, c.pixel);
    const auto region = CreateRegionFromBitmap(image, c.key, kSkinKeyTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->contains(QPoint(1, 0)), c.inside) << c.name;
    EXPECT_FALSE(region->contains(QPoint(0, 0)));
    EXPECT_FALSE(region->contains(QPoint(2, 0)));
    // The per-pixel test must agree with the region: a pixel is transparent exactly when it lies
    // outside the region.
    EXPECT_EQ(IsTransparentPixel(c.pixel, c.key, kSkinKeyTolerance), !c.inside);
}

// With a tolerance of 8, qRgb(8, 0, 247) differs from blue by 8, 0 and 8 and is keyed. qRgb(9, 0,
// 255) differs by 9 in red and is kept.
INSTANTIATE_TEST_SUITE_P(
    Keys, RegionPixelTest,
    ::testing::Values(PixelCase{"pure blue", qRgb(0, 0, 255), kSkinWindowKey, false},
                      PixelCase{"blue within 8", qRgb(8, 0, 247), kSkinWindowKey, false},
                      PixelCase{"blue all channels at 8", qRgb(8, 8, 247), kSkinWindowKey, false},
                      PixelCase{"red 9 off blue", qRgb(9, 0, 255), kSkinWindowKey, true},
                      PixelCase{"blue 9 below", qRgb(0, 0, 246), kSkinWindowKey, true},
                      PixelCase{"pure red under the blue key", qRgb(255, 0, 0), kSkinWindowKey, true},
                      PixelCase{"pure red", qRgb(255, 0, 0), kSkinButtonKey, false},
                      PixelCase{"red 247 green 8 blue 8", qRgb(247, 8, 8), kSkinButtonKey, false},
                      PixelCase{"red 246", qRgb(246, 0, 0), kSkinButtonKey, true},
                      PixelCase{"red with green 9", qRgb(255, 9, 0), kSkinButtonKey, true},
                      PixelCase{"blue under the red key", qRgb(0, 0, 255), kSkinButtonKey, true}),
    [](const auto &paramInfo) {
        // Test names may hold only letters, digits and underscores, so "pure blue" becomes
        // pure_blue. The cast to unsigned char keeps isalnum defined for bytes above 127.
        std::string name = paramInfo.param.name;
        for (char &ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(RegionTest, ColorRefIsConvertedChannelByChannel) {
    // A COLORREF keeps red in its lowest byte and blue in the third, so 0xFF0000 is pure blue and
    // 0x0000FF pure red.
    EXPECT_EQ(FromColorRef(0xFF0000), kSkinWindowKey);
    EXPECT_EQ(FromColorRef(0x0000FF), kSkinButtonKey);
    EXPECT_EQ(FromColorRef(0x080808), kSkinKeyTolerance);
}

TEST(RegionTest, FullyTransparentRowAddsNothing) {
    QImage image = Solid(10, 3, qRgb(40, 40, 40));
    for (int x = 0; x < 10; ++x) {
        image.setPixel(x, 1, qRgb(0, 0, 255));
    }
    const auto region = CreateRegionFromBitmap(image, kSkinWindowKey, kSkinKeyTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(SameArea(*region, QRegion(0, 0, 10, 1) + QRegion(0, 2, 10, 1)));
}

TEST(RegionTest, FullyTransparentBitmapGivesAnEmptyRegion) {
    // qRgb(4, 3, 250) is within 8 of pure blue in every channel, so every pixel is keyed. That is
    // a success with an empty region, unlike the null image below.
    const auto region =
        CreateRegionFromBitmap(Solid(30, 20, qRgb(4, 3, 250)), kSkinWindowKey, kSkinKeyTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(region->isEmpty());
}

TEST(RegionTest, NullBitmapIsAFailure) {
    EXPECT_FALSE(CreateRegionFromBitmap(QImage(), kSkinWindowKey, kSkinKeyTolerance).has_value());
}

TEST(RegionTest, RunsAreCutAtEveryTransparentPixel) {
    QImage image = Solid(7, 1, qRgb(200, 200, 200));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    image.setPixel(3, 0, qRgb(0, 0, 255));
    image.setPixel(6, 0, qRgb(0, 0, 255));
    // Pixels 2, 3 and 6 are keyed, leaving opaque runs at x 0 to 1 and 4 to 5.
    const auto region = CreateRegionFromBitmap(image, kSkinWindowKey, kSkinKeyTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(SameArea(*region, QRegion(0, 0, 2, 1) + QRegion(4, 0, 2, 1)));
}

TEST(RegionTest, MoreThanOneBatchOfRunsEqualsTheUnionOfAllRuns) {
    // A checkerboard of 120 x 80 gives 4,800 one-pixel runs: three batches.
    QImage image = Solid(120, 80, qRgb(0, 0, 255));
    QRegion expected;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = (y % 2); x < image.width(); x += 2) {
            // Green is 200, so no opaque square comes within 8 of the blue key, whatever its red
            // and blue.
            image.setPixel(x, y, qRgb(10 + x, 200, 30 + y));
            expected += QRect(x, y, 1, 1);
        }
    }
    const auto region = CreateRegionFromBitmap(image, kSkinWindowKey, kSkinKeyTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(SameArea(*region, expected));
    // Besides covering the same area, the result must split into as many rectangles as the region
    // built from the single squares.
    EXPECT_EQ(region->rectCount(), expected.rectCount());
}

TEST(RegionTest, IndexedBitmapsAreReadThroughTheirColourTable) {
    QImage image(4, 2, QImage::Format_Indexed8);
    // Index 0 is the key colour and index 1 grey. Only pixel (1, 1) uses index 1, so only it may
    // be opaque.
    image.setColorTable({qRgb(0, 0, 255), qRgb(90, 90, 90)});
    image.fill(0);
    image.setPixel(1, 1, 1);
    const auto region = CreateRegionFromBitmap(image, kSkinWindowKey, kSkinKeyTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(SameArea(*region, QRegion(1, 1, 1, 1)));
}

} // namespace
} // namespace quarvel

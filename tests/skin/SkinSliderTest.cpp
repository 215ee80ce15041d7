/*
 * Tests the skinned slider: the free LightenColour and DarkenColour helpers, the four shades the
 * slider derives from its thumb colour, background loading by resource id, and how the value maps
 * to the thumb's position and follows a drag.
 */
#include "player/skin/CSkinSlider.h"
#include "player/skin/CreateRegionFromBitmap.h"
#include "player/skin/SkinResources.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

struct ColourCase {
    QRgb in;
    QRgb lighter;
    QRgb darker;
};

class SliderColourTest : public ::testing::TestWithParam<ColourCase> {};

// One step is 51 (0x33): lightening adds it where the sum stays at most 255, darkening subtracts
// it where the channel is at least 51, and any other channel keeps its value.
TEST_P(SliderColourTest, LightenAndDarkenByOneStepPerChannel) {
    EXPECT_EQ(LightenColour(GetParam().in), GetParam().lighter);
    EXPECT_EQ(DarkenColour(GetParam().in), GetParam().darker);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, SliderColourTest,
    ::testing::Values(ColourCase{qRgb(0x99, 0x99, 0x99), qRgb(0xCC, 0xCC, 0xCC), qRgb(0x66, 0x66, 0x66)},
                      // 204 + 51 = 255 still fits; 205 + 51 does not and is kept.
                      ColourCase{qRgb(204, 205, 255), qRgb(255, 205, 255), qRgb(153, 154, 204)},
                      // Below 51 is kept when darkening; exactly 51 goes to 0.
                      ColourCase{qRgb(50, 51, 0), qRgb(101, 102, 51), qRgb(50, 0, 0)}));

TEST(SkinSliderTest, DerivedColoursFollowTheThumbColour) {
    CSkinSlider slider;
    // 0x999999 has three equal bytes, so channel order does not matter here; the shades go one and
    // two steps each way, 0x99 up to 0xCC and 0xFF, down to 0x66 and 0x33.
    slider.SetThumbColour(FromColorRef(0x999999));
    EXPECT_EQ(slider.Light1(), qRgb(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(slider.Light2(), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(slider.Dark1(), qRgb(0x66, 0x66, 0x66));
    EXPECT_EQ(slider.Dark2(), qRgb(0x33, 0x33, 0x33));
}

TEST(SkinSliderTest, BackgroundNeedsARealBitmap) {
    CSkinSlider slider;
    // Id 0 and an unknown id load nothing and give false; only a real background resource gives
    // true.
    EXPECT_FALSE(slider.SetBackground(0));
    EXPECT_FALSE(slider.SetBackground(9999));
    EXPECT_TRUE(slider.SetBackground(skin::kIdVolumeBackground));
}

TEST(SkinSliderTest, TopIsPositionZeroAndDraggingTheThumbMovesIt) {
    CSkinSlider slider;
    slider.setGeometry(0, 0, 20, 72);
    slider.setRange(0, 100);
    slider.setValue(0);
    const QRect top = slider.ThumbRect();
    slider.setValue(100);
    // A higher value puts the thumb lower, so value 0 sits at the top.
    EXPECT_GT(slider.ThumbRect().top(), top.top());
    slider.setValue(50);
    const QPoint grip = slider.ThumbRect().center();
    QTest::mousePress(&slider, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&slider, QPoint(grip.x(), 0));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(grip.x(), 0));
    // Dragging the thumb's centre to y 0 takes it to the top, which is value 0.
    EXPECT_EQ(slider.value(), 0);
}

} // namespace
} // namespace quarvel

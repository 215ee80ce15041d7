// The compiled-in skin: every bitmap of the catalogue exists at its size and format, and every
// window and button outline is non-empty and lies inside its bitmap.

#include "player/skin/CSkinBitmap.h"
#include "player/skin/CreateRegionFromBitmap.h"
#include "player/skin/SkinResources.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// Which colour key cuts each bitmap's outline. None marks bitmaps that must have no keyed pixel.
enum class Key { Window, Button, Logo, None };

struct Entry {
    int id;
    int width;
    int height;
    Key key;
};

// Each resource id with its expected width, height and key. Button bitmaps come in runs of
// consecutive ids that share one size.
std::vector<Entry> Catalogue() {
    std::vector<Entry> entries{{131, 300, 18, Key::Window},  {132, 300, 104, Key::Window},
                               {189, 300, 252, Key::Window}, {208, 114, 80, Key::Logo},
                               {211, 20, 72, Key::None},     {231, 4, 16, Key::None}};
    // Adds each given id as a Button entry of the same size.
    auto add = [&entries](std::initializer_list<int> ids, int w, int h) {
        for (int id : ids) {
            entries.push_back({id, w, h, Key::Button});
        }
    };
    add({133, 135, 136, 137}, 11, 12);
    for (int first : {138, 146, 150, 154, 190, 194, 198}) {
        // Each group holds four consecutive ids, all 21 by 20, starting at first.
        add({first, first + 1, first + 2, first + 3}, 21, 20);
    }
    add({158, 159, 160, 161}, 27, 32);
    add({162, 163, 164, 165}, 28, 33);
    add({221, 222, 223, 224}, 18, 15);
    for (int first : {169, 173, 177, 181}) {
        add({first, first + 1, first + 2, first + 3}, 8, 7);
    }
    add({185, 186, 187, 188}, 13, 6);
    // Ids 214 to 217 form two pairs of different heights rather than groups of four.
    add({214, 215}, 13, 10);
    add({216, 217}, 13, 11);
    return entries;
}

class ShippedSkinTest : public ::testing::TestWithParam<Entry> {};

TEST_P(ShippedSkinTest, BitmapHasItsSizeAndFormat) {
    const Entry &e = GetParam();
    QFile file(skin::SkinResourcePath(e.id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << e.id;
    const QByteArray bytes = file.readAll();
    // The file must at least hold the 14-byte BMP file header, the 40-byte info header and a
    // 256-entry palette of four bytes each.
    ASSERT_GE(bytes.size(), 14 + 40 + 1024);
    // BMP fields are little-endian. These helpers read one at a byte offset from the start of the
    // file.
    auto u32 = [&bytes](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    auto u16 = [&bytes](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    EXPECT_EQ(u32(14), 40u);              // info header
    EXPECT_EQ(qint32(u32(18)), e.width);  // width
    EXPECT_EQ(qint32(u32(22)), e.height); // positive height: bottom-up rows
    EXPECT_EQ(u16(28), 8);                // bits per pixel
    EXPECT_EQ(u32(30), 0u);               // uncompressed
    EXPECT_EQ(u32(46), 0u);               // biClrUsed 0: the full 256-entry table
    // The same bitmap is then loaded through CSkinBitmap, which must report the same size and keep
    // a full palette.
    CSkinBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(e.id));
    EXPECT_EQ(bitmap.Width(), e.width);
    EXPECT_EQ(bitmap.Height(), e.height);
    EXPECT_TRUE(bitmap.HasPalette());
    EXPECT_EQ(bitmap.Palette().size(), 256);
}

TEST_P(ShippedSkinTest, OutlineIsNonEmptyAndInsideTheBitmap) {
    const Entry &e = GetParam();
    CSkinBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(e.id));
    if (e.key == Key::None) {
        // Drawn inside a window, never cut: not one pixel may be keyed.
        const auto whole = CreateRegionFromBitmap(bitmap.Image(), kSkinWindowKey, kSkinKeyTolerance);
        ASSERT_TRUE(whole.has_value());
        // The region must cover the whole bitmap rectangle, so their symmetric difference is
        // empty.
        EXPECT_TRUE(whole->xored(QRegion(0, 0, e.width, e.height)).isEmpty());
        return;
    }
    // Logo bitmaps are cut with their own key.
    const QRgb key = e.key == Key::Window   ? kSkinWindowKey
                     : e.key == Key::Button ? kSkinButtonKey
                                            : kSkinLogoKey;
    const auto region = CreateRegionFromBitmap(bitmap.Image(), key, kSkinKeyTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_FALSE(region->isEmpty()) << e.id;
    // No part of the outline may fall outside the bitmap.
    EXPECT_TRUE(QRect(0, 0, e.width, e.height).contains(region->boundingRect())) << e.id;
    if (e.key == Key::Window) {
        // The corners are cut away: the windows are shaped, not rectangles.
        EXPECT_FALSE(region->contains(QPoint(0, 0)));
        EXPECT_FALSE(region->contains(QPoint(e.width - 1, e.height - 1)));
    }
    if (e.key == Key::Button) {
        // Buttons are placed by their outline's corner: it must be the bitmap's corner.
        EXPECT_EQ(region->boundingRect().topLeft(), QPoint(0, 0)) << e.id;
    }
}

// Names the cases id131, id132 and so on from the resource id.
INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedSkinTest, ::testing::ValuesIn(Catalogue()),
                         [](const auto &paramInfo) { return "id" + std::to_string(paramInfo.param.id); });

TEST(ShippedSkinTest, ButtonStatesShareTheNormalOutlineAndLookDifferent) {
    // First ids of the four-state buttons. Each is compared with its next three ids.
    for (int first : {138, 146, 150, 154, 158, 162, 169, 173, 177, 181, 190, 194, 198}) {
        std::array<QImage, 4> states;
        for (int i = 0; i < 4; ++i) {
            CSkinBitmap bitmap;
            ASSERT_TRUE(bitmap.LoadFromResource(first + i));
            // After converting to RGB32, the image comparison below compares colours rather than
            // palette indices.
            states[std::size_t(i)] = bitmap.Image().convertToFormat(QImage::Format_RGB32);
        }
        // The first id's outline is the one every other state must match.
        const auto outline = CreateRegionFromBitmap(states[0], kSkinButtonKey, kSkinKeyTolerance);
        for (std::size_t i = 1; i < states.size(); ++i) {
            const auto other = CreateRegionFromBitmap(states[i], kSkinButtonKey, kSkinKeyTolerance);
            EXPECT_TRUE(outline->xored(*other).isEmpty()) << first << " state " << i;
            // The states must differ in picture even though their outlines are equal.
            EXPECT_NE(states[0], states[i]) << first << " state " << i;
        }
    }
}

TEST(ShippedSkinTest, ProgramIconHasEverySize) {
    const QIcon icon = skin::ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    // Seven sizes are expected, and asking for 32 by 32 must give exactly that size.
    EXPECT_EQ(icon.availableSizes().size(), 7);
}

} // namespace
} // namespace quarvel

namespace quarvel {
namespace {

struct Placed {
    int id;
    QPoint at;
};

struct Layout {
    const char *name;
    int background;
    std::vector<Placed> buttons;
    std::vector<QRect> controls; // status line, volume slider, list
};

// Returns an empty region when the bitmap fails to load or the region cannot be built. The test
// below then fails its non-empty assertion.
QRegion OutlineOf(int id, QRgb key) {
    CSkinBitmap bitmap;
    if (!bitmap.LoadFromResource(id)) {
        return {};
    }
    return CreateRegionFromBitmap(bitmap.Image(), key, kSkinKeyTolerance).value_or(QRegion());
}

class SkinLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(SkinLayoutTest, ButtonsFitTheWindowShapeWithoutOverlapping) {
    const Layout &layout = GetParam();
    // The window outline is cut with the window key, and each button with the button key.
    const QRegion window = OutlineOf(layout.background, kSkinWindowKey);
    ASSERT_FALSE(window.isEmpty());
    QRegion taken;
    // Buttons are checked in layout order, each against the union of those placed before it, so
    // every pair is compared once.
    for (const Placed &b : layout.buttons) {
        const QRegion outline = OutlineOf(b.id, kSkinButtonKey).translated(b.at);
        ASSERT_FALSE(outline.isEmpty()) << b.id;
        // Subtracting the window leaves nothing only if the moved button lies wholly inside the
        // window's shape.
        EXPECT_TRUE(outline.subtracted(window).isEmpty())
            << layout.name << " button " << b.id << " leaves the window";
        EXPECT_TRUE(outline.intersected(taken).isEmpty()) << layout.name << " button " << b.id << " overlaps";
        taken += outline;
    }
    // Controls are plain rectangles. They must lie inside the window and clear of every button,
    // but are not checked against each other.
    for (const QRect &control : layout.controls) {
        EXPECT_TRUE(QRegion(control).subtracted(window).isEmpty()) << layout.name;
        EXPECT_TRUE(QRegion(control).intersected(taken).isEmpty()) << layout.name;
    }
}

// In the full layout, id 133 is 11 pixels wide and placed at x 42, 63, 83, 105, 125 and 146, at
// least 20 apart, so the six copies never touch.
INSTANTIATE_TEST_SUITE_P(Windows, SkinLayoutTest,
                         ::testing::Values(Layout{"full",
                                                  132,
                                                  {{133, {42, 84}},
                                                   {133, {63, 84}},
                                                   {133, {83, 84}},
                                                   {133, {105, 84}},
                                                   {133, {125, 84}},
                                                   {133, {146, 84}},
                                                   {138, {166, 76}},
                                                   {146, {195, 76}},
                                                   {150, {225, 76}},
                                                   {154, {253, 76}},
                                                   {158, {11, 11}},
                                                   {162, {60, 11}},
                                                   {224, {44, 4}},
                                                   {169, {5, 6}},
                                                   {177, {261, 6}},
                                                   {181, {272, 6}},
                                                   {173, {283, 6}}},
                                                  {QRect(22, 40, 252, 23), QRect(279, 18, 20, 72)}},
                                           Layout{"mini",
                                                  131,
                                                  {{185, {180, 6}},
                                                   {186, {195, 6}},
                                                   {188, {210, 6}},
                                                   {187, {225, 6}},
                                                   {169, {6, 6}},
                                                   {177, {261, 6}},
                                                   {181, {273, 6}},
                                                   {173, {285, 6}}},
                                                  {QRect(71, 2, 107, 12)}},
                                           Layout{"playlist",
                                                  189,
                                                  {{173, {286, 7}},
                                                   {190, {17, 227}},
                                                   {194, {47, 227}},
                                                   {198, {76, 227}},
                                                   {214, {226, 224}},
                                                   {216, {226, 235}}},
                                                  {QRect(10, 28, 280, 188)}}),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
} // namespace quarvel

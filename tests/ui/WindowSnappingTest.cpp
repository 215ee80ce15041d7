/*
 * Table-driven gtest cases for the window placement helpers. They cover snapping a proposed
 * position to screen edges, docking a playlist-sized window against a partner window, lifting
 * windows above the bottom of the usable area, and pulling saved positions back onto the screens
 * that exist. Each case struct pairs an input with the expected result. The naming lambda on each
 * suite uses the case's name field, so a failure shows which row broke.
 */
#include "player/ui/WindowSnapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace quarvel {
namespace {

// A 1280 x 800 screen with a 30-pixel panel along the bottom.
const ScreenArea kScreen{{0, 0, 1280, 800}, {0, 0, 1280, 770}};
// Size of the main window in the screen-snapping cases. The 10-pixel reach is measured from this
// window's edges to the screen's edges.
const QSize kMain(300, 104);

struct ScreenCase {
    const char *name;
    QPoint proposed;
    QPoint expected;
};

class SnapToScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// LeftAt10 still snaps to 0 while LeftAt11 stays at 11, which pins the reach to exactly 10 pixels.
// LeftBeyondAtMinus9 shows that a window already past the edge is pulled back too.
TEST_P(SnapToScreenTest, EdgesWithinTenPixelsCatchTheWindow) {
    EXPECT_EQ(SnapToScreen(GetParam().proposed, kMain, kScreen), GetParam().expected);
}

// RightWithin proposes x = 1280 - 300 - 8 = 972; its right edge is 8 short of 1280, so x becomes
// 980. AbovePanel proposes y = 672; its bottom at 776 passes the usable bottom of 770, so y
// becomes 770 - 104 = 666. AbovePanelAt11 proposes y = 655; its bottom at 759 is 11 short of 770,
// so it stays.
INSTANTIATE_TEST_SUITE_P(Cases, SnapToScreenTest,
                         ::testing::Values(ScreenCase{"LeftAt7", {7, 300}, {0, 300}},
                                           ScreenCase{"LeftAt10", {10, 300}, {0, 300}},
                                           ScreenCase{"LeftAt11", {11, 300}, {11, 300}},
                                           ScreenCase{"LeftBeyondAtMinus9", {-9, 300}, {0, 300}},
                                           ScreenCase{"TopAt5", {400, 5}, {400, 0}},
                                           ScreenCase{"RightWithin", {1280 - 300 - 8, 300}, {980, 300}},
                                           ScreenCase{"AbovePanel", {400, 770 - 104 + 6}, {400, 666}},
                                           ScreenCase{"AbovePanelAt11", {400, 770 - 104 - 11}, {400, 655}},
                                           ScreenCase{"Corner", {3, 4}, {0, 0}}),
                         [](const auto &param) { return std::string(param.param.name); });

struct PartnerCase {
    const char *name;
    QPoint proposed;
    QPoint expected;
    // Expected flags. In this table bottomBinded is true only where the playlist docks under the
    // partner's bottom edge.
    bool binded;
    bool bottomBinded;
};

// The main window at (300, 50), 300 x 104; the playlist window is 300 x 252.
const ScreenRect kPartner{300, 50, 600, 154};
// The kPartner numbers are the main window's left, top, right and bottom: 300 + 300 = 600 and 50 +
// 104 = 154.
const QSize kPlaylist(300, 252);

class SnapToPartnerTest : public ::testing::TestWithParam<PartnerCase> {};

TEST_P(SnapToPartnerTest, DocksOnEverySideAndSaysHow) {
    const PartnerCase &c = GetParam();
    const PartnerSnap snap = SnapToPartner(c.proposed, kPlaylist, kPartner);
    EXPECT_EQ(snap.position, c.expected);
    EXPECT_EQ(snap.binded, c.binded);
    EXPECT_EQ(snap.bottomBinded, c.bottomBinded);
}

// AboveCorner proposes y = 50 - 252 + 4 = -198 and lands at -202, so the playlist's bottom meets
// the partner's top at 50. Its x of 295 aligns with the partner's left edge at 300.
// LeftSideBottomAligned moves x from -5 to 0 = 300 - 300 and y from -95 to -98, which aligns both
// bottoms at 154. BelowTooFar sits 11 below 154 and stays free.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapToPartnerTest,
    ::testing::Values(PartnerCase{"BelowCorner", {306, 160}, {300, 154}, true, true},
                      PartnerCase{"BelowShifted", {350, 148}, {350, 154}, true, true},
                      PartnerCase{"BelowTooFar", {350, 165}, {350, 165}, false, false},
                      PartnerCase{"AboveCorner", {295, 50 - 252 + 4}, {300, -202}, true, false},
                      PartnerCase{"RightSide", {605, 60}, {600, 50}, true, false},
                      PartnerCase{"LeftSideBottomAligned", {-5, 154 - 252 + 3}, {0, -98}, true, false},
                      PartnerCase{"FarAway", {900, 500}, {900, 500}, false, false}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(KeepAboveBottomTest, WindowsNearTheBottomMoveUpAboveTheirReserve) {
    // Full view: moves when its bottom would pass the usable bottom (less a docked playlist).
    EXPECT_EQ(KeepAboveBottom({10, 700, 310, 804}, 770, 104, 0), QPoint(10, 666));
    // A bottom at 704 is within 770, so the window does not move.
    EXPECT_EQ(KeepAboveBottom({10, 600, 310, 704}, 770, 104, 0), QPoint(10, 600));
    // With 252 more below it, the bottom would reach 956, so y becomes 770 - 104 - 252 = 414.
    EXPECT_EQ(KeepAboveBottom({10, 600, 310, 704}, 770, 104, 252), QPoint(10, 414));
    // Mini bar: anything within 107 pixels of the bottom is set on it.
    EXPECT_EQ(KeepAboveBottom({10, 670, 310, 688}, 770, 107, 0), QPoint(10, 752));
    // Here the gap is 770 - 600 = 170, more than 107, so the bar stays.
    EXPECT_EQ(KeepAboveBottom({10, 600, 310, 618}, 770, 107, 0), QPoint(10, 600));
}

struct ScreensCase {
    const char *name;
    QPoint saved;
    QList<QRect> areas;
    std::optional<QPoint> expected;
};

// gtest calls this to describe a parameter in its messages; it prints only the case name.
void PrintTo(const ScreensCase &c, std::ostream *out) {
    *out << c.name;
}

class KeepOnScreensTest : public ::testing::TestWithParam<ScreensCase> {};

// A 300 x 104 window (the full view) on one or two screens with a panel at the top of the first.
TEST_P(KeepOnScreensTest, SavedPlacesStayReachable) {
    EXPECT_EQ(KeepOnScreens(GetParam().saved, QSize(300, 104), GetParam().areas), GetParam().expected);
}

// QRect is x, y, width and height, so the left screen's usable area runs from y 24 to 799, below a
// 24-pixel panel.
const QRect kLeftScreen{0, 24, 1280, 776};
const QRect kRightScreen{1280, 0, 1920, 1080};

// UnpluggedMonitor is clamped to the left screen's far corner: 1280 - 300 = 980 and 24 + 776 - 104
// = 696. MostlyOnTheSecond has 30 pixels on the left screen and 270 on the right, so it moves to x
// = 1280. NearestOfTwo clamps to 1280 + 1920 - 300 = 2900. With no screens at all the result is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOnScreensTest,
    ::testing::Values(
        ScreensCase{"Inside", {100, 200}, {kLeftScreen}, QPoint(100, 200)},
        ScreensCase{"UnderThePanel", {100, 0}, {kLeftScreen}, QPoint(100, 24)},
        ScreensCase{"PastTheRightEdge", {1200, 200}, {kLeftScreen}, QPoint(980, 200)},
        ScreensCase{"UnpluggedMonitor", {2500, 900}, {kLeftScreen}, QPoint(980, 696)},
        ScreensCase{"FarNegative", {-32000, -32000}, {kLeftScreen}, QPoint(0, 24)},
        ScreensCase{"MostlyOnTheSecond", {1250, 500}, {kLeftScreen, kRightScreen}, QPoint(1280, 500)},
        ScreensCase{"NearestOfTwo", {3500, 100}, {kLeftScreen, kRightScreen}, QPoint(2900, 100)},
        ScreensCase{"NoScreen", {100, 200}, {}, std::nullopt}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace quarvel

/*
 * Checks what assistive technology sees of the skin's controls. Buttons, the scrolling status line
 * and the volume slider are queried through QAccessible for role, name, state, actions and values.
 * InScreenPixels is tested on its own. The fixture holds one window that owns every control the
 * tests create, and its buttons use the bitmaps 138 to 141 with the button key.
 */
#include "player/skin/SkinAccessibility.h"
#include "player/skin/CScrollText.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/CSkinSlider.h"
#include "player/skin/CreateRegionFromBitmap.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// Fails the test when a widget has no accessible interface, but still returns whatever was found.
QAccessibleInterface *Describe(QWidget *widget) {
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(described, nullptr);
    return described;
}

class SkinAccessibilityTest : public testing::Test {
protected:
    CSkinButton *MakeButton(const QString &tip) {
        auto *button = new CSkinButton(&m_window);
        EXPECT_TRUE(button->CreateSkinButton(QStringLiteral("Play"), 138, 139, 140, 141, kSkinButtonKey,
                                             &m_window, 1000));
        // The accessible name is expected to follow this tool tip text.
        button->SetToolTipText(tip, true);
        button->show();
        return button;
    }

    QWidget m_window;
};

TEST_F(SkinAccessibilityTest, ButtonIsNamedByItsToolTipAndShowsItsState) {
    CSkinButton *button = MakeButton(QStringLiteral("Play"));
    QAccessibleInterface *described = Describe(button);
    EXPECT_EQ(described->role(), QAccessible::Button);
    EXPECT_EQ(described->text(QAccessible::Name), QStringLiteral("Play"));
    EXPECT_FALSE(described->state().disabled);
    button->setEnabled(false);
    EXPECT_TRUE(described->state().disabled);
    // A preset renamed after its station is announced by the new name.
    button->SetToolTipText(QStringLiteral("Radio Loopback"), true);
    EXPECT_EQ(described->text(QAccessible::Name), QStringLiteral("Radio Loopback"));
}

TEST_F(SkinAccessibilityTest, ButtonIsReachedWithTabAndPressedWithSpaceOrItsAction) {
    CSkinButton *first = MakeButton(QStringLiteral("Play"));
    CSkinButton *second = MakeButton(QStringLiteral("Stop"));
    EXPECT_TRUE(first->focusPolicy() & Qt::TabFocus);
    QSignalSpy commands(second, &CSkinButton::Command);
    second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second, Qt::Key_Space);
    ASSERT_EQ(commands.count(), 1);
    QAccessibleActionInterface *actions = Describe(second)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction()); // an animated click: it takes a moment
    // The press action may already have emitted. Otherwise the test waits up to two seconds for
    // the second Command.
    EXPECT_TRUE(commands.count() == 2 || commands.wait(2000));
    EXPECT_EQ(commands.count(), 2);
}

TEST_F(SkinAccessibilityTest, StatusLineReadsItsWholeTextWithoutTheGap) {
    auto *status = new CScrollText(&m_window);
    status->resize(60, 20);
    // The twenty trailing spaces form the gap between loops, and the accessible name must leave
    // them out.
    status->SetText(QStringLiteral("You are tuned to Radio Loopback") + QString(20, QLatin1Char(' ')));
    QAccessibleInterface *described = Describe(status);
    EXPECT_EQ(described->role(), QAccessible::StaticText);
    EXPECT_EQ(described->text(QAccessible::Name), QStringLiteral("You are tuned to Radio Loopback"));
}

TEST_F(SkinAccessibilityTest, VolumeReportsTheLevelItShowsTopIsHighest) {
    auto *slider = new CSkinSlider(&m_window);
    slider->setRange(0, 100);
    slider->setValue(20); // near the top: loud
    QAccessibleValueInterface *value = Describe(slider)->valueInterface();
    ASSERT_NE(value, nullptr);
    // The slider is read inverted: value 20 is reported as 100 - 20 = 80, and setting 30 stores
    // 70.
    EXPECT_EQ(value->currentValue().toInt(), 80);
    value->setCurrentValue(30);
    EXPECT_EQ(slider->value(), 70);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
}

// Assistive technology reads positions as the screen's pixels: on a screen Qt scales, a control
// is where the screen shows it, counted from the screen's own corner.
TEST(SkinAccessibilityPixelsTest, PositionsAreInTheScreensPixels) {
    struct Case {
        QRect rect;
        QPoint origin;
        double ratio;
        QRect expected;
    };
    // Each rectangle is moved to the screen's origin, scaled by the ratio, and put back. For x
    // 1930 on a screen starting at 1920 this gives 1920 + (1930 - 1920) x 2 = 1940. An empty
    // rectangle stays empty.
    const Case cases[] = {
        {{466, 126, 21, 19}, {0, 0}, 1.0, {466, 126, 21, 19}},
        {{466, 126, 21, 19}, {0, 0}, 2.0, {932, 252, 42, 38}},
        {{300, 50, 300, 104}, {0, 0}, 2.0, {600, 100, 600, 208}},
        // A second screen right of a 1920-pixel one: its corner stays, the rest scales from it.
        {{1930, 20, 10, 10}, {1920, 0}, 2.0, {1940, 40, 20, 20}},
        {{100, 100, 10, 10}, {0, 0}, 1.5, {150, 150, 15, 15}},
        {{}, {0, 0}, 2.0, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(InScreenPixels(c.rect, c.origin, c.ratio), c.expected) << c.ratio;
    }
}

TEST_F(SkinAccessibilityTest, ControlsAndTheirWindowReportTheSamePlaceAsQtAtScaleOne) {
    CSkinButton *button = MakeButton(QStringLiteral("Play"));
    m_window.show();
    QAccessibleInterface *described = Describe(button);
    // At ratio 1 the accessible rectangle is the button's global top-left corner with its size.
    EXPECT_EQ(described->rect(), QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
}

} // namespace
} // namespace quarvel

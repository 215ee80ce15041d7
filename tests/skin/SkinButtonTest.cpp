/*
 * Tests the skinned button at two levels. ChooseSkinButtonState is checked over all eight
 * combinations of disabled, pressed and hover. A CSkinButton made from four bitmap resources and a
 * key colour is then driven with synthetic mouse events; the fixture creates it inside a shown
 * parent before each test. Events are aimed at a point inside the button's outline or at a corner
 * outside it, and results are read through the Command signal, the state accessors and grabbed
 * pixels.
 */
#include "player/skin/CSkinButton.h"
#include "player/skin/CreateRegionFromBitmap.h"
#include "player/skin/SkinResources.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace quarvel {
namespace {

// One row of the state table: three inputs and the state ChooseSkinButtonState must return for
// them.
struct StateCase {
    bool disabled;
    bool pressed;
    bool hover;
    SkinButtonState expected;
};

class ButtonStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(ButtonStateTest, DisabledBeatsPressedBeatsHoverBeatsNormal) {
    const StateCase &c = GetParam();
    EXPECT_EQ(ChooseSkinButtonState(c.disabled, c.pressed, c.hover), c.expected);
}

// Every combination is listed, so the priority is tested and not only single flags: any row with
// disabled set expects Disabled, then any with pressed expects Pressed, then hover gives Hover.
INSTANTIATE_TEST_SUITE_P(AllCombinations, ButtonStateTest,
                         ::testing::Values(StateCase{false, false, false, SkinButtonState::Normal},
                                           StateCase{false, false, true, SkinButtonState::Hover},
                                           StateCase{false, true, false, SkinButtonState::Pressed},
                                           StateCase{false, true, true, SkinButtonState::Pressed},
                                           StateCase{true, false, false, SkinButtonState::Disabled},
                                           StateCase{true, false, true, SkinButtonState::Disabled},
                                           StateCase{true, true, false, SkinButtonState::Disabled},
                                           StateCase{true, true, true, SkinButtonState::Disabled}));

class SkinButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(100, 100);
        m_button = new CSkinButton;
        // Resource 158 supplies the normal look and 161 the disabled one, as
        // DrawsTheBitmapOfItsState relies on; 1555 is the control id that Command must carry.
        ASSERT_TRUE(m_button->CreateSkinButton(QStringLiteral("Prev"), 158, 159, 160, 161, kSkinButtonKey,
                                               m_parent.get(), 1555));
        m_button->move(10, 10);
        m_button->show();
        m_parent->show();
    }

    // A point of the bitmap inside the outline, and one in its bounding box but outside.
    QPoint Inside() const { return m_button->Outline().boundingRect().center(); }
    // (QTest takes a null point for the centre, so not (0,0).)
    QPoint OutsideCorner() const { return QPoint(1, 0); }

    // Owns the parent window for one test; it is destroyed with the fixture.
    std::unique_ptr<QWidget> m_parent;
    CSkinButton *m_button = nullptr;
};

TEST_F(SkinButtonTest, CreationTakesTheOutlinesBoundingBoxAndStaysForThePlacingWindow) {
    CSkinButton fresh;
    ASSERT_TRUE(fresh.CreateSkinButton(QStringLiteral("Play"), 138, 139, 140, 141, kSkinButtonKey,
                                       m_parent.get(), 1551));
    // Creation alone neither shows nor places the button: it stays hidden at (0,0) until the
    // window that places it calls move and show, as SetUp does.
    EXPECT_FALSE(fresh.isVisibleTo(m_parent.get()));
    EXPECT_EQ(fresh.pos(), QPoint(0, 0));
    // The widget takes the outline's bounding size and that rectangle starts at (0,0), so outline
    // coordinates and widget coordinates are the same.
    EXPECT_EQ(fresh.size(), fresh.Outline().boundingRect().size());
    EXPECT_EQ(fresh.Outline().boundingRect().topLeft(), QPoint(0, 0));
    EXPECT_EQ(fresh.property("controlId").toInt(), 1551);
    EXPECT_EQ(fresh.objectName(), QStringLiteral("Play"));
    fresh.setParent(nullptr);
}

TEST_F(SkinButtonTest, WithoutAParentNoButtonIsMade) {
    CSkinButton orphan;
    EXPECT_FALSE(
        orphan.CreateSkinButton(QStringLiteral("Play"), 138, 139, 140, 141, kSkinButtonKey, nullptr, 1));
}

TEST_F(SkinButtonTest, ClickSendsTheCommandWithTheControlId) {
    QSignalSpy commands(m_button, &CSkinButton::Command);
    // mouseClick sends a press and a release at Inside(); exactly one Command with id 1555 must
    // follow.
    QTest::mouseClick(m_button, Qt::LeftButton, {}, Inside());
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), 1555);
}

TEST_F(SkinButtonTest, DoubleClickGivesTwoCommands) {
    QSignalSpy commands(m_button, &CSkinButton::Command);
    // What a double click delivers: press, release, double click, release.
    QTest::mousePress(m_button, Qt::LeftButton, {}, Inside());
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, Inside());
    QTest::mouseDClick(m_button, Qt::LeftButton, {}, Inside());
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, Inside());
    // The double-click event stands in for the second press, so each release completes a click and
    // two commands are sent, not one or three.
    EXPECT_EQ(commands.size(), 2);
}

TEST_F(SkinButtonTest, ClickOutsideTheOutlineIsNoClick) {
    QSignalSpy commands(m_button, &CSkinButton::Command);
    // (1,0) is inside the bounding box but outside the outline, so the press and release there
    // send nothing.
    QTest::mouseClick(m_button, Qt::LeftButton, {}, OutsideCorner());
    EXPECT_EQ(commands.size(), 0);
}

TEST_F(SkinButtonTest, HoverFollowsTheOutlineAndPressedAndDisabledOverrideIt) {
    // Moves are sent straight to the button, as they arrive while it holds the pointer.
    auto moveTo = [this](QPoint pos) {
        // The position is in button coordinates and the global one is derived from it, with no
        // button held, as for a plain hover move.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(m_button->mapToGlobal(pos)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_button, &move);
    };
    moveTo(Inside());
    EXPECT_TRUE(m_button->IsHover());
    EXPECT_EQ(m_button->CurrentState(), SkinButtonState::Hover);
    // Still inside the widget's rectangle but outside the outline, so hover is dropped although no
    // Leave arrives.
    moveTo(OutsideCorner());
    EXPECT_FALSE(m_button->IsHover());
    moveTo(Inside());
    QEvent leave(QEvent::Leave);
    // A Leave clears hover by itself, without a move outside first.
    QApplication::sendEvent(m_button, &leave);
    EXPECT_FALSE(m_button->IsHover());
    moveTo(Inside());
    // A press while hovered gives Pressed; after the release, disabling gives Disabled even though
    // the pointer is still inside.
    QTest::mousePress(m_button, Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_button->CurrentState(), SkinButtonState::Pressed);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, Inside());
    m_button->setEnabled(false);
    EXPECT_EQ(m_button->CurrentState(), SkinButtonState::Disabled);
}

TEST_F(SkinButtonTest, DrawsTheBitmapOfItsState) {
    CSkinBitmap disabled;
    ASSERT_TRUE(disabled.LoadFromResource(161));
    CSkinBitmap normal;
    ASSERT_TRUE(normal.LoadFromResource(158));
    const QPoint p = Inside();
    // grab renders the widget; since widget and outline coordinates coincide, point p of the grab
    // is compared with point p of the resource bitmap.
    EXPECT_EQ(m_button->grab().toImage().pixel(p), normal.Image().pixel(p));
    m_button->setEnabled(false);
    EXPECT_EQ(m_button->grab().toImage().pixel(p), disabled.Image().pixel(p));
}

TEST_F(SkinButtonTest, ToolTipKeepsItsTextWhenDeactivated) {
    // The second argument switches the tool tip on or off; switching it off keeps the text stored.
    m_button->SetToolTipText(QStringLiteral("Previous Station"), true);
    EXPECT_TRUE(m_button->IsToolTipActive());
    m_button->SetToolTipText(QStringLiteral("Previous Station"), false);
    EXPECT_FALSE(m_button->IsToolTipActive());
    EXPECT_EQ(m_button->ToolTipText(), QStringLiteral("Previous Station"));
}

} // namespace
} // namespace quarvel

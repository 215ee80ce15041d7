/*
 * Tests CSkinDialog through a subclass that exposes the protected mouseMoveEvent. SetSkin returns
 * 1 when a background resource is applied, sizing the window to it and masking it with the region
 * taken from the bitmap, and 0 on failure, leaving shape and size as they were. A left press
 * starts a drag that moves the window by the pointer's global offset.
 */
#include "player/skin/CSkinDialog.h"
#include "player/skin/SkinResources.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

class TestDialog : public CSkinDialog {
public:
    TestDialog()
        : CSkinDialog(102) {}
    using CSkinDialog::mouseMoveEvent;
};

TEST(SkinDialogTest, SetSkinShapesAndSizesTheWindow) {
    TestDialog dialog;
    ASSERT_EQ(dialog.SetSkin(skin::kIdFullBackground), 1);
    EXPECT_EQ(dialog.size(), QSize(300, 104));
    EXPECT_FALSE(dialog.SkinRegion().isEmpty());
    // XOR of two regions is empty exactly when they are equal, so the window mask is the skin
    // region itself.
    EXPECT_TRUE(dialog.mask().xored(dialog.SkinRegion()).isEmpty());
    EXPECT_FALSE(dialog.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(dialog.mask().contains(QPoint(150, 50)));
    ASSERT_EQ(dialog.SetSkin(skin::kIdMiniBackground), 1);
    EXPECT_EQ(dialog.size(), QSize(300, 18));
}

TEST(SkinDialogTest, FailedSetSkinKeepsThePreviousShape) {
    TestDialog dialog;
    ASSERT_EQ(dialog.SetSkin(skin::kIdPlaylistBackground), 1);
    const QRegion before = dialog.SkinRegion();
    EXPECT_EQ(dialog.SetSkin(9999), 0);
    EXPECT_TRUE(dialog.SkinRegion().xored(before).isEmpty());
    EXPECT_EQ(dialog.size(), QSize(300, 252));
}

TEST(SkinDialogTest, DraggingMovesTheWindowWithThePointer) {
    TestDialog dialog;
    ASSERT_EQ(dialog.SetSkin(skin::kIdFullBackground), 1);
    dialog.move(100, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_TRUE(dialog.IsDragging());
    // The global position is 40 right and 25 below the press point (start plus (150,30)) while the
    // local point stays put, so the window must move by (40,25).
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 30), QPointF(start + QPoint(150 + 40, 30 + 25)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    dialog.mouseMoveEvent(&move);
    EXPECT_EQ(dialog.pos(), start + QPoint(40, 25));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_FALSE(dialog.IsDragging());
}

} // namespace
} // namespace quarvel

#include "player/skin/CScrollText.h"
#include "player/skin/ScrollStrip.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

ScrollStrip MakeStrip(const QString &text, QSize client, qreal ratio = 1.0) {
    ScrollStrip strip;
    strip.SetDevicePixelRatio(ratio);
    strip.SetFont(QFont(QStringLiteral("Sans Serif"), 10));
    strip.SetText(text);
    strip.SetClientSize(client);
    strip.Rebuild();
    return strip;
}

TEST(ScrollTextTest, ShortTextLoopsWithItsFirstCharacterAfterItsLast) {
    ScrollStrip strip = MakeStrip(QStringLiteral("abc"), QSize(200, 20));
    QString fed;
    for (int tick = 0; tick < 400 && fed.size() < 8; ++tick) {
        const QChar ch = strip.Tick();
        if (!ch.isNull()) {
            fed += ch;
        }
    }
    EXPECT_EQ(fed, QStringLiteral("abcabcab"));
}

TEST(ScrollTextTest, EachTickMovesThePictureTwoPixelsLeft) {
    ScrollStrip strip = MakeStrip(QStringLiteral("WWWW"), QSize(60, 20));
    // Run until text is on the display, then compare a tick that feeds nothing with the one before.
    for (int i = 0; i < 40; ++i) {
        strip.Tick();
    }
    QImage before = strip.Display().copy();
    QChar fed = strip.Tick();
    while (!fed.isNull()) {
        before = strip.Display().copy();
        fed = strip.Tick();
    }
    const QImage after = strip.Display();
    bool sawText = false;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x + 2 < after.width(); ++x) {
            ASSERT_EQ(after.pixel(x, y), before.pixel(x + 2, y)) << x << "," << y;
            sawText = sawText || qGray(after.pixel(x, y)) > 128;
        }
    }
    EXPECT_TRUE(sawText);
}

// The bounding box of the pixels brighter than mid-grey.
QRect LitArea(const QImage &image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 128) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

// Runs a strip until text shows and returns its display.
QImage DisplayWithText(ScrollStrip &strip, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        strip.Tick();
    }
    return strip.Display().copy();
}

TEST(ScrollTextTest, DoubleDensityScreenGetsTextDrawnAtTwiceTheResolution) {
    ScrollStrip one = MakeStrip(QStringLiteral("Quarvel"), QSize(60, 20), 1.0);
    ScrollStrip two = MakeStrip(QStringLiteral("Quarvel"), QSize(60, 20), 2.0);
    const QImage display = DisplayWithText(two, 40);
    EXPECT_EQ(display.size(), QSize(120, 40));
    EXPECT_EQ(display.devicePixelRatio(), 2.0);
    EXPECT_EQ(display.deviceIndependentSize(), QSizeF(60, 20));
    // Same speed: after the same ticks the text stands at the same logical place (glyphs hinted at
    // another size may differ by a pixel).
    const QRect lit1 = LitArea(DisplayWithText(one, 40));
    const QRect lit2 = LitArea(display);
    ASSERT_FALSE(lit1.isEmpty());
    EXPECT_NEAR(lit2.left() / 2.0, lit1.left(), 1.5);
    EXPECT_NEAR(lit2.right() / 2.0, lit1.right(), 1.5);
    EXPECT_NEAR(lit2.top() / 2.0, lit1.top(), 1.5);
    // Crisp, not a blown-up 1x picture: many 2x2 blocks are not of one colour.
    int mixedBlocks = 0;
    for (int y = 0; y + 1 < display.height(); y += 2) {
        for (int x = 0; x + 1 < display.width(); x += 2) {
            const QRgb p = display.pixel(x, y);
            mixedBlocks += (display.pixel(x + 1, y) != p || display.pixel(x, y + 1) != p ||
                            display.pixel(x + 1, y + 1) != p)
                               ? 1
                               : 0;
        }
    }
    EXPECT_GT(mixedBlocks, 20);
}

TEST(ScrollTextTest, NewTextRestartsFromItsFirstCharacterWithFreshBuffers) {
    ScrollStrip strip = MakeStrip(QStringLiteral("abc"), QSize(100, 20));
    for (int i = 0; i < 30; ++i) {
        strip.Tick();
    }
    strip.SetText(QStringLiteral("xyz"));
    EXPECT_FALSE(strip.IsReady());
    EXPECT_TRUE(strip.Tick().isNull()); // the first tick rebuilds
    EXPECT_EQ(strip.Tick(), QLatin1Char('x'));
}

TEST(ScrollTextTest, WidgetRunsOnItsTimerUntilStopped) {
    CScrollText text;
    text.resize(120, 20);
    text.SetText(QStringLiteral("Quarvel"));
    text.SetPeriod(40);
    text.Start();
    EXPECT_TRUE(text.IsRunning());
    EXPECT_TRUE(text.Strip().IsReady());
    text.Stop();
    EXPECT_FALSE(text.IsRunning());
}

// The line costs nothing while nobody can see it, and scrolls on where it was when it is back.
TEST(ScrollTextTest, TimerRunsOnlyWhileTheWindowIsOnScreen) {
    QWidget window;
    window.resize(200, 40);
    auto *text = new CScrollText(&window);
    text->setGeometry(0, 0, 120, 20);
    text->SetText(QStringLiteral("Quarvel"));
    text->Start();
    EXPECT_TRUE(text->IsRunning());
    EXPECT_FALSE(text->IsTicking()) << "not shown yet";

    window.show();
    EXPECT_TRUE(text->IsTicking());

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(text->IsTicking()) << "minimised";
    EXPECT_TRUE(text->IsRunning());
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(text->IsTicking()) << "restored";

    window.hide();
    EXPECT_FALSE(text->IsTicking()) << "hidden (e.g. in the tray)";
    window.show();
    EXPECT_TRUE(text->IsTicking()) << "shown again";

    text->Stop();
    window.hide();
    window.show();
    EXPECT_FALSE(text->IsTicking()) << "a stopped line stays stopped when shown";
}

TEST(ScrollTextTest, HiddenWhileRunningGoesOnFromWhereItStopped) {
    QWidget window;
    window.resize(200, 40);
    auto *text = new CScrollText(&window);
    text->setGeometry(0, 0, 120, 20);
    text->SetText(QStringLiteral("abcdef"));
    text->SetPeriod(1);
    window.show();
    text->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->Strip().Position() >= 2; }));
    window.hide();
    const int position = text->Strip().Position();
    const QImage picture = text->Strip().Display().copy();
    QTest::qWait(30);
    EXPECT_EQ(text->Strip().Position(), position);
    EXPECT_EQ(text->Strip().Display(), picture);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->Strip().Position() != position; }));
}

} // namespace
} // namespace quarvel

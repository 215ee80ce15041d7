#include "player/skin/CScrollText.h"
#include "player/skin/ScrollStrip.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

ScrollStrip MakeStrip(const QString &text, QSize client) {
    ScrollStrip strip;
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

} // namespace
} // namespace quarvel

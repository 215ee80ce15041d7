/*
 * Tests the scrolling status line at three levels. ScrollStrip draws text into a display image and
 * moves it on each Tick. ScrollTape records a strip once and returns the frame for any tick.
 * CScrollText is the widget that drives them from a timer or from a TapePresenter. The widget
 * tests check that ticking follows whether the window is on screen, that a hidden line resumes
 * where it stopped, and that a presenter gets the line's place, period and tape, with the timer
 * taking over when the presenter refuses.
 */
#include "player/skin/CScrollText.h"
#include "player/skin/ScrollStrip.h"
#include "player/skin/ScrollTape.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quarvel {
namespace {

// Everything the picture depends on is set before Rebuild is called.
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
    // Tick returns the character it starts drawing, or a null QChar when it starts none. The
    // 400-tick limit ends the loop if characters stop coming.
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
    // A tick that feeds a character brings in new glyph pixels. The loop therefore moves on to the
    // first tick that feeds none, keeping the display from just before it.
    QChar fed = strip.Tick();
    while (!fed.isNull()) {
        before = strip.Display().copy();
        fed = strip.Tick();
    }
    const QImage after = strip.Display();
    bool sawText = false;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x + 2 < after.width(); ++x) {
            // Each column must equal the column two pixels to its right in the previous picture.
            // The two rightmost columns are left out because their content is new.
            ASSERT_EQ(after.pixel(x, y), before.pixel(x + 2, y)) << x << "," << y;
            // Without a bright pixel the comparison could pass on two black pictures.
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
    // At ratio 2 the display has twice the device pixels in each direction but the same logical
    // size.
    EXPECT_EQ(display.size(), QSize(120, 40));
    EXPECT_EQ(display.devicePixelRatio(), 2.0);
    EXPECT_EQ(display.deviceIndependentSize(), QSizeF(60, 20));
    // Same speed: after the same ticks the text stands at the same logical place (glyphs hinted at
    // another size may differ by a pixel).
    const QRect lit1 = LitArea(DisplayWithText(one, 40));
    const QRect lit2 = LitArea(display);
    ASSERT_FALSE(lit1.isEmpty());
    // Device coordinates are halved to compare them with the 1x strip.
    EXPECT_NEAR(lit2.left() / 2.0, lit1.left(), 1.5);
    EXPECT_NEAR(lit2.right() / 2.0, lit1.right(), 1.5);
    EXPECT_NEAR(lit2.top() / 2.0, lit1.top(), 1.5);
    // Crisp, not a blown-up 1x picture: many 2x2 blocks are not of one colour.
    int mixedBlocks = 0;
    // A 1x picture blown up to twice its size would fill every 2x2 block at even coordinates with
    // one colour.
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
    // SetText drops the built strip, so the strip is not ready until a tick rebuilds it, and that
    // tick feeds nothing.
    EXPECT_FALSE(strip.IsReady());
    EXPECT_TRUE(strip.Tick().isNull()); // the first tick rebuilds
    EXPECT_EQ(strip.Tick(), QLatin1Char('x'));
}

struct TapeCase {
    const char *text;
    QSize client;
    qreal ratio;
};

// The tape is only a faster way to show the strip's pictures: every tick, through the first loop,
// the wrap and well into the repeats, shows exactly the strip's display.
TEST(ScrollTapeTest, EveryTickShowsWhatTheStripWouldShow) {
    const TapeCase cases[] = {
        {"abc", {200, 20}, 1.0}, // shorter than the display: several loops at once
        {"Tuning to Radio Quarvel, please wait...                    ", {252, 23}, 1.0},
        {"W", {60, 20}, 1.0},       // one character
        {"ijl|", {61, 20}, 1.0},    // narrow glyphs, odd advances, an odd width
        {"Quarvel", {60, 20}, 2.0}, // double density: four device pixels per tick
        {"", {100, 20}, 1.0},       // nothing to feed: black for ever
    };
    for (const TapeCase &c : cases) {
        SCOPED_TRACE(c.text);
        const ScrollTape tape = ScrollTape::Record(MakeStrip(QString::fromUtf8(c.text), c.client, c.ratio));
        ASSERT_TRUE(tape.IsRecorded());
        ScrollStrip strip = MakeStrip(QString::fromUtf8(c.text), c.client, c.ratio);
        const ScrollTape::Schedule timing = tape.Timing();
        // Only an empty text has a loop of zero ticks.
        EXPECT_EQ(timing.loopTicks == 0, *c.text == '\0');
        // Two lead-and-loop spans plus 7 ticks run through the first loop, the wrap and into the
        // repeats.
        const std::int64_t ticks = 2 * (timing.leadTicks + timing.loopTicks) + 7;
        // Frame 0 is the picture before any tick.
        ASSERT_EQ(tape.FrameAt(0), strip.Display());
        for (std::int64_t tick = 1; tick <= ticks; ++tick) {
            strip.Tick();
            const QImage frame = tape.FrameAt(tick);
            ASSERT_EQ(frame, strip.Display()) << "tick " << tick;
            ASSERT_EQ(frame.devicePixelRatio(), c.ratio);
        }
    }
}

TEST(ScrollTapeTest, TextTooLongForATapeIsNotRecorded) {
    // 3000 characters of W are more than a tape takes, so Record leaves the tape unrecorded and
    // any frame is a null image.
    const ScrollTape tape = ScrollTape::Record(MakeStrip(QString(3000, QLatin1Char('W')), QSize(200, 20)));
    EXPECT_FALSE(tape.IsRecorded());
    EXPECT_TRUE(tape.FrameAt(5).isNull());
}

TEST(ScrollTextTest, WidgetRunsOnItsTimerUntilStopped) {
    CScrollText text;
    text.resize(120, 20);
    text.SetText(QStringLiteral("Quarvel"));
    text.SetPeriod(40);
    text.Start();
    EXPECT_TRUE(text.IsRunning());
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
    // IsRunning says the line was started. IsTicking says it is advancing now, which also needs
    // the window on screen.
    EXPECT_FALSE(text->IsTicking()) << "not shown yet";

    window.show();
    EXPECT_TRUE(text->IsTicking());
    EXPECT_FALSE(text->IsPresented()) << "no X11 here: the timer ticks";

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

struct TextCase {
    const char *name;
    QString text;
};

TEST(ScrollTextTest, HiddenWhileRunningGoesOnFromWhereItStopped) {
    // A short text and a text too long for a tape take the widget down its two drawing paths.
    const TextCase cases[] = {{"tape", QStringLiteral("abcdef")},
                              {"strip, too long for a tape", QString(3000, QLatin1Char('W'))}};
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 40);
        auto *text = new CScrollText(&window);
        text->setGeometry(0, 0, 120, 20);
        text->SetText(c.text);
        text->SetPeriod(1);
        window.show();
        text->Start();
        // Pixel (118, 10) is near the right end of the 120-wide line, so it turns bright once the
        // text has entered the display.
        ASSERT_TRUE(QTest::qWaitFor([&] { return qGray(text->grab().toImage().pixel(118, 10)) > 128; }));
        window.hide();
        const QImage picture = text->grab().toImage();
        // Two grabs 30 ms apart must match because nothing advances while the window is hidden.
        QTest::qWait(30);
        EXPECT_EQ(text->grab().toImage(), picture);
        window.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return text->grab().toImage() != picture; }));
    }
}

// Stands in for the X11 presenter: records what it is asked to show and ticks when told.
class FakePresenter : public TapePresenter {
public:
    // Keeps every show, starts its count at the show's first tick, and accepts or refuses as
    // accept says.
    bool Start(TapeShow show) override {
        starts.push_back(show);
        tick = show.firstTick;
        running = accept;
        return accept;
    }
    // Counts a stop only when it was running, and hands back the tick reached for the line to go
    // on from.
    std::int64_t Stop() override {
        stops += running ? 1 : 0;
        running = false;
        return tick;
    }
    std::int64_t CurrentTick() const override { return tick; }

    bool accept = true;
    bool running = false;
    std::int64_t tick = 0;
    int stops = 0;
    std::vector<TapeShow> starts;
};

TEST(ScrollTextTest, PresenterShowsTheTapeAtTheLinesPlaceAndGoesOnWhereItStopped) {
    QWidget window;
    window.resize(200, 60);
    auto *text = new CScrollText(&window);
    auto owned = std::make_unique<FakePresenter>();
    FakePresenter *presenter = owned.get();
    // The widget takes ownership. The raw pointer stays usable while the widget, a child of
    // window, lives.
    text->SetPresenter(std::move(owned));
    text->setGeometry(22, 30, 120, 20);
    text->SetText(QStringLiteral("Quarvel"));
    text->SetPeriod(40);
    text->Start();
    EXPECT_TRUE(presenter->starts.empty()) << "not on screen yet";
    window.show();
    ASSERT_EQ(presenter->starts.size(), 1U);
    const TapeShow &first = presenter->starts.back();
    EXPECT_TRUE(text->IsPresented());
    // The target is the widget's position in its parent window, as set by setGeometry.
    EXPECT_EQ(first.target, QPoint(22, 30));
    EXPECT_EQ(first.frameWidth, 120);
    EXPECT_EQ(first.period, std::chrono::milliseconds(40));
    EXPECT_EQ(first.firstTick, 1);
    EXPECT_EQ(first.tape, text->Tape().Tape());
    EXPECT_EQ(first.offsetAt(1000), text->Tape().OffsetAt(1000));

    // The widget asks the presenter for its tick, so setting the fake to 57 makes frame 57
    // current.
    presenter->tick = 57;
    EXPECT_EQ(text->CurrentTick(), 57);
    EXPECT_EQ(text->CurrentFrame(), text->Tape().FrameAt(57));
    window.hide();
    EXPECT_EQ(presenter->stops, 1);
    EXPECT_FALSE(text->IsTicking());
    EXPECT_EQ(text->CurrentTick(), 57) << "kept while hidden";
    window.show();
    ASSERT_EQ(presenter->starts.size(), 2U);
    // Showing again restarts at the tick after the one reached: 57 + 1 = 58.
    EXPECT_EQ(presenter->starts.back().firstTick, 58);

    // Moving the widget restarts the show at its new place.
    text->move(10, 5);
    ASSERT_EQ(presenter->starts.size(), 3U);
    EXPECT_EQ(presenter->starts.back().target, QPoint(10, 5));

    text->SetText(QStringLiteral("Another text"));
    ASSERT_EQ(presenter->starts.size(), 4U);
    EXPECT_EQ(presenter->starts.back().firstTick, 1) << "a new text starts from its first character";
    EXPECT_EQ(presenter->starts.back().tape, text->Tape().Tape());

    text->Stop();
    EXPECT_FALSE(presenter->running);
    EXPECT_FALSE(text->IsTicking());
}

TEST(ScrollTextTest, PresenterThatCannotShowLeavesTheTicksToTheTimer) {
    QWidget window;
    window.resize(200, 40);
    auto *text = new CScrollText(&window);
    auto owned = std::make_unique<FakePresenter>();
    // The fake refuses every Start, so IsPresented stays false and the timer must advance the
    // line.
    owned->accept = false;
    text->SetPresenter(std::move(owned));
    text->setGeometry(0, 0, 120, 20);
    text->SetText(QStringLiteral("Quarvel"));
    text->SetPeriod(1);
    text->Start();
    window.show();
    EXPECT_FALSE(text->IsPresented());
    EXPECT_TRUE(text->IsTicking());
    // With a 1 ms period the widget's own ticks soon pass 3.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->CurrentTick() > 3; }));
}

} // namespace
} // namespace quarvel

// The X11 presenter against a real X server (run under Xvfb by x11_presenter.sh): what reaches the
// window is read back from the server.

#include "platform/TapePresenter.h"
#include "player/skin/CScrollText.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace quarvel {
namespace {

constexpr QRgb kBackground = 0xff404040;

// A tape whose every column has its own colour, so a wrong offset shows.
QImage ColumnTape(int width, int height) {
    QImage tape(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            tape.setPixel(x, y, qRgb(x % 256, (x / 256) * 40, 100 + y));
        }
    }
    return tape;
}

class Backdrop : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor::fromRgb(kBackground)); }
};

// What the X server holds for this area of the window.
QImage OnScreen(QWidget &window, const QRect &area) {
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class X11TapePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run me under an X server";
        m_window.setGeometry(40, 40, 300, 100);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QTest::qWait(50); // the first paint has reached the server
    }

    TapeShow Show(int firstTick = 0) {
        TapeShow show;
        show.tape = ColumnTape(400, 20);
        show.frameWidth = 50;
        show.target = QPoint(30, 40);
        show.period = std::chrono::milliseconds(5);
        show.firstTick = firstTick;
        show.offsetAt = [](std::int64_t tick) { return int(tick * 3 % 350); };
        return show;
    }

    Backdrop m_window;
};

TEST_F(X11TapePresenterTest, EachTickShowsItsFrameAtItsPlace) {
    std::unique_ptr<TapePresenter> presenter = CreateX11TapePresenter(&m_window);
    ASSERT_NE(presenter, nullptr);
    const TapeShow show = Show();
    ASSERT_TRUE(presenter->Start(show));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter->CurrentTick() >= 20; }));
    const std::int64_t tick = presenter->Stop();
    EXPECT_GE(tick, 20);
    EXPECT_EQ(presenter->CurrentTick(), tick);
    // The last frame sent is the one on the screen, where it was asked to be, and nothing else moved.
    EXPECT_EQ(OnScreen(m_window, QRect(30, 40, 50, 20)), show.tape.copy(show.offsetAt(tick), 0, 50, 20));
    for (const QPoint outside : {QPoint(29, 45), QPoint(80, 45), QPoint(40, 39), QPoint(40, 60)}) {
        EXPECT_EQ(OnScreen(m_window, QRect(outside, QSize(1, 1))).pixel(0, 0), kBackground) << outside.x();
    }
    // Stopped means stopped.
    QTest::qWait(30);
    EXPECT_EQ(presenter->CurrentTick(), tick);
}

TEST_F(X11TapePresenterTest, StartsAtTheTickItIsGivenAndStopsAtOnce) {
    std::unique_ptr<TapePresenter> presenter = CreateX11TapePresenter(&m_window);
    ASSERT_NE(presenter, nullptr);
    TapeShow show = Show(1000);
    show.period = std::chrono::hours(1);
    ASSERT_TRUE(presenter->Start(show));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter->CurrentTick() == 1000; }));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(presenter->Stop(), 1000);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5)) << "Stop waits for no tick";
    EXPECT_EQ(presenter->Stop(), 1000) << "a second Stop is harmless";
    // A new show replaces the old one; destroying the presenter stops it.
    ASSERT_TRUE(presenter->Start(Show(7)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter->CurrentTick() > 7; }));
    presenter.reset();
}

TEST_F(X11TapePresenterTest, RefusesWhatItCannotShow) {
    std::unique_ptr<TapePresenter> presenter = CreateX11TapePresenter(&m_window);
    ASSERT_NE(presenter, nullptr);
    struct Case {
        const char *what;
        TapeShow show;
    };
    Case cases[] = {{"no tape", Show()},
                    {"frame wider than the tape", Show()},
                    {"no offsets", Show()},
                    {"tape wider than X allows", Show()}};
    cases[0].show.tape = QImage();
    cases[1].show.frameWidth = 401;
    cases[2].show.offsetAt = nullptr;
    cases[3].show.tape = QImage(40000, 2, QImage::Format_RGB32);
    for (Case &c : cases) {
        EXPECT_FALSE(presenter->Start(c.show)) << c.what;
        EXPECT_EQ(presenter->Stop(), 0) << c.what;
    }
}

// The status line on X11 is shown by the presenter: the picture moves while its own timer sleeps.
TEST_F(X11TapePresenterTest, StatusLineScrollsThroughThePresenter) {
    auto *text = new CScrollText(&m_window);
    text->setGeometry(22, 40, 252, 23);
    text->SetFont(QFont(QStringLiteral("Sans Serif"), 12));
    text->SetPeriod(10);
    text->show();
    text->SetText(QStringLiteral("Tuning to Radio Quarvel, please wait..."));
    text->Start();
    ASSERT_TRUE(text->IsPresented());
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->CurrentTick() > 150; }));
    const QImage early = OnScreen(m_window, text->geometry());
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->CurrentTick() > 170; }));
    EXPECT_NE(OnScreen(m_window, text->geometry()), early);
    text->Stop();
    EXPECT_FALSE(text->IsTicking());
    EXPECT_EQ(OnScreen(m_window, text->geometry()), text->CurrentFrame());
}

std::atomic<int> g_xcbErrors{0};

void CountXcbErrors(QtMsgType, const QMessageLogContext &, const QString &message) {
    if (message.contains(QLatin1String("XCB error"))) {
        ++g_xcbErrors;
    }
}

// The window under the presenter may be remade (a new stay-on-top flag) or go away: the presenter
// is stopped before, so the X server never sees a copy to a window that is gone.
TEST_F(X11TapePresenterTest, StatusLineOutlivesNoWindow) {
    g_xcbErrors = 0;
    // Qt reports the server's errors as debug messages.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(CountXcbErrors);
    auto *window = new Backdrop;
    window->setGeometry(60, 60, 300, 100);
    auto *text = new CScrollText(window);
    text->setGeometry(22, 40, 252, 23);
    text->SetPeriod(1);
    text->SetText(QStringLiteral("Quarvel"));
    text->Start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(text->IsPresented());
    for (const bool onTop : {true, false}) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return text->IsPresented(); })) << "on the new window";
        const std::int64_t tick = text->CurrentTick();
        EXPECT_TRUE(QTest::qWaitFor([&] { return text->CurrentTick() > tick + 5; })) << onTop;
    }
    delete window;
    QTest::qWait(100); // any error from the server has arrived
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(g_xcbErrors.load(), 0);
}

} // namespace
} // namespace quarvel

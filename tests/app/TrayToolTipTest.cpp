/*
 * Checks TrayToolTip, which maps playback state to the tray icon's text, against a table of cases
 * run in one loop. Each case gives whether the stream plays, the station name, the title and the
 * sleep timer's stop time, and the expected tip. The tip is the product name alone unless it is
 * playing with a station name or a stop time is set. In those cases lines follow for the station
 * and title, and for the stop time in local HH:mm.
 */
#include "player/app/TrayToolTip.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

TEST(TrayToolTipTest, NamesWhatPlaysAndWhenTheSleepTimerStops) {
    // Local 23:45, whatever zone the test runs in: the tip speaks the user's clock.
    const QDateTime stop(QDate(2026, 3, 1), QTime(23, 45), Qt::LocalTime);
    // One row of the table; the name is printed with a failing expectation so the case can be
    // found.
    struct Case {
        const char *name;
        TrayToolTipInputs inputs;
        QString tip;
    };
    // Worked cuts: 5000 x give "FIP: " plus 114 x and an ellipsis. With 113 x followed by three
    // characters of two UTF-16 units each, a cut at 114 would keep half a pair, so only the 113 x
    // remain. The UTC copy of the stop is shown back in local time.
    const Case cases[] = {
        {"idle", {}, QStringLiteral("Quarvel")},
        {"connecting says nothing of the station",
         {false, QStringLiteral("Radio Paradise"), QStringLiteral("Old title"), {}},
         QStringLiteral("Quarvel")},
        {"playing without a title",
         {true, QStringLiteral("Radio Paradise"), {}, {}},
         QStringLiteral("Quarvel\nRadio Paradise")},
        {"playing with a title",
         {true, QStringLiteral("Radio Paradise"), QStringLiteral("Nina Simone - Sinnerman"), {}},
         QStringLiteral("Quarvel\nRadio Paradise: Nina Simone - Sinnerman")},
        {"a blank title is no title",
         {true, QStringLiteral("Radio Paradise"), QStringLiteral("  "), {}},
         QStringLiteral("Quarvel\nRadio Paradise")},
        {"playing without a name", {true, {}, QStringLiteral("Some title"), {}}, QStringLiteral("Quarvel")},
        {"the sleep timer alone", {false, {}, {}, stop}, QStringLiteral("Quarvel\nQuarvel stops at 23:45")},
        {"the sleep timer stored in UTC",
         {false, {}, {}, stop.toUTC()},
         QStringLiteral("Quarvel\nQuarvel stops at 23:45")},
        {"a title of kilobytes is cut to a line",
         {true, QStringLiteral("FIP"), QString(5000, QLatin1Char('x')), {}},
         QStringLiteral("Quarvel\nFIP: ") + QString(114, QLatin1Char('x')) + QChar(0x2026)},
        {"the cut never splits a character",
         {true,
          QStringLiteral("FIP"),
          QString(113, QLatin1Char('x')) + QStringLiteral("\U0001F3B5").repeated(3),
          {}},
         QStringLiteral("Quarvel\nFIP: ") + QString(113, QLatin1Char('x')) + QChar(0x2026)},
        {"everything",
         {true, QStringLiteral("FIP"), QStringLiteral("Miles Davis - So What"), stop},
         QStringLiteral("Quarvel\nFIP: Miles Davis - So What\nQuarvel stops at 23:45")},
    };
    // EXPECT_EQ does not abort, so every case is checked even after one fails.
    for (const Case &c : cases) {
        EXPECT_EQ(TrayToolTip(c.inputs), c.tip) << c.name;
    }
}

} // namespace
} // namespace quarvel

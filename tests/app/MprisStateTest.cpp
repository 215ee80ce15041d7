#include "player/app/MprisState.h"
#include "player/app/CKestoCommandCentre.h"

#include <QDBusObjectPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quarvel {
namespace {

TEST(MprisStateTest, StreamTitleSplitsIntoArtistAndTitleAtTheFirstSeparator) {
    struct Case {
        const char *streamTitle;
        const char *artist;
        const char *title;
    };
    const Case cases[] = {
        {"Guns N' Roses - Sweet Child O' Mine", "Guns N' Roses", "Sweet Child O' Mine"},
        {"A - B - C", "A", "B - C"},
        {"  Café Tacvba -  Eres ", "Café Tacvba", "Eres"},
        {"AC-DC", "", "AC-DC"},
        {"Morning news", "", "Morning news"},
        {" - Untitled", "", "- Untitled"},
        {"Artist - ", "", "Artist -"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const TitleParts parts = SplitStreamTitle(QString::fromUtf8(c.streamTitle));
        EXPECT_EQ(parts.artist, QString::fromUtf8(c.artist)) << c.streamTitle;
        EXPECT_EQ(parts.title, QString::fromUtf8(c.title)) << c.streamTitle;
    }
}

TEST(MprisStateTest, TunedPlayingReconnectingAndAwaitingSoundArePlayingTheRestIsStopped) {
    const std::pair<int, const char *> cases[] = {
        {kStateTuning, "Playing"},        {kStatePlaying, "Playing"}, {kStateReconnecting, "Playing"},
        {kStateAwaitingSound, "Playing"}, {kStateIdle, "Stopped"},    {kStateEnded, "Stopped"},
    };
    for (const auto &[state, status] : cases) {
        EXPECT_EQ(PlaybackStatusFor(state), QString::fromLatin1(status)) << state;
    }
}

TEST(MprisStateTest, NextAndPreviousFollowTheSelectionWithoutWrapping) {
    struct Case {
        int selected;
        int rows;
        bool canPlay;
        bool canGoNext;
        bool canGoPrevious;
    };
    const Case cases[] = {
        {0, 4, false, false, false},                            // nothing selected
        {1, 4, true, true, false},                              // first
        {2, 4, true, true, true},    {4, 4, true, false, true}, // last
        {1, 1, true, false, false},                             // the only one
        {0, 0, false, false, false},                            // empty playlist
    };
    MprisState state({});
    for (const Case &c : cases) {
        MprisInputs inputs;
        inputs.selectedPosition = c.selected;
        inputs.playlistRows = c.rows;
        const QVariantMap properties = state.PlayerProperties(inputs);
        EXPECT_EQ(properties.value(QStringLiteral("CanPlay")).toBool(), c.canPlay)
            << c.selected << "/" << c.rows;
        EXPECT_EQ(properties.value(QStringLiteral("CanGoNext")).toBool(), c.canGoNext)
            << c.selected << "/" << c.rows;
        EXPECT_EQ(properties.value(QStringLiteral("CanGoPrevious")).toBool(), c.canGoPrevious)
            << c.selected << "/" << c.rows;
        EXPECT_TRUE(properties.value(QStringLiteral("CanPause")).toBool());
    }
}

TEST(MprisStateTest, VolumeMapsLinearlyBothWays) {
    const std::pair<int, double> exact[] = {{0, 0.0}, {30, 0.3}, {55, 0.55}, {100, 1.0}};
    for (const auto &[volume, mpris] : exact) {
        EXPECT_DOUBLE_EQ(MprisVolumeOf(volume), mpris) << volume;
        EXPECT_EQ(VolumeOfMpris(mpris), volume) << mpris;
    }
    const std::pair<double, int> toPlayer[] = {
        {0.304, 30}, {0.306, 31}, {1.5, 100}, {-0.2, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto &[mpris, volume] : toPlayer) {
        EXPECT_EQ(VolumeOfMpris(mpris), volume) << mpris;
    }
}

QString TrackId(const QVariantMap &properties) {
    return properties.value(QStringLiteral("Metadata"))
        .toMap()
        .value(QStringLiteral("mpris:trackid"))
        .value<QDBusObjectPath>()
        .path();
}

TEST(MprisStateTest, MetadataNamesStationAndTitleWithANewTrackForEveryTitle) {
    MprisState state(QStringLiteral("file:///opt/quarvel/bin/quarvel.png"));
    MprisInputs inputs;
    EXPECT_TRUE(state.PlayerProperties(inputs).value(QStringLiteral("Metadata")).toMap().isEmpty());

    inputs.stationName = QStringLiteral("Radio Nova");
    const QVariantMap named = state.PlayerProperties(inputs);
    QVariantMap metadata = named.value(QStringLiteral("Metadata")).toMap();
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Radio Nova"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Radio Nova"));
    EXPECT_FALSE(metadata.contains(QStringLiteral("xesam:artist")));
    EXPECT_EQ(metadata.value(QStringLiteral("mpris:artUrl")).toString(),
              QStringLiteral("file:///opt/quarvel/bin/quarvel.png"));
    const QString first = TrackId(named);
    EXPECT_TRUE(first.startsWith(QStringLiteral("/net/tolvaneglobal/Quarvel/track/")));
    EXPECT_EQ(TrackId(state.PlayerProperties(inputs)), first); // nothing new: the same track

    inputs.streamTitle = QStringLiteral("Daft Punk - One More Time");
    const QVariantMap titled = state.PlayerProperties(inputs);
    metadata = titled.value(QStringLiteral("Metadata")).toMap();
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("One More Time"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Daft Punk")});
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Radio Nova"));
    const QString second = TrackId(titled);
    EXPECT_NE(second, first);

    inputs.streamTitle = QStringLiteral("Weather");
    const QString third = TrackId(state.PlayerProperties(inputs));
    EXPECT_NE(third, second);
    inputs.streamTitle = QStringLiteral("Daft Punk - One More Time"); // a title again is new again
    EXPECT_NE(TrackId(state.PlayerProperties(inputs)), second);
    inputs.stationName = QStringLiteral("Radio Two"); // so is another station
    const QString fourth = TrackId(state.PlayerProperties(inputs));
    EXPECT_NE(fourth, third);
    EXPECT_FALSE(fourth.startsWith(QStringLiteral("/org/mpris")));
}

TEST(MprisStateTest, FixedPlayerFacts) {
    MprisState state({});
    const QVariantMap properties = state.PlayerProperties({});
    EXPECT_FALSE(properties.value(QStringLiteral("CanSeek")).toBool());
    EXPECT_TRUE(properties.value(QStringLiteral("CanControl")).toBool());
    for (const char *rate : {"Rate", "MinimumRate", "MaximumRate"}) {
        EXPECT_EQ(properties.value(QString::fromLatin1(rate)).toDouble(), 1.0) << rate;
    }
}

} // namespace
} // namespace quarvel

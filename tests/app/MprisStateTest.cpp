/*
 * Tests the bus-free state behind the media-control bridge: splitting a stream title, mapping play
 * states to a PlaybackStatus, mapping volume both ways, and MprisState::PlayerProperties, which
 * turns an MprisInputs snapshot into the player-interface property map. MprisState keeps history
 * between calls: it issues a new track id when the station or title changes, and it returns the
 * same metadata when nothing visible changed. For that reason several tests call PlayerProperties
 * on one state in a set order. Cases are tables run in loops, and each failure is tagged with the
 * row that caused it.
 */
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
    // The rows show that the text is trimmed before it is split at the first " - ", and that both
    // parts are trimmed. "AC-DC" has no spaced dash and stays whole. " - Untitled" trims to "-
    // Untitled", which no longer contains " - ", so there is no artist; "Artist - " is not split
    // either, for the same reason.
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
    // Tuning, reconnecting and awaiting sound all count as Playing, because a station is on even
    // while it is silent; only idle and ended count as Stopped.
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
    // The rows fit this pattern: CanPlay holds when the selection is above 0, CanGoNext when the
    // selection is below the row count, and CanGoPrevious when it is above 1. For example, 2 of 4
    // allows both directions and 1 of 1 allows neither.
    const Case cases[] = {
        {0, 4, false, false, false},                            // nothing selected
        {1, 4, true, true, false},                              // first
        {2, 4, true, true, true},    {4, 4, true, false, true}, // last
        {1, 1, true, false, false},                             // the only one
        {0, 0, false, false, false},                            // empty playlist
    };
    // One state serves every row; each row starts from fresh inputs and sets only the selection
    // and the row count.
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
        // CanPause is true in every row, even with nothing selected.
        EXPECT_TRUE(properties.value(QStringLiteral("CanPause")).toBool());
    }
}

TEST(MprisStateTest, VolumeMapsLinearlyBothWays) {
    // The exact pairs divide by 100. The next table shows rounding to the nearest step (0.304
    // gives 30, 0.306 gives 31), clamping to 0..100, and NaN giving 0.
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
    // Digs Metadata, then mpris:trackid, and returns the object path as text.
    return properties.value(QStringLiteral("Metadata"))
        .toMap()
        .value(QStringLiteral("mpris:trackid"))
        .value<QDBusObjectPath>()
        .path();
}

TEST(MprisStateTest, MetadataNamesStationAndTitleWithANewTrackForEveryTitle) {
    // The URL given to the constructor comes back as mpris:artUrl.
    MprisState state(QStringLiteral("file:///opt/quarvel/bin/quarvel.png"));
    MprisInputs inputs;
    // With no station name the metadata map is empty.
    EXPECT_TRUE(state.PlayerProperties(inputs).value(QStringLiteral("Metadata")).toMap().isEmpty());

    inputs.stationName = QStringLiteral("Radio Nova");
    const QVariantMap named = state.PlayerProperties(inputs);
    // A station alone fills both title and album and adds no artist key.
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
    // Each new stream title issues a new id, so "Weather" gets a third one.
    const QString third = TrackId(state.PlayerProperties(inputs));
    EXPECT_NE(third, second);
    inputs.streamTitle = QStringLiteral("Daft Punk - One More Time"); // a title again is new again
    EXPECT_NE(TrackId(state.PlayerProperties(inputs)), second);
    inputs.stationName = QStringLiteral("Radio Two"); // so is another station
    const QString fourth = TrackId(state.PlayerProperties(inputs));
    EXPECT_NE(fourth, third);
    EXPECT_FALSE(fourth.startsWith(QStringLiteral("/org/mpris")));
}

// While a station is on but silent, PlaybackStatus stays Playing and the title says why, as the
// status line does; once sound plays the stream's title is back, as the same track.
TEST(MprisStateTest, TheTitleSaysBufferingOrReconnectingUntilSoundPlays) {
    struct Case {
        int playState;
        const char *title;
        const char *artist; // empty: none
    };
    const Case cases[] = {
        {kStateTuning, "Buffering Radio Nova, please wait...", ""},
        {kStateReconnecting, "Reconnecting to Radio Nova...", ""},
        {kStateAwaitingSound, "Waiting for the sound server...", ""},
        {kStatePlaying, "One More Time", "Daft Punk"},
        {kStateIdle, "One More Time", "Daft Punk"},
        {kStateEnded, "One More Time", "Daft Punk"},
    };
    for (const Case &c : cases) {
        // A fresh state per row keeps earlier rows' track history from affecting this one.
        MprisState state({});
        MprisInputs inputs;
        inputs.stationName = QStringLiteral("Radio Nova");
        inputs.streamTitle = QStringLiteral("Daft Punk - One More Time");
        inputs.playState = c.playState;
        const QVariantMap properties = state.PlayerProperties(inputs);
        const QVariantMap metadata = properties.value(QStringLiteral("Metadata")).toMap();
        EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QString::fromUtf8(c.title))
            << c.playState;
        // Joining the artist list gives an empty string when there is no artist, which is how the
        // table's empty artist is compared.
        EXPECT_EQ(metadata.value(QStringLiteral("xesam:artist")).toStringList().join(QString()),
                  QString::fromUtf8(c.artist))
            << c.playState;
        EXPECT_EQ(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Radio Nova"))
            << c.playState;
        EXPECT_EQ(properties.value(QStringLiteral("PlaybackStatus")).toString(),
                  PlaybackStatusFor(c.playState))
            << c.playState;
    }
}

// A dry spell in one song: the title changes to the status and back, once each way; the status
// said again changes nothing (no signal), and the song is the same track after it.
TEST(MprisStateTest, ADrySpellChangesTheMetadataOnlyAtItsStartAndEnd) {
    MprisState state({});
    MprisInputs inputs;
    inputs.stationName = QStringLiteral("Radio Nova");
    inputs.streamTitle = QStringLiteral("Daft Punk - One More Time");
    inputs.playState = kStatePlaying;
    const QVariant playing = state.PlayerProperties(inputs).value(QStringLiteral("Metadata"));
    inputs.playState = kStateTuning;
    const QVariant buffering = state.PlayerProperties(inputs).value(QStringLiteral("Metadata"));
    EXPECT_NE(buffering, playing);
    // Only the volume changes here, so the metadata must stay equal to the buffering value.
    inputs.volume = 40; // another refresh while buffering
    EXPECT_EQ(state.PlayerProperties(inputs).value(QStringLiteral("Metadata")), buffering);
    inputs.playState = kStatePlaying;
    // Back to playing, the metadata equals the earlier playing value in full, track id included.
    EXPECT_EQ(state.PlayerProperties(inputs).value(QStringLiteral("Metadata")), playing);
}

TEST(MprisStateTest, FixedPlayerFacts) {
    MprisState state({});
    // Even with default inputs, seeking is off, control is on and all three rates are 1.0.
    const QVariantMap properties = state.PlayerProperties({});
    EXPECT_FALSE(properties.value(QStringLiteral("CanSeek")).toBool());
    EXPECT_TRUE(properties.value(QStringLiteral("CanControl")).toBool());
    for (const char *rate : {"Rate", "MinimumRate", "MaximumRate"}) {
        EXPECT_EQ(properties.value(QString::fromLatin1(rate)).toDouble(), 1.0) << rate;
    }
}

} // namespace
} // namespace quarvel

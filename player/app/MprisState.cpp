/*
 * Works out the MPRIS Player properties from an MprisInputs snapshot. PlayerProperties maps the
 * play state through PlaybackStatusFor and the volume through MprisVolumeOf, and derives the
 * navigation flags from the selected position. Metadata builds the track map and remembers the
 * last station and title, so that each change advances a counter used in the track id. That
 * counter is the only state kept between calls, so one MprisState must serve every publish for the
 * ids to keep advancing.
 */
#include "MprisState.h"

#include "CKestoCommandCentre.h"
#include "WaitingStatus.h"

#include <QDBusObjectPath>

#include <algorithm>
#include <cmath>

namespace quarvel {

namespace {
// Track ids live outside /org/mpris, which the interface reserves for itself.
const QString kTrackPathBase = QStringLiteral("/net/tolvaneglobal/Quarvel/track/");
const QString kArtistSeparator = QStringLiteral(" - ");
} // namespace

// The text is split at the first separator: "A - B - C" gives artist "A" and title "B - C". When
// either side is empty after trimming, the whole trimmed text becomes the title.
TitleParts SplitStreamTitle(const QString &streamTitle) {
    const QString whole = streamTitle.trimmed();
    const qsizetype at = whole.indexOf(kArtistSeparator);
    if (at > 0) {
        const QString artist = whole.left(at).trimmed();
        const QString title = whole.mid(at + kArtistSeparator.size()).trimmed();
        if (!artist.isEmpty() && !title.isEmpty()) {
            return {artist, title};
        }
    }
    return {{}, whole};
}

// Tuning, playing, reconnecting and awaiting sound all read as Playing; every other state reads as
// Stopped.
QString PlaybackStatusFor(int playState) {
    switch (playState) {
    case kStateTuning:
    case kStatePlaying:
    case kStateReconnecting:
    case kStateAwaitingSound:
        return QStringLiteral("Playing");
    default:
        return QStringLiteral("Stopped");
    }
}

// 75 gives 0.75, 130 gives 1.0, and -5 gives 0.0.
double MprisVolumeOf(int volume) {
    return std::clamp(volume, 0, 100) / 100.0;
}

int VolumeOfMpris(double volume) {
    // std::clamp passes NaN through unchanged, so NaN is caught here and treated as silence.
    if (std::isnan(volume)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100.0));
}

MprisState::MprisState(QString artUrl)
    : m_artUrl(std::move(artUrl)) {}

QVariantMap MprisState::Metadata(const MprisInputs &inputs) {
    // With neither a station nor a title there is no track, and the counter is left as it is.
    if (inputs.stationName.isEmpty() && inputs.streamTitle.isEmpty()) {
        return {};
    }
    // A new station or title gives a new id: a title changing from "A - B" to "A - C" moves
    // /track/1 to /track/2, while a Refresh caused only by a volume change keeps the id.
    if (inputs.stationName != m_trackStation || inputs.streamTitle != m_trackTitle || m_trackNumber == 0) {
        m_trackStation = inputs.stationName;
        m_trackTitle = inputs.streamTitle;
        ++m_trackNumber;
    }
    QVariantMap metadata;
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(kTrackPathBase + QString::number(m_trackNumber))));
    // PlaybackStatus stays Playing while no sound plays (see the header): the title says why, as
    // the status line does, until the sound plays again.
    const QString waiting = WaitingStatusText(inputs.playState, inputs.stationName);
    const TitleParts parts = SplitStreamTitle(inputs.streamTitle);
    // While waiting for sound, the status text replaces the title and no artist is sent.
    if (!waiting.isEmpty()) {
        metadata.insert(QStringLiteral("xesam:title"), waiting);
    } else {
        metadata.insert(QStringLiteral("xesam:title"),
                        parts.title.isEmpty() ? inputs.stationName : parts.title);
        if (!parts.artist.isEmpty()) {
            metadata.insert(QStringLiteral("xesam:artist"), QStringList{parts.artist});
        }
    }
    if (!inputs.stationName.isEmpty()) {
        metadata.insert(QStringLiteral("xesam:album"), inputs.stationName);
    }
    if (!m_artUrl.isEmpty()) {
        metadata.insert(QStringLiteral("mpris:artUrl"), m_artUrl);
    }
    return metadata;
}

QVariantMap MprisState::PlayerProperties(const MprisInputs &inputs) {
    const int selected = inputs.selectedPosition;
    QVariantMap properties;
    properties.insert(QStringLiteral("PlaybackStatus"), PlaybackStatusFor(inputs.playState));
    properties.insert(QStringLiteral("Metadata"), Metadata(inputs));
    properties.insert(QStringLiteral("Volume"), MprisVolumeOf(inputs.volume));
    // Positions are one-based: with 5 rows, selection 5 gives CanGoNext false and CanGoPrevious
    // true, selection 1 gives the reverse, and 0 (nothing selected) makes Next, Previous and Play
    // all false.
    properties.insert(QStringLiteral("CanGoNext"), selected > 0 && selected < inputs.playlistRows);
    properties.insert(QStringLiteral("CanGoPrevious"), selected > 1 && selected <= inputs.playlistRows);
    properties.insert(QStringLiteral("CanPlay"), selected > 0 && selected <= inputs.playlistRows);
    // Live radio cannot pause, but shells send PlayPause only to a player that says it can;
    // Pause stops.
    properties.insert(QStringLiteral("CanPause"), true);
    // A live stream cannot be sought, and its rate is fixed at 1.0.
    properties.insert(QStringLiteral("CanSeek"), false);
    properties.insert(QStringLiteral("CanControl"), true);
    properties.insert(QStringLiteral("Rate"), 1.0);
    properties.insert(QStringLiteral("MinimumRate"), 1.0);
    properties.insert(QStringLiteral("MaximumRate"), 1.0);
    return properties;
}

} // namespace quarvel

#pragma once

// What the desktop's media controls (MPRIS) are told about the player, worked out from the command
// centre's state. No D-Bus here: the values are ready to send, the service only sends them.
//
// Choices made for live radio:
// - PlaybackStatus is "Playing" from the moment a station is tuned until it stops, reconnecting
//   included (shells show a busy player only as Playing), else "Stopped"; never "Paused".
// - Metadata describes the playing station, or the selected one while nothing plays, so a shell
//   shows what Play would start; it is empty when there is neither. While a station is on but no
//   sound plays (buffering, reconnecting, no sound server), its title is what the status line
//   says, and the stream's title again once sound plays.

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quarvel {

struct MprisInputs {
    int playState = 0;   // the command centre's play state
    QString stationName; // the playing station, else the selected one; empty: none
    QString streamTitle; // what the playing stream names, empty when nothing
    int selectedPosition = 0;
    int playlistRows = 0;
    int volume = 0; // 0 (silent) to 100
};

// A stream title "Artist - Title" split at its first " - "; artist empty when it is not so.
struct TitleParts {
    QString artist;
    QString title;
};
TitleParts SplitStreamTitle(const QString &streamTitle);

QString PlaybackStatusFor(int playState);
// The player's 0-100 volume as MPRIS's 0.0-1.0, and back (rounded, out-of-range values clamped).
double MprisVolumeOf(int volume);
int VolumeOfMpris(double volume);

class MprisState {
public:
    // artUrl: the program icon's file:// address, empty when it was not found.
    explicit MprisState(QString artUrl);

    // The Player interface's properties as things stand. Each new title or station gets a new
    // track id, so a shell knows the metadata describes something new.
    QVariantMap PlayerProperties(const MprisInputs &inputs);

private:
    QVariantMap Metadata(const MprisInputs &inputs);

    QString m_artUrl;
    QString m_trackStation;
    QString m_trackTitle;
    quint64 m_trackNumber = 0;
};

} // namespace quarvel

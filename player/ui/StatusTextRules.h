#pragma once

// The main window's status line for a selected position, as a pure rule.

#include <QString>

#include <optional>

namespace quarvel {

struct PlaybackSnapshot {
    int selectedPosition = 0;
    bool connecting = false; // a connection is under way (play state 7)
    bool playing = false;
    int playingPosition = 0;
    QString streamTitle; // what the playing stream says is playing
    QString addressName; // the name of an opened address that plays (no playlist position)
    QString alarm;       // while the alarm rings, what it says first ("Alarm 07:00"); else empty
};

// The text for the selection; nullopt while a connection is under way (the text stays as it is).
// name is the station name of the selected position. While it plays, the stream's title follows
// the name.
std::optional<QString> StatusTextFor(const PlaybackSnapshot &state, const QString &name);

// A stream title as the status line shows it: a scrolling line that takes minutes to come round
// helps nobody, so at most kShownTitleLength characters (as a reader counts them: an accented
// letter or an emoji is one), then an ellipsis.
inline constexpr int kShownTitleLength = 200;
QString ShownTitle(const QString &title);

} // namespace quarvel

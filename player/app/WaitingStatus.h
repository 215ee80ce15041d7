#pragma once

// What the player says while a station is on but no sound plays: buffering, reconnecting, or
// waiting for the sound server. The status line shows it, and the desktop's media controls show it
// as the title (their PlaybackStatus knows only Playing, Paused and Stopped).

#include <QString>

namespace quarvel {

// The text for the command centre's play state, naming the station; empty while sound plays or
// nothing is on.
QString WaitingStatusText(int playState, const QString &station);

} // namespace quarvel

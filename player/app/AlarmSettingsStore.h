#pragma once

// The wake-up alarm's settings in the group [Alarm] of the player's settings file, and the
// option that keeps the machine awake while a station plays. Like CSettingsStore, every call opens
// the file, does its access and writes it through.
//
// [Alarm] Enabled (0/1), Time (HH:MM, 24 h, local), Days (empty: once; else Mon,...,Sun),
// RadioID, Volume (0..100), FadeInSeconds, StopAfterMinutes (0: never), and LastRang, which the
// player writes: the last alarm time it rang or said missed (UTC, ISO 8601).

#include "player/app/AlarmSchedule.h"

#include <QDateTime>

namespace quarvel::alarmstore {

// Missing or unreadable values take AlarmSettings' defaults; values out of range are bounded.
AlarmSettings Read();
// 1 when written.
int Write(const AlarmSettings &settings);
// Invalid when none is kept.
QDateTime ReadLastRang();
int WriteLastRang(const QDateTime &at);
// Only Enabled: a once-only alarm switching itself off.
int WriteEnabled(bool enabled);

// [Options] KeepAwake: hold off the machine's sleep while a station plays (1, the default).
bool ReadKeepAwake();
int WriteKeepAwake(bool keep);

} // namespace quarvel::alarmstore

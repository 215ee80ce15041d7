#pragma once

// The layout of the settings file both programs read: its groups and the names of its values.

#include <QString>

namespace quarvel::text {

inline const QString kOptionsGroup = QStringLiteral("Options");
inline const QString kWindowsGroup = QStringLiteral("Windows");
inline const QString kPlaylistGroup = QStringLiteral("Playlist");
inline const QString kMiscellaneousGroup = QStringLiteral("Miscellaneous");

inline const QString kTrayIcon = QStringLiteral("TrayIcon");
inline const QString kShowQuarvel = QStringLiteral("Show Quarvel");
inline const QString kAlwaysOnTop = QStringLiteral("AlwaysOnTop");
inline const QString kCurrentPlaylistId = QStringLiteral("Current Playlist ID");
inline const QString kPlayerLeft = QStringLiteral("Player Left");
inline const QString kPlayerTop = QStringLiteral("Player Top");
inline const QString kPlayerRight = QStringLiteral("Player Right");
inline const QString kPlayerBottom = QStringLiteral("Player Bottom");
inline const QString kIsMini = QStringLiteral("IsMini");
inline const QString kSoundView = QStringLiteral("SoundView");
inline const QString kPlaylistLeft = QStringLiteral("Playlist Left");
inline const QString kPlaylistTop = QStringLiteral("Playlist Top");
inline const QString kPlaylistRight = QStringLiteral("Playlist Right");
inline const QString kPlaylistBottom = QStringLiteral("Playlist Bottom");
inline const QString kPLBinded = QStringLiteral("PLBinded");
inline const QString kPLBottomBinded = QStringLiteral("PLBottomBinded");
inline const QString kPLVisible = QStringLiteral("PLVisible");
inline const QString kVolume = QStringLiteral("Volume");
inline const QString kQuarvelUid = QStringLiteral("Quarvel UID");
// The station database's raw key with the salt of the file it opens (Miscellaneous group).
inline const QString kDatabaseKey = QStringLiteral("Database Key");
inline const QString kUseTime = QStringLiteral("UseTime");
inline const QString kCovert = QStringLiteral("Covert");
inline const QString kReport = QStringLiteral("Report");
// The setting behind the usage-report check box (Options group; 1 = send; unset = 0: the user is
// asked first).
inline const QString kUsageReports = QStringLiteral("SendUsageReports");
// Set once the player has said that no tray took its icon (Options group; said once per installation).
inline const QString kNoTrayHostSaid = QStringLiteral("NoTrayHostSaid");
// Set once the tray has said that the player plays on there (Options group; said once per installation).
inline const QString kTrayNoteSaid = QStringLiteral("TrayNoteSaid");
// How long after start a tray host may take to appear before the player says there is none, in
// milliseconds (Options group; not written by the player: the tests shorten the wait with it).
inline const QString kTrayHostWait = QStringLiteral("TrayHostWait");
// The folder recordings go to (Options group; missing or empty: the music folder's "Quarvel").
inline const QString kRecordingFolder = QStringLiteral("RecordingFolder");
// The setting that overrides the update server's compiled-in base.
inline const QString kUpdateServerSetting = QStringLiteral("Update Server");
// The community directory's servers (top level, comma-separated base addresses): when set, they
// replace finding the servers through DNS.
inline const QString kDirectoryServersSetting = QStringLiteral("Directory Servers");
// The run-at-logon entry: an XDG autostart file in the user's autostart folder.
inline const QString kAutostartFileName = QStringLiteral("quarvel.desktop");

} // namespace quarvel::text

#pragma once

// The player's persistent settings. Stateless: every call opens the settings file, does its one
// access, writes it through and closes it, so any number of stores may exist at once.
// Every operation returns 1 on success and 0 on failure. A failed read leaves its output as it
// was, which is how each caller's default (see SettingDefaults) takes effect: set it first.

#include <QString>
#include <QStringList>

namespace quarvel {

// A screen rectangle stored as four values; right and bottom lie just past the window.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ScreenRect &, const ScreenRect &) = default;
};

namespace SettingDefaults {
inline constexpr int kTrayIcon = 0;
inline constexpr int kShowQuarvel = 1;
inline constexpr int kAlwaysOnTop = 1;
inline constexpr int kCurrentPlaylistId = 0;
inline constexpr int kPlayerLeft = 300;
inline constexpr int kPlayerTop = 50;
inline constexpr int kIsMini = 0;
inline constexpr int kSoundView = 0;
inline constexpr int kPLVisible = 0;
inline constexpr int kVolume = 50;
inline constexpr int kUseTime = 0;
inline constexpr int kCovert = 0;
inline constexpr int kReport = 0;
// Asked first: nothing leaves the machine until the user checks the box.
inline constexpr int kUsageReports = 0;
inline constexpr int kNoTrayHostSaid = 0;
inline constexpr int kTrayNoteSaid = 0;
inline constexpr int kTrayHostWaitMs = 10000;
} // namespace SettingDefaults

class CSettingsStore {
public:
    // Options
    int ReadTrayIcon(int &value) const;
    int WriteTrayIcon(int value) const;
    int ReadShowQuarvel(int &value) const;
    int WriteShowQuarvel(int value) const;
    int ReadAlwaysOnTop(int &value) const;
    int WriteAlwaysOnTop(int value) const;
    // 1 = the two usage reports may be sent, 0 = never.
    int ReadUsageReports(int &value) const;
    int WriteUsageReports(int value) const;
    // 1 once the player has said that the desktop had no tray to show its icon in.
    int ReadNoTrayHostSaid(int &value) const;
    int WriteNoTrayHostSaid(int value) const;
    // 1 once the tray has said that the player plays on there when its window hides.
    int ReadTrayNoteSaid(int &value) const;
    int WriteTrayNoteSaid(int value) const;
    int ReadTrayHostWaitMs(int &value) const;
    int WriteTrayHostWaitMs(int value) const;

    // Playlist
    int ReadCurrentPlaylistId(int &value) const;
    int WriteCurrentPlaylistId(int value) const;

    // Windows. A rectangle read succeeds only when all four values are there.
    int ReadPlayerRect(ScreenRect &rect) const;
    int WritePlayerRect(const ScreenRect &rect) const;
    int ReadIsMini(int &value) const;
    int WriteIsMini(int value) const;
    // The main window's sound view: 0 analyser, 1 scope, 2 off.
    int ReadSoundView(int &value) const;
    int WriteSoundView(int value) const;
    int ReadPlaylistRect(ScreenRect &rect) const;
    int WritePlaylistRect(const ScreenRect &rect) const;
    int ReadPLBinded(int &value) const;
    int WritePLBinded(int value) const;
    int ReadPLBottomBinded(int &value) const;
    int WritePLBottomBinded(int value) const;
    int ReadPLVisible(int &value) const;
    int WritePLVisible(int value) const;

    // Miscellaneous
    int ReadVolume(int &value) const;
    int WriteVolume(int value) const;
    // The station database's kept key as text (see stationdb/DatabaseKey.h). The read empties the
    // output first.
    int ReadDatabaseKey(QString &value) const;
    int WriteDatabaseKey(const QString &value) const;
    // The folder chosen for recordings; the read empties the output first.
    int ReadRecordingFolder(QString &value) const;
    int WriteRecordingFolder(const QString &value) const;

    // Product: the installation id. The read empties the output first.
    int ReadQuarvelUid(QString &value) const;
    int WriteQuarvelUid(const QString &value) const;

    // Run at logon: the autostart entry quarvel.desktop; present means the value exists, and its
    // command is the full path of the program, followed by arguments (plain words of the program's
    // own, written as they are). The reads empty their outputs first.
    int ReadRunAtLogon(QString &programPath) const;
    int ReadRunAtLogon(QString &programPath, QStringList &arguments) const;
    int WriteRunAtLogon(const QString &programPath, const QStringList &arguments = {}) const;
    int DeleteRunAtLogon() const;
};

// The start counter and the two usage flags, on the product level of the same store.
int ReadUseTime(int &value);
int WriteUseTime(int value);
int ReadCovert(int &value);
int WriteCovert(int value);
int ReadReport(int &value);
int WriteReport(int value);

// Where the settings file and the autostart entry live (for tests and diagnostics).
QString SettingsFilePath();
QString AutostartFilePath();

} // namespace quarvel

#pragma once

// The pop-up menu's entries and the rules that check and enable them. No widgets: the menu window
// draws what PrepareMenu returns and hands the chosen command id to the command centre.

#include <QList>
#include <QString>

namespace quarvel {

namespace menu {
inline constexpr int kPlay = 40015;
inline constexpr int kStop = 40017;
inline constexpr int kStationInfo = 40023;
inline constexpr int kRecord = 40301;
inline constexpr int kNextStation = 40018;
inline constexpr int kPrevStation = 40019;
inline constexpr int kShowPlaylist = 40010;
inline constexpr int kSwitchToMinibar = 40027;
inline constexpr int kAlwaysOnTop = 40025;
inline constexpr int kOptions = 40024;
inline constexpr int kUpdateDatabase = 32773;
inline constexpr int kVisitWebsite = 32771;
inline constexpr int kOnlineHelp = 32772;
inline constexpr int kAbout = 40011;
inline constexpr int kExit = 40012;
// First while the main window is hidden in the tray.
inline constexpr int kShowQuarvel = 40013;
// Addresses and files of the user's own.
inline constexpr int kOpenAddress = 40101;
inline constexpr int kImportPlaylist = 40102;
inline constexpr int kExportPlaylist = 40103;
inline constexpr int kImportStationList = 40104;
// Sleep timer and wake-up alarm.
inline constexpr int kSleepTimer = 40201; // the submenu
inline constexpr int kSleepOff = 40202;
inline constexpr int kSleep15 = 40203;
inline constexpr int kSleep30 = 40204;
inline constexpr int kSleep45 = 40205;
inline constexpr int kSleep60 = 40206;
inline constexpr int kSleep90 = 40207;
inline constexpr int kSleepOther = 40208;
inline constexpr int kAlarm = 40209;
inline constexpr int kSnooze = 40210;
inline constexpr int kSeparator = 0;
} // namespace menu

// What the entries depend on, read from the command centre and the windows when the menu opens.
struct MenuInputs {
    int selectedPosition = 0;
    int playingPosition = 0;
    int playState = 6;
    bool playlistShown = false;
    bool mainShown = true;
    bool mainMinimised = false;
    int isMini = 0;
    int alwaysOnTop = 1;
    bool addressPlaying = false; // an opened address (no playlist position) plays or connects
    int sleepMinutesLeft = 0;    // 0: the sleep timer is off
    int sleepMinutesSet = 0;     // what the running timer was set to
    bool alarmRinging = false;
    bool recording = false;
};

struct MenuEntry {
    int id = menu::kSeparator; // kSeparator: a separator line
    QString text;
    bool enabled = true;
    bool checked = false;
    bool checkable = false;
};

// The minutes of a sleep-timer entry (menu::kSleep15 ... kSleep90); 0 for Off, -1 for others.
int SleepMinutesOf(int commandId);

// Every entry in its order, with its check mark and enabled state for these inputs.
QList<MenuEntry> PrepareMenu(const MenuInputs &inputs);
// The entries of the submenu an entry opens; empty for an entry that opens none.
QList<MenuEntry> PrepareSubmenu(int entryId, const MenuInputs &inputs);

} // namespace quarvel

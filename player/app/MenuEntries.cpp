/*
 * Builds the pop-up menu's entry list and the sleep-timer submenu from a MenuInputs snapshot, with
 * no widgets involved. PrepareMenu asks PlayEntryStates for the enabled states of Play, Stop and
 * Station info, then lays out the fixed entries in order, putting the Show entry first only while
 * the main window is hidden. kSleepChoices is the one table that both PrepareSubmenu and
 * SleepMinutesOf read, so a submenu id chosen by the user maps back to its minutes.
 */
#include "MenuEntries.h"

#include "AppTexts.h"

namespace quarvel {

namespace {
// The play-state values the rules below compare against; every other state falls through to the
// last rule of PlayEntryStates.
constexpr int kStateTuning = 7;
constexpr int kStatePlaying = 3;

// Enabled states of Play, Stop and Station info, in that order, as PlayEntryStates returns them.
struct PlayEntries {
    bool play;
    bool stop;
    bool info;
};

// The rules run in this order; the first that matches decides. A playing position of -1 and a
// selected position of -1 never occur in this player but are kept as the rules' own cases.
PlayEntries PlayEntryStates(const MenuInputs &in) {
    if (in.playingPosition == -1) {
        return {false, false, true};
    }
    // An opened address can be stopped like a station; it has no station to show or play again.
    if (in.addressPlaying && (in.selectedPosition == -1 || in.selectedPosition == 0)) {
        // Stop is enabled for an opened address in every state except tuning; Play and Station
        // info stay off.
        return {false, in.playState != kStateTuning, false};
    }
    // Nothing selected and no address playing: all three entries are off.
    if (in.selectedPosition == -1 || in.selectedPosition == 0) {
        return {false, false, false};
    }
    // A station being tuned can be neither played again nor stopped from the menu; only its info
    // is offered.
    if (in.playState == kStateTuning) {
        return {false, false, true};
    }
    if (in.playState == kStatePlaying) {
        return {false, true, true};
    }
    // Any other state, for example the MenuInputs default of 6, offers Play and info but not Stop.
    return {true, false, true};
}
struct SleepChoice {
    int id;
    int minutes;
};
// The submenu shows these in this order; a minutes value of 0 marks the Off entry.
constexpr SleepChoice kSleepChoices[] = {{menu::kSleepOff, 0}, {menu::kSleep15, 15}, {menu::kSleep30, 30},
                                         {menu::kSleep45, 45}, {menu::kSleep60, 60}, {menu::kSleep90, 90}};

} // namespace

// A linear search of kSleepChoices: kSleep45 gives 45, kSleepOff gives 0, and any id not in the
// table, kSleepOther included, gives -1.
int SleepMinutesOf(int commandId) {
    for (const SleepChoice &choice : kSleepChoices) {
        if (choice.id == commandId) {
            return choice.minutes;
        }
    }
    return -1;
}

QList<MenuEntry> PrepareSubmenu(int entryId, const MenuInputs &inputs) {
    // The sleep timer is the only entry that opens a submenu.
    if (entryId != menu::kSleepTimer) {
        return {};
    }
    QList<MenuEntry> entries;
    for (const SleepChoice &choice : kSleepChoices) {
        const QString label =
            choice.minutes == 0 ? text::kMenuSleepOff : text::kMenuSleepMinutes.arg(choice.minutes);
        // Off is checked when no timer runs; a minutes entry is checked only while a timer runs
        // that was set to exactly those minutes, so a timer set to 20 through Other checks none of
        // them.
        const bool chosen = choice.minutes == 0
                                ? inputs.sleepMinutesLeft == 0
                                : inputs.sleepMinutesLeft > 0 && choice.minutes == inputs.sleepMinutesSet;
        // Fields in order: id, text, enabled, checked, checkable; every preset choice is enabled
        // and checkable.
        entries.append({choice.id, label, true, chosen, true});
    }
    // Other is always enabled but never checked, since it has no fixed minutes of its own.
    entries.append({menu::kSleepOther, text::kMenuSleepOther, true, false, false});
    return entries;
}

QList<MenuEntry> PrepareMenu(const MenuInputs &inputs) {
    const PlayEntries play = PlayEntryStates(inputs);
    // A hidden or minimised main window has no playlist to show and no view to switch.
    const bool windowUsable = inputs.mainShown && !inputs.mainMinimised;
    // A default MenuEntry has id kSeparator, which the menu draws as a separator line.
    const MenuEntry separator;
    QList<MenuEntry> entries;
    // While the main window is hidden, Show and a separator come before every other entry.
    if (!inputs.mainShown) {
        entries = {{menu::kShowQuarvel, text::kMenuShowQuarvel, true, false, false}, separator};
    }
    // The rest of the menu, in its fixed order; the fields are id, text, enabled, checked,
    // checkable.
    entries += {
        {menu::kPlay, text::kMenuPlay, play.play, false, false},
        {menu::kStop, text::kMenuStop, play.stop, false, false},
        {menu::kStationInfo, text::kMenuStationInfo, play.info, false, false},
        // Recording needs a stream that plays; one under way can always be ended.
        {menu::kRecord, text::kMenuRecord, inputs.playState == kStatePlaying || inputs.recording,
         inputs.recording, true},
        {menu::kNextStation, text::kMenuNextStation, true, false, false},
        {menu::kPrevStation, text::kMenuPrevStation, true, false, false},
        separator,
        {menu::kSleepTimer,
         inputs.sleepMinutesLeft > 0 ? text::kMenuSleepTimerLeft.arg(inputs.sleepMinutesLeft)
                                     : text::kMenuSleepTimer,
         true, false, false},
        {menu::kAlarm, text::kMenuAlarm, true, false, false},
        {menu::kSnooze, text::kMenuSnooze, inputs.alarmRinging, false, false},
        separator,
        {menu::kShowPlaylist, text::kMenuShowPlaylist, windowUsable, inputs.playlistShown, true},
        {menu::kSwitchToMinibar, text::kMenuSwitchToMinibar, windowUsable, inputs.isMini == 1, true},
        {menu::kAlwaysOnTop, text::kMenuAlwaysOnTop, true, inputs.alwaysOnTop != 0, true},
        {menu::kOptions, text::kMenuOptions, true, false, false},
        {menu::kUpdateDatabase, text::kMenuUpdateDatabase, true, false, false},
        separator,
        {menu::kOpenAddress, text::kMenuOpenAddress, true, false, false},
        {menu::kImportPlaylist, text::kMenuImportPlaylist, true, false, false},
        {menu::kExportPlaylist, text::kMenuExportPlaylist, true, false, false},
        {menu::kImportStationList, text::kMenuImportStationList, true, false, false},
        separator,
        {menu::kVisitWebsite, text::kMenuVisitWebsite, true, false, false},
        {menu::kOnlineHelp, text::kMenuOnlineHelp, true, false, false},
        {menu::kAbout, text::kMenuAbout, true, false, false},
        separator,
        {menu::kExit, text::kMenuExit, true, false, false},
    };
    return entries;
}

} // namespace quarvel

#pragma once

// What the sound view shows, in the order a click steps through, and when its timer may run.

namespace quarvel {

enum class SoundViewMode : int { Analyser = 0, Scope = 1, Off = 2 };

inline SoundViewMode NextSoundViewMode(SoundViewMode mode) {
    switch (mode) {
    case SoundViewMode::Analyser:
        return SoundViewMode::Scope;
    case SoundViewMode::Scope:
        return SoundViewMode::Off;
    case SoundViewMode::Off:
        break;
    }
    return SoundViewMode::Analyser;
}

// A stored value read back: anything unknown is the analyser.
inline SoundViewMode SoundViewModeFromSetting(int value) {
    return value == static_cast<int>(SoundViewMode::Scope) || value == static_cast<int>(SoundViewMode::Off)
               ? static_cast<SoundViewMode>(value)
               : SoundViewMode::Analyser;
}

// Frames are drawn only while someone can see them move: something plays, the view is on and the
// window is on the screen. Otherwise no timer runs at all.
inline bool SoundViewAnimates(SoundViewMode mode, bool playing, bool shown, bool minimised) {
    return mode != SoundViewMode::Off && playing && shown && !minimised;
}

} // namespace quarvel

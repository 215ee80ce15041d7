#pragma once

// When the machine is kept awake: while a station plays, tunes or reconnects, and the option
// "Keep the computer awake while playing" is on. Stop lets it sleep again at once.
//
// Thread: the user-interface thread.

namespace quarvel {

class SleepInhibitor;

class KeepAwake {
public:
    // inhibitor: not owned, outlives this object.
    explicit KeepAwake(SleepInhibitor &inhibitor);

    void SetEnabled(bool enabled);
    // Something plays, tunes or reconnects (true), or nothing does.
    void OnPlaying(bool playing);

private:
    void Apply();

    SleepInhibitor &m_inhibitor;
    bool m_enabled = true;
    bool m_playing = false;
};

} // namespace quarvel

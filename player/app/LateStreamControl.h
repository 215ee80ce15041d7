#pragma once

// The stream player loaded after start-up. Its libraries (FFmpeg, the sound server's client) take
// a good part of a start to load, and nothing needs them before the first playback: Preload loads
// them on a worker thread once the window shows, and the player itself is made on the owner's
// thread at its first use. A call that needs the player before the load has finished waits for
// it; WhenReady lets the owner carry such a call out when the load has ended instead. A load that
// failed fails Initialize and Open as the player's own failures do.
//
// Thread: the owner's, except the loader, which runs on the worker thread it alone uses.

#include "player/app/StreamControl.h"

#include <QObject>

#include <functional>
#include <future>
#include <memory>

namespace quarvel {

class LateStreamControl final : public StreamControl {
public:
    // Makes the player for a sink; empty when the player could not be loaded.
    using Maker = std::function<std::unique_ptr<StreamControl>(PlayerStatusSink *)>;
    // Runs on the worker thread.
    using Loader = std::function<Maker()>;

    // The result of Initialize and Open when the player could not be loaded (E_FAIL).
    static constexpr std::int32_t kNotLoaded = static_cast<std::int32_t>(0x80004005u);

    // sink: not owned; it receives the player's statuses once the player is made.
    LateStreamControl(Loader loader, PlayerStatusSink *sink);
    ~LateStreamControl() override;
    LateStreamControl(const LateStreamControl &) = delete;
    LateStreamControl &operator=(const LateStreamControl &) = delete;

    void Preload() override;
    std::int32_t Initialize() override;
    std::int32_t Open(const QString &address) override;
    // Without a player nothing plays: Stop and Close answer as a fresh player does, at once.
    std::int32_t Stop() override;
    std::int32_t Close() override;
    // Without a player the level waits for it and 0 is returned.
    std::int32_t SetVolume(int level) override;
    bool WhenReady(std::function<void()> ready) override;
    // Without a player both wait for it.
    void SetFadeGain(double gain) override;
    void SetAlarmTone(bool on) override;
    // Without a player nothing is heard: 0, and no wait for the load.
    int ReadHeard(std::int64_t atNs, std::span<float> out) override;
    // Without a player nothing plays, so nothing records.
    std::int32_t SetRecording(bool on, const QString &root, const QString &station) override;

    // The player has been made (tests).
    bool HasPlayer() const { return m_player != nullptr; }

private:
    // Waits for the load when it is under way (starting it when it is not) and makes the player;
    // null when the load failed.
    StreamControl *Player();
    // Owner's thread, posted by the worker once the loader has returned.
    void OnLoaded();

    Loader m_loader;
    PlayerStatusSink *const m_sink;
    // Carries the worker's word to the owner's thread; what it still carries when the control
    // goes is dropped with it. Declared before m_load, which waits for the worker first.
    QObject m_notice;
    std::function<void()> m_ready; // kept by WhenReady until the load has ended
    std::future<Maker> m_load;     // valid from Preload until the player is made
    bool m_loadFailed = false;
    std::unique_ptr<StreamControl> m_player;
    int m_pendingVolume = -1; // set before the player was made; -1: none
    double m_pendingGain = 1.0;
};

} // namespace quarvel

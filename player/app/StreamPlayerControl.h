/*
 * Declares the StreamControl that owns a StreamPlayer and, from the first time the alarm tone is
 * wanted, an AlarmTonePlayer. It cannot be copied because it owns both. The forward declarations
 * keep the players' headers out of the files that include this one.
 */
#pragma once

// The real stream player behind the command centre's StreamControl.

#include "player/app/StreamControl.h"

#include <memory>

namespace quarvel {

class PlayerStatusSink;
class AlarmTonePlayer;
class StreamPlayer;

class StreamPlayerControl final : public StreamControl {
public:
    explicit StreamPlayerControl(PlayerStatusSink *sink);
    // The destructor is defined in the .cpp, where both owned types are complete, so that the
    // unique_ptrs can destroy them.
    ~StreamPlayerControl() override;
    StreamPlayerControl(const StreamPlayerControl &) = delete;
    StreamPlayerControl &operator=(const StreamPlayerControl &) = delete;

    std::int32_t Initialize() override;
    std::int32_t Open(const QString &address) override;
    std::int32_t Stop() override;
    std::int32_t Close() override;
    std::int32_t SetVolume(int level) override;
    void SetFadeGain(double gain) override;
    void SetAlarmTone(bool on) override;
    int ReadHeard(std::int64_t atNs, std::span<float> out) override;
    std::int32_t SetRecording(bool on, const QString &root, const QString &station) override;

private:
    std::unique_ptr<StreamPlayer> m_player;
    std::unique_ptr<AlarmTonePlayer> m_tone; // made at its first use
    // The last fade level set; 1.0 is full level.
    double m_fadeGain = 1.0;
    // -1 until SetVolume is first called; the tone takes a volume only in the range 0..100.
    int m_volume = -1;
};

} // namespace quarvel

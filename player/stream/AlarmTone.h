#pragma once

// The built-in alarm sound, made by the program: bursts of an 880 Hz tone with two weaker
// overtones (which make it carry on small speakers), four short beeps and a pause, over and over.
// No sample file: the same frame number always gives the same sound.

#include <QByteArray>

#include <cstdint>

namespace quarvel {

class AlarmTone {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr double kFrequency = 880.0;
    // One pattern: four beeps of 100 ms, 50 ms apart, then a pause, 1.1 s in all.
    static constexpr int kPatternMs = 1100;

    // Interleaved stereo 16-bit PCM for `frames` frames from frame `first` on.
    static QByteArray Render(std::int64_t first, int frames);
};

} // namespace quarvel

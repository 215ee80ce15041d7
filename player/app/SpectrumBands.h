#pragma once

// The analyser's bands: a Hann-windowed FFT of the latest samples, gathered into 19 bands spaced
// evenly on a logarithmic scale from 50 Hz to 16 kHz (as the ear spaces pitches), each the power of
// all the bins in it (so that the wide high bands show the noise and cymbals that spread over many
// bins), shown over a 60 dB range: a full-scale sine fills its band, silence leaves it empty.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace quarvel {

class SpectrumBands {
public:
    static constexpr std::size_t kBandCount = 19;
    static constexpr std::size_t kWindowSamples = 2048; // 46 ms at 44.1 kHz: one frame's worth
    static constexpr double kLowestHz = 50.0;
    static constexpr double kHighestHz = 16000.0;
    static constexpr double kRangeDb = 60.0;

    using Levels = std::array<float, kBandCount>;

    SpectrumBands();

    // samples: the latest kWindowSamples mono samples (-1..1). Each level 0..1.
    Levels Measure(std::span<const float> samples, int sampleRate);
    // The band a frequency falls in, or -1 outside them all.
    static int BandOf(double hz);

private:
    struct BinRange {
        std::size_t first = 0;
        std::size_t last = 0; // one past
    };

    void Transform();
    void PlaceBands(int sampleRate);

    std::vector<float> m_window;    // the Hann weights
    std::vector<float> m_twiddleRe; // e^(-2 pi i k / N), k < N / 2
    std::vector<float> m_twiddleIm;
    std::vector<float> m_re; // work space
    std::vector<float> m_im;
    std::vector<std::size_t> m_bitReversed; // the FFT's input order
    std::array<BinRange, kBandCount> m_bands{};
    int m_bandsRate = 0; // the rate m_bands were placed for
};

} // namespace quarvel

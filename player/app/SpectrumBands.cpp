/*
 * Turns the newest window of samples into per-band levels. The constructor precomputes a Hann
 * window, the FFT twiddle factors and the bit-reversal permutation. Measure places the windowed
 * samples in bit-reversed order and runs the in-place radix-2 Transform. It then sums bin powers
 * per band and maps decibels, relative to a full-scale sine, onto 0..1. Bands are spaced
 * logarithmically between kLowestHz and kHighestHz, and PlaceBands caches their bin ranges for the
 * rate kept in m_bandsRate.
 */
#include "player/app/SpectrumBands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quarvel {

namespace {

constexpr std::size_t kSize = SpectrumBands::kWindowSamples;

// Edges are geometric: edge b is kLowestHz·(kHighestHz/kLowestHz)^(b/kBandCount). Edge 0 is
// kLowestHz and edge kBandCount is kHighestHz.
double BandEdge(std::size_t band) {
    const double ratio = SpectrumBands::kHighestHz / SpectrumBands::kLowestHz;
    return SpectrumBands::kLowestHz *
           std::pow(ratio, static_cast<double>(band) / static_cast<double>(SpectrumBands::kBandCount));
}

} // namespace

SpectrumBands::SpectrumBands()
    : m_window(kSize)
    , m_twiddleRe(kSize / 2)
    , m_twiddleIm(kSize / 2)
    , m_re(kSize)
    , m_im(kSize)
    , m_bitReversed(kSize) {
    const double twoPi = 2.0 * std::numbers::pi;
    for (std::size_t i = 0; i < kSize; ++i) {
        m_window[i] = static_cast<float>(0.5 - 0.5 * std::cos(twoPi * static_cast<double>(i) / kSize));
    }
    for (std::size_t k = 0; k < kSize / 2; ++k) {
        const double angle = -twoPi * static_cast<double>(k) / kSize;
        m_twiddleRe[k] = static_cast<float>(std::cos(angle));
        m_twiddleIm[k] = static_cast<float>(std::sin(angle));
    }
    std::size_t bits = 0;
    // bits is log2 of kSize; the permutation and the radix-2 passes hold only when kSize is a
    // power of two.
    while ((std::size_t{1} << bits) < kSize) {
        ++bits;
    }
    for (std::size_t i = 0; i < kSize; ++i) {
        std::size_t reversed = 0;
        for (std::size_t b = 0; b < bits; ++b) {
            // Reverses the low bits of i: with 3 bits, 1 (001) maps to 4 (100) and 6 (110) to 3
            // (011).
            reversed |= ((i >> b) & 1U) << (bits - 1 - b);
        }
        m_bitReversed[i] = reversed;
    }
}

int SpectrumBands::BandOf(double hz) {
    if (hz < kLowestHz || hz >= kHighestHz) {
        return -1;
    }
    const double position = std::log(hz / kLowestHz) / std::log(kHighestHz / kLowestHz);
    // Frequencies outside [kLowestHz, kHighestHz) give -1; min keeps floating-point rounding near
    // the top edge from naming a band past the last.
    return std::min(static_cast<int>(position * kBandCount), static_cast<int>(kBandCount) - 1);
}

// In place, iterative radix 2 over m_re and m_im (already in bit-reversed order). Plain float
// arithmetic: std::complex's product checks for infinities at every multiplication.
void SpectrumBands::Transform() {
    // Each pass doubles the butterfly length; stride takes every (kSize/length)th twiddle, so the
    // first pass uses only twiddle 0 (which is 1).
    for (std::size_t length = 2; length <= kSize; length *= 2) {
        const std::size_t half = length / 2;
        const std::size_t stride = kSize / length;
        for (std::size_t start = 0; start < kSize; start += length) {
            for (std::size_t k = 0; k < half; ++k) {
                const std::size_t even = start + k;
                const std::size_t odd = even + half;
                const float wr = m_twiddleRe[k * stride];
                const float wi = m_twiddleIm[k * stride];
                const float oddRe = m_re[odd] * wr - m_im[odd] * wi;
                const float oddIm = m_re[odd] * wi + m_im[odd] * wr;
                m_re[odd] = m_re[even] - oddRe;
                m_im[odd] = m_im[even] - oddIm;
                m_re[even] += oddRe;
                m_im[even] += oddIm;
            }
        }
    }
}

// Which bins make each band at this rate; worked out again only when the rate changes.
void SpectrumBands::PlaceBands(int sampleRate) {
    const double binHz = static_cast<double>(sampleRate) / kSize;
    const std::size_t lastBin = kSize / 2;
    for (std::size_t band = 0; band < kBandCount; ++band) {
        const double low = BandEdge(band);
        const double high = BandEdge(band + 1);
        // Taking the ceiling of both edges makes bin k belong to the band with low ≤ k·binHz <
        // high, so neighbouring ranges do not overlap.
        auto first = static_cast<std::size_t>(std::ceil(low / binHz));
        auto last = static_cast<std::size_t>(std::ceil(high / binHz));
        if (first >= last) {
            // Narrower than a bin (the lowest bands at high rates): the bin nearest its middle.
            first = static_cast<std::size_t>(std::lround(std::sqrt(low * high) / binHz));
            last = first + 1;
        }
        // Bin 0 (DC) is never summed, and last is capped at kSize/2, so the Nyquist bin and those
        // above it are excluded.
        m_bands[band] = BinRange{std::max<std::size_t>(first, 1), std::min(last, lastBin)};
    }
    m_bandsRate = sampleRate;
}

SpectrumBands::Levels SpectrumBands::Measure(std::span<const float> samples, int sampleRate) {
    Levels levels{};
    // Too few samples or no rate gives all-zero levels and leaves the cached bands alone.
    if (sampleRate <= 0 || samples.size() < kSize) {
        return levels;
    }
    if (sampleRate != m_bandsRate) {
        PlaceBands(sampleRate);
    }
    const std::span<const float> latest = samples.last(kSize);
    for (std::size_t i = 0; i < kSize; ++i) {
        // Writing to the bit-reversed index gives Transform its expected input order; m_im is
        // zeroed because the input is real.
        m_re[m_bitReversed[i]] = latest[i] * m_window[i];
        m_im[i] = 0.0F;
    }
    Transform();

    // A full-scale sine under the Hann window: its peak bin is N / 4, and its main lobe holds 1.5
    // times that bin's power.
    const double fullScalePower = 1.5 * (kSize / 4.0) * (kSize / 4.0);
    for (std::size_t band = 0; band < kBandCount; ++band) {
        double power = 0.0;
        for (std::size_t bin = m_bands[band].first; bin < m_bands[band].last; ++bin) {
            power += static_cast<double>(m_re[bin] * m_re[bin] + m_im[bin] * m_im[bin]);
        }
        // Zero power leaves the band at 0 and keeps log10 away from 0.
        if (power <= 0.0) {
            continue;
        }
        const double db = 10.0 * std::log10(power / fullScalePower);
        // Linear from -kRangeDb dB (0) to 0 dB (1): a band at -kRangeDb/2 dB shows 0.5, and
        // anything louder than full scale clamps to 1.
        levels[band] = static_cast<float>(std::clamp((db + kRangeDb) / kRangeDb, 0.0, 1.0));
    }
    return levels;
}

} // namespace quarvel

#include "SyntheticCatalogue.h"

#include "stationdb/StationDbTexts.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace quarvel::catalogue {

namespace {

// Splits `total` into `parts` shares falling off as 1/rank^exponent; every share is at least 1
// when total allows it.
QList<int> UnevenShares(int total, int parts, double exponent) {
    QList<double> weights;
    double sum = 0;
    for (int rank = 1; rank <= parts; ++rank) {
        weights.append(1.0 / std::pow(rank, exponent));
        sum += weights.last();
    }
    QList<int> shares;
    int given = 0;
    for (const double weight : std::as_const(weights)) {
        const int share = std::max(1, static_cast<int>(std::floor(total * weight / sum)));
        shares.append(share);
        given += share;
    }
    // Rounding leaves a remainder (or an excess); the largest share absorbs it.
    shares[0] = std::max(1, shares[0] + total - given);
    return shares;
}

} // namespace

QList<CRadioSet> MakeSyntheticStations(int count, const QStringList &countries, const QStringList &genres,
                                       quint32 seed) {
    std::mt19937 random(seed);
    QList<CRadioSet> stations;
    stations.reserve(count);
    if (count <= 0 || countries.isEmpty() || genres.isEmpty()) {
        return stations;
    }

    // Countries in a shuffled order get the shares, so the largest is not always the first listed.
    QStringList order = countries;
    std::shuffle(order.begin(), order.end(), random);
    // With exponent 0.8 over 200 to 250 countries the largest holds about a tenth of all stations.
    const QList<int> perCountry = UnevenShares(count, static_cast<int>(order.size()), 0.8);
    const QList<int> genreWeights = UnevenShares(1000, static_cast<int>(genres.size()), 0.8);
    std::discrete_distribution<int> pickGenre(genreWeights.cbegin(), genreWeights.cend());
    std::uniform_int_distribution<int> percent(0, 99);

    int serial = 0;
    for (qsizetype c = 0; c < order.size() && serial < count; ++c) {
        const QString &country = order[c];
        const int inCountry = std::min(perCountry[c], count - serial);
        const int stateCount = std::clamp(inCountry / 100, 1, 60);
        const QList<int> perState = UnevenShares(1000, stateCount, 1.0);
        std::discrete_distribution<int> pickState(perState.cbegin(), perState.cend());
        for (int i = 0; i < inCountry; ++i, ++serial) {
            CRadioSet station;
            station.StationName = QStringLiteral("Synthetic Station %1").arg(serial + 1);
            station.Frequency = QStringLiteral("%1 FM").arg(87.5 + (serial % 206) / 10.0, 0, 'f', 1);
            station.GenreOne = genres[pickGenre(random)];
            station.GenreTwo = percent(random) < 40 ? genres[pickGenre(random)] : QString();
            station.StationURL = QStringLiteral("http://station%1.example.org/").arg(serial + 1);
            station.StreamURL = QStringLiteral("http://stream%1.example.org/live").arg(serial + 1);
            station.StreamFormat = percent(random) < 2 ? QStringLiteral("MP3") : text::kStreamFormatWmp;
            station.Country = country;
            // One station in ten gives no place more precise than its country.
            if (percent(random) >= 10) {
                const int state = pickState(random);
                station.State = country + QStringLiteral(" State %1").arg(state + 1);
                // Cities fall off the same way inside each state; the first is the big one.
                const int cityCount = std::clamp(inCountry / (stateCount * 15), 1, 40);
                const int city = std::min(
                    cityCount - 1,
                    static_cast<int>(std::floor(cityCount * std::pow(percent(random) / 100.0, 2.0))));
                station.City = station.State + QStringLiteral(" City %1").arg(city + 1);
            }
            station.Active = 1;
            station.LanguageOne = QStringLiteral("English");
            stations.append(station);
        }
    }
    std::shuffle(stations.begin(), stations.end(), random);
    return stations;
}

} // namespace quarvel::catalogue

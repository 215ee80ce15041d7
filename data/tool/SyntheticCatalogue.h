#pragma once

// A made-up catalogue of any size for benchmarks, shaped like a real one: a few countries hold
// most stations (the largest about a tenth of them), each country has states and each state
// cities in the same uneven way, some stations have no state or city, a few are not tagged "WMP",
// and the rows are shuffled as if stations had been added over the years.

#include "stationdb/CRadioSet.h"

#include <QList>
#include <QStringList>

namespace quarvel::catalogue {

QList<CRadioSet> MakeSyntheticStations(int count, const QStringList &countries, const QStringList &genres,
                                       quint32 seed);

} // namespace quarvel::catalogue

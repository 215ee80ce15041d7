#pragma once

// A small station database built for each test in the test's own data folder.

#include "stationdb/CRadioSet.h"

#include <QList>
#include <QString>

namespace quarvel::testing {

// Seven stations chosen for the edge cases: a quoted name and genre, states that differ only in
// letter case, a station not tagged "WMP", stations without state or city.
struct StationFixture {
    // Builds the file and returns its path. `extraSql` runs after the rows are in (triggers,
    // odd values); `withStations` false leaves the Radio table empty.
    static QString Build(const QString &extraSql = {}, bool withStations = true);
    static QList<CRadioSet> Stations();
    static QString Path();
};

// Writes a database keyed with `key` holding one table, for the open failures.
bool WriteForeignDatabase(const QString &path, const QByteArray &key);

} // namespace quarvel::testing

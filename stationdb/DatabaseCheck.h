#pragma once

// Whether a file is a station database as we write them, before anything trusts it: a database
// downloaded over an unsigned channel is checked before it is merged and installed.

#include "stationdb/DatabaseKey.h"

#include <QString>

namespace quarvel {

// True when the file opens with the database password, passes the engine's quick integrity
// check, holds the five tables with exactly their columns, and holds nothing that runs code or
// hides a query behind a table's name (no view, no trigger, no other table). The file is opened
// read-only and never changed.
bool IsStationDatabase(const QString &path);

// The same check with a raw key for the file's salt (see DatabaseKey) instead of the password,
// whose derivation is the slow part of an open: for a fuzzer, which checks thousands of files.
bool IsStationDatabase(const QString &path, const DatabaseKey &key);

} // namespace quarvel

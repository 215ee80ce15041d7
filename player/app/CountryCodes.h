#pragma once

// ISO 3166-1 alpha-2 codes to the English country names the Country table uses. The table is
// data, the catalogue's own countries.csv, built into the program.

#include <QString>

namespace quarvel {

// The name for a two-letter code (any letter case), or empty when the code is not known.
QString CountryNameForCode(const QString &code);

} // namespace quarvel

#pragma once

// Reads the catalogue's comma-separated source files: fields separated by commas, a field in
// double quotes may hold commas, line breaks and doubled quotes (""). Blank lines and lines that
// begin with '#' are skipped, so the files can carry headings and notes.

#include <QList>
#include <QString>
#include <QStringList>

namespace quarvel::catalogue {

struct CsvRow {
    int line = 0; // where the row starts, 1-based, for error messages
    QStringList fields;
};

struct CsvTable {
    QStringList header;
    QList<CsvRow> rows;
};

// Parses `text`. On a malformed file returns false and describes the fault in `error`.
bool ParseCsv(const QString &text, CsvTable &table, QString &error);

// Reads and parses a UTF-8 file; `error` names the file.
bool ReadCsvFile(const QString &path, CsvTable &table, QString &error);

} // namespace quarvel::catalogue

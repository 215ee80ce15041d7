/*
 * Maps two-letter country codes to country names using a CSV table built into the program as a
 * resource. LoadCodes reads the table once, on the first call of CountryNameForCode, and that
 * call's trimmed, upper-cased code is then looked up in it.
 */
#include "CountryCodes.h"

#include "data/tool/CsvReader.h"

#include <QFile>
#include <QHash>

namespace quarvel {

namespace {

// A resource that cannot be opened or parsed gives an empty table, so every lookup then returns an
// empty name.
QHash<QString, QString> LoadCodes() {
    QHash<QString, QString> codes;
    QFile file(QStringLiteral(":/quarvel/import/countries.csv"));
    catalogue::CsvTable table;
    QString error;
    if (!file.open(QIODevice::ReadOnly) ||
        !catalogue::ParseCsv(QString::fromUtf8(file.readAll()), table, error)) {
        return codes;
    }
    const qsizetype name = table.header.indexOf(QStringLiteral("CountryName"));
    const qsizetype code = table.header.indexOf(QStringLiteral("Alpha2"));
    for (const catalogue::CsvRow &row : std::as_const(table.rows)) {
        // Rows too short to hold both columns are skipped, and so is every row when either column
        // is missing from the header.
        if (name >= 0 && code >= 0 && row.fields.size() > std::max(name, code)) {
            // A code listed twice keeps the name from its last row.
            codes.insert(row.fields.at(code).toUpper(), row.fields.at(name));
        }
    }
    return codes;
}

} // namespace

QString CountryNameForCode(const QString &code) {
    // Built once, on the first call; C++ makes that start-up safe even when two threads call at
    // once.
    static const QHash<QString, QString> kCodes = LoadCodes();
    return kCodes.value(code.trimmed().toUpper());
}

} // namespace quarvel

/*
 * Parses comma-separated text one character at a time into a header row and data rows, handling
 * quoted fields, '#' comment lines and blank lines. ReadCsvFile decodes a file as UTF-8, hands it
 * to ParseCsv and puts the path in front of any error. Each row keeps the line it started on, so
 * callers can point their own messages at the file.
 */
#include "CsvReader.h"

#include <QFile>

namespace quarvel::catalogue {

namespace {

// True only for a row of one field that is empty after trimming, such as a line of spaces; a line
// holding just "," has two fields and is kept.
bool IsBlankOrComment(const QStringList &fields) {
    if (fields.size() == 1 && fields[0].trimmed().isEmpty()) {
        return true;
    }
    return false;
}

} // namespace

bool ParseCsv(const QString &text, CsvTable &table, QString &error) {
    // Resetting first means a failed parse leaves `table` empty rather than half filled.
    table = {};
    QList<CsvRow> rows;
    CsvRow row;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool wasQuoted = false;  // the current field had quotes: nothing but a separator may follow
    bool atLineStart = true; // no character of this row read yet
    int line = 1;
    row.line = 1;

    const auto endRow = [&] {
        row.fields.append(field);
        if (!IsBlankOrComment(row.fields)) {
            rows.append(row);
        }
        row = {};
        field.clear();
        wasQuoted = false;
        atLineStart = true;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote, so "a""b" reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                // Line breaks inside a quoted field still advance `line`, so rows after a
                // multi-line field report their real line.
                if (c == QLatin1Char('\n')) {
                    ++line;
                }
                field.append(c);
            }
            continue;
        }
        if (atLineStart) {
            row.line = line;
            atLineStart = false;
            // Only a '#' as the very first character of a row starts a comment; after a leading
            // space it is ordinary text.
            if (c == QLatin1Char('#')) {
                // The loop stops on the '\n' itself, and the outer loop's ++i then steps past it.
                while (i < text.size() && text[i] != QLatin1Char('\n')) {
                    ++i;
                }
                ++line;
                atLineStart = true;
                continue;
            }
        }
        if (c == QLatin1Char(',')) {
            row.fields.append(field);
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('\n')) {
            endRow();
            ++line;
        } else if (c == QLatin1Char('\r')) {
            // Line ends may be CRLF.
        } else if (wasQuoted) {
            // After a closing quote only a comma, a line end or '\r' may follow, so "x"y is
            // rejected.
            error = QStringLiteral("line %1: text after a closing quote").arg(line);
            return false;
        } else if (c == QLatin1Char('"')) {
            // A quote opens a quoted field only when nothing has been read into the field yet, so
            // a"b is rejected.
            if (!field.isEmpty()) {
                error = QStringLiteral("line %1: quote inside an unquoted field").arg(line);
                return false;
            }
            quoted = true;
        } else {
            field.append(c);
        }
    }
    if (quoted) {
        // Reports the line where the unclosed row began, not the end of the text.
        error = QStringLiteral("line %1: quoted field is not closed").arg(row.line);
        return false;
    }
    // Text with no final newline still yields its last row.
    if (!atLineStart) {
        endRow();
    }
    if (rows.isEmpty()) {
        error = QStringLiteral("no header row");
        return false;
    }
    // The first row that is neither blank nor a comment is the header, and every later row must
    // have as many fields: a two-field row under a three-column header fails.
    table.header = rows.takeFirst().fields;
    for (const CsvRow &parsed : std::as_const(rows)) {
        if (parsed.fields.size() != table.header.size()) {
            error = QStringLiteral("line %1: %2 fields where the header has %3")
                        .arg(parsed.line)
                        .arg(parsed.fields.size())
                        .arg(table.header.size());
            return false;
        }
    }
    table.rows = rows;
    return true;
}

bool ReadCsvFile(const QString &path, CsvTable &table, QString &error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (!ParseCsv(QString::fromUtf8(file.readAll()), table, error)) {
        error = path + QStringLiteral(": ") + error;
        return false;
    }
    return true;
}

} // namespace quarvel::catalogue

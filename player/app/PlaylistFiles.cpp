/*
 * Reads and writes playlist files. Parse decodes the bytes to text and hands it to a reader for
 * the format: line-based readers for M3U and PLS, and one XML walker, set up by an XmlShape, for
 * XSPF and ASX. Every reader sends each candidate entry through Take, which either keeps it with
 * its 1-based place or records why it was left out. Refuse builds a result that holds only an
 * error, used when the whole file is not the named format. FormatOf picks a format from a name's
 * ending, and Write serialises entries, emitting M3U when asked for ASX.
 */
#include "PlaylistFiles.h"

#include "AppTexts.h"
#include "ImportText.h"

#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace quarvel::playlistfile {

namespace {

// Adds one entry found in the file, or its reason to be left out.
void Take(Parsed &parsed, int number, const QString &name, const QString &address) {
    // The trimmed address is both checked and stored, so spaces around it never reach the entry.
    // The place number is used up even when the entry is skipped, so numbers and skipped together
    // match positions in the file: three entries with the second refused give numbers {1, 3} and
    // skipped {2}.
    const QString trimmed = address.trimmed();
    if (const QString problem = import::AddressProblem(trimmed); !problem.isEmpty()) {
        parsed.skipped.append({number, problem});
        return;
    }
    // entries and numbers are appended together, so they stay index-for-index in step; names pass
    // through import::FieldText before being stored.
    parsed.entries.append({import::FieldText(name), trimmed});
    parsed.numbers.append(number);
}

// Only error is set; entries, numbers and skipped stay empty, as the header's contract for a
// refused file requires.
Parsed Refuse(const QString &error) {
    Parsed parsed;
    parsed.error = error;
    return parsed;
}

QStringList Lines(const QString &text) {
    // The alternation tries \r\n before the single characters, so "a\r\nb" splits into two lines,
    // not three. Static, so the pattern is built once.
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(kLineBreak);
}

Parsed ParseM3u(const QString &text) {
    Parsed parsed;
    QString pendingName;
    int number = 0;
    // Each non-empty line that is not a # line is one entry. pendingName is cleared after every
    // entry, so an #EXTINF name applies only to the next address, and a second #EXTINF before an
    // address replaces the first.
    for (const QString &raw : Lines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            // The name is everything after the first comma: "#EXTINF:-1,Jazz FM" gives "Jazz FM".
            // With no comma the name is empty. Any other # line, #EXTM3U included, is ignored.
            if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
                const qsizetype comma = line.indexOf(QLatin1Char(','));
                pendingName = comma >= 0 ? line.mid(comma + 1) : QString();
            }
            continue;
        }
        // The counter moves only on address lines, so the numbers count entries, not lines of the
        // file.
        Take(parsed, ++number, pendingName, line);
        pendingName.clear();
    }
    return parsed;
}

Parsed ParsePls(const QString &text) {
    QStringList lines = Lines(text);
    // Blank lines are dropped first so that the [playlist] test looks at the first line with
    // content; any other first line refuses the file.
    while (!lines.isEmpty() && lines.constFirst().trimmed().isEmpty()) {
        lines.removeFirst();
    }
    if (lines.isEmpty() ||
        lines.constFirst().trimmed().compare(QLatin1String("[playlist]"), Qt::CaseInsensitive) != 0) {
        return Refuse(text::kImportNotFormat.arg(QStringLiteral("PLS")));
    }
    // Numbers may have gaps and come in any order; entries keep the order of their numbers.
    static const QRegularExpression kKey(QStringLiteral("^(File|Title)(\\d{1,6})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // QMap keeps its keys sorted, so walking files gives entries by ascending index: File3 written
    // before File1 still yields File1's entry first, numbered 1.
    QMap<int, QString> files;
    QMap<int, QString> titles;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines with no '=' and lines whose key would be empty.
        if (equals <= 0) {
            continue;
        }
        // The key is matched after trimming. Keys such as Length, NumberOfEntries and Version do
        // not match and fall out here.
        const QRegularExpressionMatch match = kKey.match(line.left(equals).trimmed());
        if (!match.hasMatch()) {
            continue;
        }
        const int index = match.captured(2).toInt();
        const QString value = line.mid(equals + 1).trimmed();
        (match.captured(1).compare(QLatin1String("File"), Qt::CaseInsensitive) == 0 ? files : titles)
            .insert(index, value);
    }
    Parsed parsed;
    int number = 0;
    // Only File keys make entries. A Title without a File is dropped; a File without a Title gets
    // an empty name from QMap::value.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // The place number is the entry's sequential position, not its PLS index: File2 and File7
        // become places 1 and 2.
        Take(parsed, ++number, titles.value(it.key()), it.value());
    }
    return parsed;
}

// XSPF and ASX share the reading: entries are elements holding an address and a title.
struct XmlShape {
    // Name of the element that must be the document's first start element.
    QLatin1String root;
    QLatin1String entry;
    QLatin1String address; // element whose text is the address, or whose href attribute is
    // True: the address comes from the address element's href attribute (ASX's ref). False: from
    // its text (XSPF's location).
    bool addressInHref;
    QLatin1String name;
    // Inserted into the refusal message.
    QString formatName;
    // Elements in no namespace or this one are the format's; common XML writers put XSPF's under a
    // prefix (<ns0:track>), and another namespace's elements are not the format's whatever their name.
    QLatin1String namespaceUri{};
};

bool IsShapeElement(const QXmlStreamReader &xml, const XmlShape &shape, QLatin1String name) {
    // Names compare without case. An element in no namespace always qualifies. One in a namespace
    // qualifies only when the shape has a namespace and the URI is exactly it, so ASX, which sets
    // none, accepts only unnamespaced elements.
    const QStringView space = xml.namespaceUri();
    return xml.name().compare(name, Qt::CaseInsensitive) == 0 &&
           (space.isEmpty() || (!shape.namespaceUri.isEmpty() && space == shape.namespaceUri));
}

Parsed ParseXml(const QString &text, const XmlShape &shape) {
    QXmlStreamReader xml(text);
    Parsed parsed;
    bool rootSeen = false;
    int number = 0;
    bool inEntry = false;
    QString name;
    QString address;
    bool addressSeen = false;
    // Inside an entry, the first address element and the first non-empty title are taken, and
    // later ones are ignored. Take runs at the entry's end tag, so an entry with no address still
    // reaches Take with an empty address, for it to judge.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (!rootSeen) {
                // The very first start element decides: anything other than the root refuses the
                // file at once.
                if (!IsShapeElement(xml, shape, shape.root)) {
                    return Refuse(text::kImportNotFormat.arg(shape.formatName));
                }
                rootSeen = true;
            } else if (IsShapeElement(xml, shape, shape.entry)) {
                inEntry = true;
                name.clear();
                address.clear();
                addressSeen = false;
            } else if (inEntry && !addressSeen && IsShapeElement(xml, shape, shape.address)) {
                addressSeen = true;
                if (shape.addressInHref) {
                    // If several attributes match href, the last one wins; a ref with no href
                    // leaves the address empty.
                    for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                        if (attribute.name().compare(QLatin1String("href"), Qt::CaseInsensitive) == 0) {
                            address = attribute.value().toString();
                        }
                    }
                } else {
                    // readElementText consumes the element through its end tag and includes text
                    // from any child elements.
                    address = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                }
            } else if (inEntry && name.isEmpty() && IsShapeElement(xml, shape, shape.name)) {
                name = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (token == QXmlStreamReader::EndElement && inEntry &&
                   IsShapeElement(xml, shape, shape.entry)) {
            inEntry = false;
            Take(parsed, ++number, name, address);
        }
    }
    // A parse error anywhere, truncated XML included, refuses the whole file even after entries
    // were read; a document with no element at all is refused too.
    if (xml.hasError() || !rootSeen) {
        return Refuse(text::kImportNotFormat.arg(shape.formatName));
    }
    return parsed;
}

// Names written out go through the same FieldText as names read in.
QString PlainName(const Entry &entry) {
    return import::FieldText(entry.name);
}

} // namespace

std::optional<Format> FormatOf(const QString &pathOrAddress) {
    QString name = pathOrAddress;
    // An address's query and fragment are not part of its name.
    if (const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        cut >= 0 && name.contains(QLatin1String("://"))) {
        name.truncate(cut);
    }
    name = name.toLower();
    if (name.endsWith(QLatin1String(".m3u")) || name.endsWith(QLatin1String(".m3u8"))) {
        return Format::M3u;
    }
    if (name.endsWith(QLatin1String(".pls"))) {
        return Format::Pls;
    }
    if (name.endsWith(QLatin1String(".xspf"))) {
        return Format::Xspf;
    }
    if (name.endsWith(QLatin1String(".asx"))) {
        return Format::Asx;
    }
    return std::nullopt;
}

Parsed Parse(Format format, const QByteArray &bytes) {
    QString text;
    QString error;
    // A decoding failure becomes the refusal with DecodeText's own message.
    if (!import::DecodeText(bytes, text, error)) {
        return Refuse(error);
    }
    Parsed parsed;
    switch (format) {
    case Format::M3u:
        // A list in another format under an .m3u name would otherwise read as one odd entry.
        if (const QString start = text.trimmed(); start.startsWith(QLatin1Char('<')) ||
                                                  start.startsWith(QLatin1Char('[')) ||
                                                  start.startsWith(QLatin1Char('{'))) {
            return Refuse(text::kImportNotFormat.arg(QStringLiteral("M3U")));
        }
        parsed = ParseM3u(text);
        break;
    case Format::Pls:
        parsed = ParsePls(text);
        break;
    case Format::Xspf:
        parsed = ParseXml(text, {QLatin1String("playlist"), QLatin1String("track"), QLatin1String("location"),
                                 false, QLatin1String("title"), QStringLiteral("XSPF"),
                                 QLatin1String("http://xspf.org/ns/0/")});
        break;
    case Format::Asx:
        parsed = ParseXml(text, {QLatin1String("asx"), QLatin1String("entry"), QLatin1String("ref"), true,
                                 QLatin1String("title"), QStringLiteral("ASX")});
        break;
    }
    // A file that parsed without error but gave neither entries nor skips, such as an M3U holding
    // only comments, is refused as empty. A file whose entries were all skipped is returned as it
    // is.
    if (parsed.error.isEmpty() && parsed.entries.isEmpty() && parsed.skipped.isEmpty()) {
        return Refuse(text::kImportNoEntries);
    }
    return parsed;
}

QByteArray Write(Format format, const QList<Entry> &entries) {
    QByteArray out;
    switch (format) {
    case Format::M3u:
    case Format::Asx:
        // ASX falls through to M3U output. Lines end in '\n'; #EXTINF:-1 marks an unknown length.
        out += "#EXTM3U\n";
        for (const Entry &entry : entries) {
            out += "#EXTINF:-1," + PlainName(entry).toUtf8() + '\n';
            out += entry.address.toUtf8() + '\n';
        }
        break;
    case Format::Pls: {
        out += "[playlist]\n";
        int number = 0;
        for (const Entry &entry : entries) {
            // PLS numbering starts at 1, and NumberOfEntries is the last number used: two entries
            // write File1, File2 and NumberOfEntries=2.
            const QByteArray n = QByteArray::number(++number);
            out += "File" + n + '=' + entry.address.toUtf8() + '\n';
            out += "Title" + n + '=' + PlainName(entry).toUtf8() + '\n';
            out += "Length" + n + "=-1\n";
        }
        out += "NumberOfEntries=" + QByteArray::number(number) + "\nVersion=2\n";
        break;
    }
    case Format::Xspf: {
        // Writing to a QByteArray, QXmlStreamWriter encodes UTF-8.
        QXmlStreamWriter xml(&out);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("playlist"));
        xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
        // The XSPF namespace is the default one, so the document reads back through ParseXml's
        // XSPF shape.
        xml.writeDefaultNamespace(QStringLiteral("http://xspf.org/ns/0/"));
        xml.writeStartElement(QStringLiteral("trackList"));
        for (const Entry &entry : entries) {
            xml.writeStartElement(QStringLiteral("track"));
            xml.writeTextElement(QStringLiteral("location"), entry.address);
            xml.writeTextElement(QStringLiteral("title"), PlainName(entry));
            xml.writeEndElement();
        }
        // The two end calls close trackList, then playlist.
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
        break;
    }
    }
    return out;
}

} // namespace quarvel::playlistfile

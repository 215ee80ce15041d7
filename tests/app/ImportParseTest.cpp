// What the import reads: playlist files, the fields it takes from them, and station lists; no
// database involved.

#include "player/app/AppTexts.h"
#include "player/app/FinderTexts.h"
#include "player/app/ImportText.h"
#include "player/app/PlaylistFiles.h"
#include "player/app/StationListFile.h"
#include "stationdb/StationDatabase.h"
#include "stationdb/UserStation.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using playlistfile::Entry;
using playlistfile::Format;

QByteArray Utf16LeWithBom(const QString &text) {
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// --- Playlist files ------------------------------------------------------------------------------

struct ParseCase {
    // Becomes the test's name through the instantiation's name generator, so it must be unique and
    // a valid identifier.
    const char *name;
    Format format;
    QByteArray bytes;
    QList<Entry> entries;
    // 1-based numbers of the entries the parser skipped, in the parser's own counting of entries
    // in the file.
    QList<int> skippedNumbers;
    // True when the whole file must be refused with an error; entries and skippedNumbers are then
    // empty.
    bool refused;
};

class PlaylistParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PlaylistParseTest, ReadsTheEntriesAndSaysWhatItLeftOut) {
    const ParseCase &c = GetParam();
    const playlistfile::Parsed parsed = playlistfile::Parse(c.format, c.bytes);
    // A non-empty error means the file was refused. On a mismatch the parser's message is printed.
    EXPECT_EQ(!parsed.error.isEmpty(), c.refused) << parsed.error.toStdString();
    EXPECT_EQ(parsed.entries, c.entries);
    QList<int> skipped;
    // Only the numbers are compared here, so a change to the skip reasons does not fail these
    // cases.
    for (const playlistfile::Skipped &s : parsed.skipped) {
        skipped.append(s.number);
    }
    EXPECT_EQ(skipped, c.skippedNumbers);
}

// kB holds a query with '&', which XSPF and ASX must carry as an entity and decode back.
const QString kA = QStringLiteral("http://127.0.0.1:8000/a");
const QString kB = QStringLiteral("https://127.0.0.1/b?x=1&y=2");

// A plain M3U line is an entry without a name. Relative paths, absolute paths, file: and rtsp:
// addresses are skipped one by one without refusing the file. PLS pairs FileN with TitleN by
// number and lists them in number order, not file order. A title with no file is neither an entry
// nor a skip, and NumberOfEntries is not trusted. An XSPF track with no location is skipped.
// Elements in a foreign namespace are ignored even when they come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaylistParseTest,
    ::testing::Values(
        ParseCase{"ExtendedM3u",
                  Format::M3u,
                  "#EXTM3U\n#EXTINF:-1,Radio A\nhttp://127.0.0.1:8000/a\n#EXTINF:10,Radio B\n"
                  "https://127.0.0.1/b?x=1&y=2\n",
                  {{QStringLiteral("Radio A"), kA}, {QStringLiteral("Radio B"), kB}},
                  {},
                  false},
        ParseCase{"PlainM3uWithCrlfAndBom",
                  Format::M3u,
                  "\xEF\xBB\xBFhttp://127.0.0.1:8000/a\r\n\r\nmms://127.0.0.1/c\r\n",
                  {{{}, kA}, {{}, QStringLiteral("mms://127.0.0.1/c")}},
                  {},
                  false},
        ParseCase{
            "RelativeAndLocalAndOtherSchemesRefused",
            Format::M3u,
            "music/a.mp3\n/home/u/b.mp3\nfile:///etc/passwd\nrtsp://127.0.0.1/x\nhttp://127.0.0.1:8000/a\n",
            {{{}, kA}},
            {1, 2, 3, 4},
            false},
        ParseCase{"PlsWithGapsInItsNumbering",
                  Format::Pls,
                  "[playlist]\nFile3=https://127.0.0.1/b?x=1&y=2\nTitle3=B\nFile1=http://127.0.0.1:8000/a\n"
                  "Title1=A\nTitle7=no file\nNumberOfEntries=9\n",
                  {{QStringLiteral("A"), kA}, {QStringLiteral("B"), kB}},
                  {},
                  false},
        ParseCase{
            "XspfWithEntities",
            Format::Xspf,
            "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
            "<track><title>Rock &amp; Roll &#233;</title><location>https://127.0.0.1/b?x=1&amp;y=2</location>"
            "</track><track><title>none</title></track></trackList></playlist>",
            {{QStringLiteral("Rock & Roll \u00e9"), kB}},
            {2},
            false},
        ParseCase{
            "XspfWithPrefixAndAForeignExtension",
            Format::Xspf,
            "<?xml version=\"1.0\"?><ns0:playlist xmlns:ns0=\"http://xspf.org/ns/0/\" xmlns:x=\"urn:x\">"
            "<ns0:trackList><ns0:track><x:title>not this</x:title><ns0:title>A</ns0:title>"
            "<ns0:location>http://127.0.0.1:8000/a</ns0:location></ns0:track></ns0:trackList></ns0:playlist>",
            {{QStringLiteral("A"), kA}},
            {},
            false},
        ParseCase{"AsxRefWithHref",
                  Format::Asx,
                  "<ASX version=\"3.0\"><Entry><Title>A</Title><Ref "
                  "href=\"http://127.0.0.1:8000/a\"/></Entry></ASX>",
                  {{QStringLiteral("A"), kA}},
                  {},
                  false},
        ParseCase{"Utf16WithBom",
                  Format::M3u,
                  Utf16LeWithBom(QStringLiteral("#EXTINF:-1,\u00c5\nhttp://127.0.0.1:8000/a\n")),
                  {{QStringLiteral("\u00c5"), kA}},
                  {},
                  false},
        ParseCase{"InvalidUtf8Refused",
                  Format::M3u,
                  "#EXTINF:-1,\xC3\x28\nhttp://127.0.0.1:8000/a\n",
                  {},
                  {},
                  true},
        ParseCase{"XspfUnderAnM3uName", Format::M3u, "<?xml version=\"1.0\"?><playlist/>", {}, {}, true},
        ParseCase{"PlsWithoutItsSection", Format::Pls, "File1=http://127.0.0.1:8000/a\n", {}, {}, true},
        ParseCase{"TruncatedXspf",
                  Format::Xspf,
                  "<playlist><trackList><track><location>http://127.0.0.1",
                  {},
                  {},
                  true},
        ParseCase{
            "BinaryUnderAnM3uName", Format::M3u, QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), {}, {}, true},
        ParseCase{"EmptyFile", Format::Pls, "", {}, {}, true}),
    [](const auto &param) { return std::string(param.param.name); });

// Each writable format must carry markup characters, quotes and an accented letter through its
// escaping unchanged. ASX is absent because Write is only exercised for these three.
TEST(PlaylistFilesTest, WrittenFilesReadBackTheSameInEveryFormat) {
    const QList<Entry> entries{{QStringLiteral("Caf\u00e9 <FM> & \"Co\""), kB},
                               {QStringLiteral("Two\nlines"), kA},
                               {{}, QStringLiteral("mms://127.0.0.1/c")}};
    QList<Entry> expected = entries;
    expected[1].name = QStringLiteral("Two lines"); // a line break cannot live in a name
    // A nameless entry must stay nameless rather than be given its address or an empty title as a
    // name.
    for (const Format format : {Format::M3u, Format::Pls, Format::Xspf}) {
        const playlistfile::Parsed parsed = playlistfile::Parse(format, playlistfile::Write(format, entries));
        EXPECT_TRUE(parsed.error.isEmpty()) << static_cast<int>(format);
        EXPECT_EQ(parsed.entries, expected) << static_cast<int>(format);
    }
}

// The format comes from the path's ending, without regard to case, and a URL's query is ignored.
// An ending with no known format, like .mp3, gives no value.
TEST(PlaylistFilesTest, FormatFollowsTheNamesEnding) {
    EXPECT_EQ(playlistfile::FormatOf(QStringLiteral("/tmp/A.M3U8")), Format::M3u);
    EXPECT_EQ(playlistfile::FormatOf(QStringLiteral("http://h/list.pls?sid=1")), Format::Pls);
    EXPECT_EQ(playlistfile::FormatOf(QStringLiteral("x.xspf")), Format::Xspf);
    EXPECT_EQ(playlistfile::FormatOf(QStringLiteral("x.asx")), Format::Asx);
    EXPECT_FALSE(playlistfile::FormatOf(QStringLiteral("http://h/stream.mp3")).has_value());
}

// Every control character, including DEL and U+0085, becomes a space, then the ends are trimmed.
// In the first string "\r\n" becomes the two inner spaces before "FM", and the leading \a and
// trailing DEL/U+0085 are trimmed away. Printable text outside ASCII is kept as it is.
TEST(ImportTextTest, ControlCharactersBecomeSpaces) {
    EXPECT_EQ(import::FieldText(QStringLiteral("\aRadio\tOne\x1b[31m\r\nFM\x7f\u0085")),
              QStringLiteral("Radio One [31m  FM"));
    EXPECT_EQ(import::FieldText(QStringLiteral("Caf\u00e9 \u2014 \U0001F600")),
              QStringLiteral("Caf\u00e9 \u2014 \U0001F600"));
}

TEST(ImportTextTest, LongFieldsAreCutAndLongAddressesRefused) {
    // The cut is counted in UTF-16 units: 300 letters become 255.
    EXPECT_EQ(import::FieldText(QString(300, QLatin1Char('n'))).size(), 255);
    QString pair = QString(254, QLatin1Char('n')) + QStringLiteral("\U0001F600");
    // 254 letters plus an emoji make 256 units. A cut at 255 would leave half a surrogate pair, so
    // the whole emoji goes and 254 remain.
    EXPECT_EQ(import::FieldText(pair).size(), 254); // not half of the emoji
    // A cut inside a run of control characters (spaces by then) leaves no space at the end.
    const QString cutInSpaces =
        QString(250, QLatin1Char('n')) + QString(10, QLatin1Char('\x1f')) + QStringLiteral("FM");
    // 250 letters, then 10 control characters, then "FM" make 262 units. The cut at 255 keeps 5 of
    // the spaces, and trimming then removes them.
    EXPECT_EQ(import::FieldText(cutInSpaces), QString(250, QLatin1Char('n')));
    // Cleaning twice gives the same text, so stored fields can be passed through FieldText again
    // without change.
    EXPECT_EQ(import::FieldText(import::FieldText(cutInSpaces)), import::FieldText(cutInSpaces));
    // AddressProblem returns an empty string when the address is accepted, and otherwise one of
    // the text constants. The 17-character prefix plus 250 letters makes the address too long. A
    // javascript: scheme is refused, and the scheme check ignores case, so "MMS" passes.
    EXPECT_EQ(import::AddressProblem(QStringLiteral("http://127.0.0.1/") + QString(250, QLatin1Char('a'))),
              text::kImportAddressTooLong);
    EXPECT_EQ(import::AddressProblem(QStringLiteral("javascript:alert(1)")), text::kImportBadAddress);
    EXPECT_TRUE(import::AddressProblem(QStringLiteral("MMS://127.0.0.1/x")).isEmpty());
}

// --- radio-browser station lists -----------------------------------------------------------------

stationlist::Lookups Lookups() {
    // The first list is the genres the parser may map tags to, and the second the countries the
    // database knows. New Zealand and Kosovo are deliberately absent from it.
    return {{QStringLiteral("Jazz"), QStringLiteral("Rock"), QStringLiteral("News"), QStringLiteral("Pop")},
            {QStringLiteral("Germany"), QStringLiteral("Norway"), QStringLiteral("C\u00f4te d'Ivoire")}};
}

// Entries 1-4 are kept and 5-7 skipped. The first shows url_resolved winning over url, tags
// matched to known genres without regard to case, and an unknown tag dropped. Only three genre
// slots are filled, so "news", fourth in order, is lost. The country code maps to the database's
// country, and languages are split at commas. Entry 6 repeats entry 1's resolved address, and
// entry 7 is a file: address.
TEST(StationListTest, JsonEntriesBecomeUserStations) {
    const QByteArray json = R"([
      {"name": "Jazz Eins", "url": "http://127.0.0.1/old", "url_resolved": "http://127.0.0.1/jazz",
       "homepage": "https://jazz.example/", "tags": "smooth,JAZZ,rock,pop,news", "countrycode": "de",
       "state": "Berlin", "language": "german,english", "votes": 12},
      {"name": "Abidjan", "url": "http://127.0.0.1/ci", "countrycode": "CI", "tags": ""},
      {"name": "Nowhere", "url": "http://127.0.0.1/xx", "countrycode": "XX", "country": "Norway"},
      {"name": "Unknown land", "url": "http://127.0.0.1/zz", "countrycode": "ZZ"},
      {"name": "No address", "url": ""},
      {"name": "Again", "url_resolved": "http://127.0.0.1/jazz"},
      {"name": "Local", "url": "file:///etc/passwd"}
    ])";
    const stationlist::Parsed parsed = stationlist::Parse(stationlist::Format::Json, json, Lookups());
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    ASSERT_EQ(parsed.stations.size(), 4);
    const CRadioSet &jazz = parsed.stations.at(0);
    EXPECT_EQ(jazz.StationName, QStringLiteral("Jazz Eins"));
    EXPECT_EQ(jazz.StreamURL, QStringLiteral("http://127.0.0.1/jazz"));
    EXPECT_EQ(jazz.StationURL, QStringLiteral("https://jazz.example/"));
    EXPECT_EQ((QStringList{jazz.GenreOne, jazz.GenreTwo, jazz.GenreThree}),
              (QStringList{QStringLiteral("Jazz"), QStringLiteral("Rock"), QStringLiteral("Pop")}));
    EXPECT_EQ(jazz.Country, QStringLiteral("Germany"));
    EXPECT_EQ(jazz.State, QStringLiteral("Berlin"));
    EXPECT_EQ(jazz.LanguageOne, QStringLiteral("german"));
    EXPECT_EQ(jazz.LanguageTwo, QStringLiteral("english"));
    // Imported stations get the same stream format, active flag and a cleared playlist flag,
    // whatever the list says.
    EXPECT_EQ(jazz.StreamFormat, QStringLiteral("WMP"));
    EXPECT_EQ(jazz.Active, 1);
    EXPECT_EQ(jazz.Playlist, 0);
    EXPECT_TRUE(IsUserStation(jazz));

    const CRadioSet &abidjan = parsed.stations.at(1);
    EXPECT_EQ(abidjan.Country, QStringLiteral("C\u00f4te d'Ivoire"));
    // With no tags, every genre slot holds kNoneDefined rather than staying empty.
    EXPECT_EQ(abidjan.GenreOne, text::kNoneDefined);
    EXPECT_EQ(abidjan.GenreThree, text::kNoneDefined);
    EXPECT_EQ(parsed.stations.at(2).Country, QStringLiteral("Norway")); // by name when the code is unknown
    // Neither the code "ZZ" nor a name is known, so the country is left empty.
    EXPECT_EQ(parsed.stations.at(3).Country, QString());

    // Skips come out in entry order: 5 (no address), 6 (duplicate) and 7 (bad address).
    ASSERT_EQ(parsed.skipped.size(), 3);
    EXPECT_EQ(parsed.skipped.at(0).number, 5);
    EXPECT_EQ(parsed.skipped.at(0).reason, text::kImportNoAddress);
    EXPECT_EQ(parsed.skipped.at(1).reason, text::kImportDuplicate);
    EXPECT_EQ(parsed.skipped.at(2).reason, text::kImportBadAddress);
    // Runs parallel to stations and gives each kept station's 1-based number in the list, so later
    // reports can name the entry.
    EXPECT_EQ(parsed.numbers, (QList<int>{1, 2, 3, 4}));
}

// The database's spelling where it knows the country; else the list's own name (cleaned), else the
// code's name: a country is never lost because the Country table lacks it.
TEST(StationListTest, ACountryTheDatabaseDoesNotKnowKeepsTheListsName) {
    struct Case {
        const char *code;
        const char *name;
        QString country;
    };
    // "XK" is in neither table, so the list's name is kept. Its control character and outer spaces
    // are cleaned as FieldText cleans fields. "DE" and "NZ" give the code's name even when the
    // name is empty, and "NZ" does so though the Country table lacks New Zealand. Without a code,
    // "norway" takes the database's spelling. For "NO" the code wins over "Kingdom of Norway".
    const Case cases[] = {
        {"XK", "Kosovo", QStringLiteral("Kosovo")},
        {"xk", " Kosovo\x07 ", QStringLiteral("Kosovo")},
        {"DE", "", QStringLiteral("Germany")},
        {"", "norway", QStringLiteral("Norway")},
        {"NO", "Kingdom of Norway", QStringLiteral("Norway")},
        {"NZ", "", QStringLiteral("New Zealand")},
        {"ZZ", "", QString()},
    };
    for (const Case &c : cases) {
        QJsonObject entry{{QStringLiteral("name"), QStringLiteral("Radio")},
                          {QStringLiteral("url"), QStringLiteral("http://127.0.0.1/r")},
                          {QStringLiteral("countrycode"), QString::fromUtf8(c.code)},
                          {QStringLiteral("country"), QString::fromUtf8(c.name)}};
        // FromEntry converts a single JSON object. Every case has a valid address, so each must
        // produce a station.
        const std::optional<CRadioSet> station = stationlist::FromEntry(entry, Lookups());
        ASSERT_TRUE(station.has_value()) << c.code;
        EXPECT_EQ(station->Country, c.country) << c.code << " " << c.name;
    }
}

// Two entries with the same stationuuid are one station even though their addresses differ, so the
// second is skipped as a duplicate. Empty uuids never match each other.
TEST(StationListTest, TheSameDirectoryStationTwiceIsOneStation) {
    const QByteArray json = R"([
      {"stationuuid": "9617a958-0601-11e8-ae97-52543be04c81", "name": "One", "url": "http://127.0.0.1/a"},
      {"stationuuid": "9617a958-0601-11e8-ae97-52543be04c81", "name": "One again", "url": "http://127.0.0.1/b"},
      {"stationuuid": "", "name": "No uuid", "url": "http://127.0.0.1/c"},
      {"stationuuid": "", "name": "No uuid either", "url": "http://127.0.0.1/d"}
    ])";
    const stationlist::Parsed parsed = stationlist::Parse(stationlist::Format::Json, json, Lookups());
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.numbers, (QList<int>{1, 3, 4}));
    ASSERT_EQ(parsed.skipped.size(), 1);
    EXPECT_EQ(parsed.skipped.at(0).number, 2);
    EXPECT_EQ(parsed.skipped.at(0).reason, text::kImportDuplicate);
}

// The UTF-8 byte-order mark is stripped before the header, which chooses the columns by name. CRLF
// ends the rows, and a quoted field may hold a comma and doubled quotes. An empty url_resolved
// falls back to url. The tag "rock" maps to the genre "Rock" and "NO" maps to Norway.
TEST(StationListTest, CsvWithMissingFieldsAndQuotes) {
    const QByteArray csv = "\xEF\xBB\xBF"
                           "changeuuid,name,url,url_resolved,tags,countrycode\r\n"
                           "u1,\"Rock, Roll \"\"FM\"\"\",http://127.0.0.1/r,,rock,NO\r\n"
                           "u2,Empty fields,http://127.0.0.1/s,,,\r\n"
                           "u3,,http://127.0.0.1/t,,,\r\n";
    const stationlist::Parsed parsed = stationlist::Parse(stationlist::Format::Csv, csv, Lookups());
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    ASSERT_EQ(parsed.stations.size(), 3);
    EXPECT_EQ(parsed.stations.at(0).StationName, QStringLiteral("Rock, Roll \"FM\""));
    EXPECT_EQ(parsed.stations.at(0).GenreOne, QStringLiteral("Rock"));
    EXPECT_EQ(parsed.stations.at(0).Country, QStringLiteral("Norway"));
    EXPECT_EQ(parsed.stations.at(1).StreamURL, QStringLiteral("http://127.0.0.1/s"));
    // With no name, the stream address becomes the name.
    EXPECT_EQ(parsed.stations.at(2).StationName,
              QStringLiteral("http://127.0.0.1/t")); // no name: the address
}

struct BadListCase {
    const char *name;
    stationlist::Format format;
    QByteArray bytes;
};

class BadStationListTest : public ::testing::TestWithParam<BadListCase> {};

// For any of these inputs the whole file is refused: an error and no stations, never a partial
// list.
TEST_P(BadStationListTest, IsRefusedAsAWhole) {
    const stationlist::Parsed parsed = stationlist::Parse(GetParam().format, GetParam().bytes, Lookups());
    EXPECT_FALSE(parsed.error.isEmpty());
    EXPECT_TRUE(parsed.stations.isEmpty());
}

// Content that does not match the declared format is refused both ways. So are CSV without an
// address column, bytes that are not valid UTF-8, a row shorter than its header, and an empty JSON
// list.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStationListTest,
    ::testing::Values(
        BadListCase{"TruncatedJson", stationlist::Format::Json,
                    R"([{"name":"A","url":"http://127.0.0.1/a"},{"na)"},
        BadListCase{"JsonObjectNotList", stationlist::Format::Json, R"({"name":"A"})"},
        BadListCase{"JsonListOfNumbers", stationlist::Format::Json, "[1,2]"},
        BadListCase{"CsvUnderAJsonName", stationlist::Format::Json, "name,url\nA,http://127.0.0.1/a\n"},
        BadListCase{"JsonUnderACsvName", stationlist::Format::Csv, R"([{"name":"A"}])"},
        BadListCase{"CsvWithoutAddressColumn", stationlist::Format::Csv, "name,homepage\nA,x\n"},
        BadListCase{"Latin1Text", stationlist::Format::Csv, "name,url\nCaf\xE9,http://127.0.0.1/a\n"},
        BadListCase{"CsvRowShorterThanItsHeader", stationlist::Format::Csv,
                    "name,url,tags\nA,http://127.0.0.1/a\n"},
        BadListCase{"EmptyList", stationlist::Format::Json, "[]"}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace quarvel

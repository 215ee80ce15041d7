// Station addresses that are playlists: recognising them and reading their entries.

#include "player/stream/PlaylistResolver.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel::playlist {
namespace {

// One row gives the Content-Type header, the first bytes of the body, and the Kind that Detect
// should report.
struct DetectCase {
    const char *name;
    QByteArray contentType;
    QByteArray head;
    Kind expected;
};

void PrintTo(const DetectCase &c, std::ostream *out) {
    *out << c.name;
}

class PlaylistDetect : public ::testing::TestWithParam<DetectCase> {};

// Detect weighs both inputs. The rows show the bytes can overrule the type in either direction:
// text/plain with a playlist header still gives Pls, while audio/x-scpls carrying frame bytes
// gives None.
TEST_P(PlaylistDetect, Recognises) {
    EXPECT_EQ(Detect(GetParam().contentType, GetParam().head), GetParam().expected);
}

// Sixteen bytes from the hex string followed by sixteen zero bytes, 32 in all. With the same
// Content-Type as the ASX row, only the content separates the two.
const QByteArray kAsfStart = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c") + QByteArray(16, '\0');

// Under text/xml the root element decides: a prefixed playlist element is Xspf and an rss element
// is None. A capitalised section name with leading bytes before it, and tab-indented CRLF lines,
// are still read as Pls.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaylistDetect,
    ::testing::Values(
        DetectCase{"AsxAsAsf", "video/x-ms-asf", "<ASX version=\"3.0\">\r\n<Entry>", Kind::Asx},
        DetectCase{"AsfStreamAsAsf", "video/x-ms-asf", kAsfStart, Kind::None},
        DetectCase{"AsxWithXmlDeclaration", "text/xml", "<?xml version=\"1.0\"?>\n<asx>", Kind::Asx},
        DetectCase{"Pls", "audio/x-scpls", "[playlist]\nFile1=http://a/", Kind::Pls},
        DetectCase{"PlsWrongType", "text/plain", "\xEF\xBB\xBF[Playlist]\n", Kind::Pls},
        DetectCase{"Reference", "video/x-ms-asf", "[Reference]\r\nRef1=http://a/", Kind::Reference},
        DetectCase{"ExtendedM3u", "audio/x-mpegurl", "#EXTM3U\n#EXTINF:-1,Radio\nhttp://a/", Kind::M3u},
        DetectCase{"BareM3u", "audio/x-mpegurl", "http://a/stream\n", Kind::M3u},
        DetectCase{"Hls", "application/vnd.apple.mpegurl", "#EXTM3U\n#EXT-X-VERSION:3\n", Kind::Hls},
        DetectCase{"Xspf", "application/xspf+xml", "<?xml version=\"1.0\"?><playlist version=\"1\"",
                   Kind::Xspf},
        DetectCase{
            "XspfWithPrefixAsXml", "text/xml",
            "<?xml version=\"1.0\"?>\n<ns0:playlist xmlns:ns0=\"http://xspf.org/ns/0/\" version=\"1\">",
            Kind::Xspf},
        DetectCase{"OtherXmlDocument", "text/xml", "<?xml version=\"1.0\"?><rss version=\"2.0\">",
                   Kind::None},
        DetectCase{"Mp3Bytes", "application/octet-stream", "\xFF\xFB\x90\x64", Kind::None},
        // Servers that label their live audio as a playlist.
        DetectCase{"Mp3FramesAsPls", "audio/x-scpls", QByteArray("\xFF\xFB\x90\x64\x00\x0F\xF0\x00", 8),
                   Kind::None},
        DetectCase{"Id3TaggedMp3AsM3u", "audio/x-mpegurl", QByteArray("ID3\x04\x00\x00\x00\x00\x01\x76", 10),
                   Kind::None},
        DetectCase{"OggAsM3u", "audio/mpegurl", QByteArray("OggS\x00\x02\x00\x00", 8), Kind::None},
        DetectCase{"AdtsAsPls", "audio/x-scpls", QByteArray("\xFF\xF1\x50\x80\x02\x1F\xFC", 7), Kind::None},
        DetectCase{"PlsWithTabsAndCrlf", "audio/x-scpls", "[playlist]\r\n\tFile1=http://a/\r\n", Kind::Pls}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// One row gives the playlist kind, the body text, and the addresses Entries should return in
// order.
struct EntriesCase {
    const char *name;
    Kind kind;
    QByteArray body;
    QStringList expected;
};

void PrintTo(const EntriesCase &c, std::ostream *out) {
    *out << c.name;
}

class PlaylistEntries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(PlaylistEntries, InPlayingOrder) {
    EXPECT_EQ(Entries(GetParam().kind, GetParam().body, QStringLiteral("http://host.test/lists/radio")),
              GetParam().expected);
}

// PLS entries are ordered by their File number, not by line order, and other keys are skipped. ASX
// matches tags and attributes in any case, accepts either quote style and unescapes &amp;. M3U
// skips comment and blank lines, and an empty PLS gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaylistEntries,
    ::testing::Values(
        EntriesCase{"Asx",
                    Kind::Asx,
                    "<ASX version=\"3.0\"><ENTRY><REF HREF=\"mms://a.test/live\"/>"
                    "<Ref href='http://b.test/x?a=1&amp;b=2' /></ENTRY></ASX>",
                    {QStringLiteral("mms://a.test/live"), QStringLiteral("http://b.test/x?a=1&b=2")}},
        EntriesCase{"PlsByNumber",
                    Kind::Pls,
                    "[playlist]\r\nFile2=http://second.test/\r\nTitle1=One\r\nFile1=http://first.test/\r\n"
                    "NumberOfEntries=2\r\n",
                    {QStringLiteral("http://first.test/"), QStringLiteral("http://second.test/")}},
        EntriesCase{"Reference",
                    Kind::Reference,
                    "[Reference]\r\nRef1=http://a.test/?MSWMExt=.asf\r\n",
                    {QStringLiteral("http://a.test/?MSWMExt=.asf")}},
        EntriesCase{"M3uRelative",
                    Kind::M3u,
                    "#EXTM3U\n#EXTINF:-1,Radio\nstream.mp3\n\nhttp://c.test/\n",
                    {QStringLiteral("http://host.test/lists/stream.mp3"), QStringLiteral("http://c.test/")}},
        EntriesCase{"Xspf",
                    Kind::Xspf,
                    "<?xml version=\"1.0\"?><playlist><trackList><track><location>http://d.test/a</location>"
                    "</track><track><location> http://e.test/b </location></track></trackList></playlist>",
                    {QStringLiteral("http://d.test/a"), QStringLiteral("http://e.test/b")}},
        EntriesCase{"XspfCommentedOutEntryIsNotPlayed",
                    Kind::Xspf,
                    "<playlist><trackList><!-- <track><location>http://old.test/</location></track> -->"
                    "<track><location>http://new.test/</location></track></trackList></playlist>",
                    {QStringLiteral("http://new.test/")}},
        EntriesCase{
            "XspfCdataAndCharacterReferences",
            Kind::Xspf,
            "<playlist><trackList><track><location><![CDATA[http://f.test/?a=1&b=2]]></location></track>"
            "<track><location>http://g.test/?a=1&#38;b=&#x32;</location></track></trackList></playlist>",
            {QStringLiteral("http://f.test/?a=1&b=2"), QStringLiteral("http://g.test/?a=1&b=2")}},
        EntriesCase{"XspfWithPrefixAndAForeignExtension",
                    Kind::Xspf,
                    "<ns0:playlist xmlns:ns0=\"http://xspf.org/ns/0/\" xmlns:x=\"urn:other\"><ns0:trackList>"
                    "<ns0:track><ns0:location>http://h.test/a</ns0:location><ns0:extension>"
                    "<x:location>http://not.test/</x:location></ns0:extension></ns0:track></ns0:trackList>"
                    "</ns0:playlist>",
                    {QStringLiteral("http://h.test/a")}},
        EntriesCase{"EmptyPls", Kind::Pls, "[playlist]\nNumberOfEntries=0\n", {}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A local list names files: "#" and "?" belong to the name, and ".." leaves the list's folder.
TEST(PlaylistEntriesOfALocalList, KeepFileNamesAsTheyAre) {
    // The base is a file path, so entries resolve against the list's folder and ".." steps up. An
    // absolute path is kept as is, and a URL keeps its fragment.
    EXPECT_EQ(Entries(Kind::M3u, "Side #1.flac\nwhat?.ogg\n../other/b.mp3\n/abs/c#d.wav\nhttp://h.test/#x\n",
                      QStringLiteral("/music/lists/mine.m3u")),
              (QStringList{QStringLiteral("/music/lists/Side #1.flac"),
                           QStringLiteral("/music/lists/what?.ogg"), QStringLiteral("/music/other/b.mp3"),
                           QStringLiteral("/abs/c#d.wav"), QStringLiteral("http://h.test/#x")}));
}

// An mms address yields two candidates, mmsh first, then mmst, with the rest of the address
// unchanged.
TEST(PlaylistAddresses, MmsBecomesMmshThenMmst) {
    EXPECT_EQ(AddressCandidates(QStringLiteral("mms://a.test/live")),
              (QStringList{QStringLiteral("mmsh://a.test/live"), QStringLiteral("mmst://a.test/live")}));
    // The scheme is matched regardless of case, and the candidates come out lowercase.
    EXPECT_EQ(AddressCandidates(QStringLiteral("MMS://a.test/x")),
              (QStringList{QStringLiteral("mmsh://a.test/x"), QStringLiteral("mmst://a.test/x")}));
    // Any other scheme is returned alone and unchanged.
    EXPECT_EQ(AddressCandidates(QStringLiteral("http://a.test/")),
              QStringList{QStringLiteral("http://a.test/")});
}

TEST(PlaylistAddresses, DemuxerFollowsContentType) {
    EXPECT_EQ(DemuxerForContentType("audio/mpeg"), QByteArray("mp3"));
    // Parameters after ';' are ignored, and the type is matched regardless of case, as the next
    // line shows.
    EXPECT_EQ(DemuxerForContentType("audio/aacp; charset=x"), QByteArray("aac"));
    EXPECT_EQ(DemuxerForContentType("application/ogg"), QByteArray("ogg"));
    EXPECT_EQ(DemuxerForContentType("Video/X-MS-ASF"), QByteArray("asf"));
    // An unknown type yields an empty name rather than a guess.
    EXPECT_TRUE(DemuxerForContentType("application/octet-stream").isEmpty());
    // True for the ASF type because, as the Detect rows show, that type can carry ASX or Reference
    // lists as well as audio.
    EXPECT_TRUE(MayBePlaylist("video/x-ms-asf"));
    EXPECT_FALSE(MayBePlaylist("audio/mpeg"));
}

} // namespace
} // namespace quarvel::playlist

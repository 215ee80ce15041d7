// The pure rules of recording: file names, where a title starts a file, what becomes of a
// finished one, the held song's limits, and cutting MP3, ADTS and Ogg streams into frames.

#include "player/stream/RecordingRules.h"
#include "player/stream/Id3Tag.h"
#include "player/stream/OggChain.h"
#include "player/stream/RecordingNames.h"
#include "player/stream/StreamFrames.h"

#include <gtest/gtest.h>

#include <QSet>

#include <ostream>
#include <vector>

namespace quarvel::recording {
namespace {

// One row of the safe-name table: a readable case name for the test's label, the raw title and the
// exact name SafeName must return for it.
struct NameCase {
    const char *name;
    QString title;
    QString safe;
};

// GoogleTest prints a failing parameter with this, so a failure shows the case's label rather than
// the raw title, which may hold control characters.
void PrintTo(const NameCase &c, std::ostream *out) {
    *out << c.name;
}

class SafeNames : public ::testing::TestWithParam<NameCase> {};

// Beyond matching the expected name, every result is checked against the folder rules: no slash,
// no leading dot, and no more UTF-8 bytes than kMaxNameBytes.
TEST_P(SafeNames, StayInsideTheFolder) {
    const NameCase &c = GetParam();
    const QString safe = SafeName(c.title);
    EXPECT_EQ(safe, c.safe);
    EXPECT_FALSE(safe.contains(u'/'));
    EXPECT_FALSE(safe.startsWith(u'.'));
    EXPECT_LE(safe.toUtf8().size(), kMaxNameBytes);
}

// The expected results below show the cut: 250 one-byte characters come back as 200, so the limit
// is counted in UTF-8 bytes and not in characters.
const QString kLongAscii = QString(250, u'a');
// 3 bytes a character: 66 of them fill 198 bytes, a 67th would pass 200.
const QString kLongEuro = QString(80, QChar(0x20AC));
// 4 bytes a character (a surrogate pair): 50 fill exactly 200 bytes.
const QString kLongEmoji = QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(60);

// Each expectation also shows how the name is cleaned: slashes and control characters become
// spaces, a colon stays, leading dots and spaces go, and ".." leaves nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Titles, SafeNames,
    ::testing::Values(
        NameCase{"plain", QStringLiteral("Artist - Title"), QStringLiteral("Artist - Title")},
        NameCase{"slashes", QStringLiteral("AC/DC - Back/In"), QStringLiteral("AC DC - Back In")},
        NameCase{"colon kept", QStringLiteral("Live: 1999"), QStringLiteral("Live: 1999")},
        NameCase{"nul and controls", QStringLiteral("a\u0000b\tc\nd\u007fe\u0085f"),
                 QStringLiteral("a b c d e f")},
        NameCase{"leading dots", QStringLiteral("...hidden"), QStringLiteral("hidden")},
        NameCase{"parent folder", QStringLiteral(".."), QString()},
        NameCase{"climbing out", QStringLiteral("../../etc/passwd"), QStringLiteral("etc passwd")},
        NameCase{"dots between spaces", QStringLiteral(" . .x"), QStringLiteral("x")},
        NameCase{"empty", QString(), QString()}, NameCase{"ascii cut at 200", kLongAscii, QString(200, u'a')},
        NameCase{"3-byte characters not split", kLongEuro, QString(66, QChar(0x20AC))},
        NameCase{"surrogate pairs not split", kLongEmoji,
                 QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(50)}),
    [](const auto &param) {
        // Parameter names may hold only letters, digits and underscores, so spaces become
        // underscores and hyphens are dropped: "3-byte characters not split" becomes
        // "3byte_characters_not_split".
        QString name = QString::fromLatin1(param.param.name);
        name.replace(u' ', u'_').remove(u'-');
        return name.toStdString();
    });

// "Song.mp3" and "Song (2).mp3" are taken, so the next free name is "Song (3).mp3"; a name that is
// free is used as it stands.
TEST(RecordingNames, ClashesGetANumberAndNeverOverwrite) {
    QSet<QString> existing{QStringLiteral("Song.mp3"), QStringLiteral("Song (2).mp3")};
    const auto exists = [&](const QString &name) { return existing.contains(name); };
    EXPECT_EQ(UniqueFileName(QStringLiteral("Song"), QStringLiteral("mp3"), exists),
              QStringLiteral("Song (3).mp3"));
    EXPECT_EQ(UniqueFileName(QStringLiteral("Other"), QStringLiteral("mp3"), exists),
              QStringLiteral("Other.mp3"));
    // When the exists check always says yes, the last argument (5) bounds the tries, and the empty
    // result means no free name was found.
    EXPECT_EQ(UniqueFileName(
                  QStringLiteral("Song"), QStringLiteral("mp3"), [](const QString &) { return true; }, 5),
              QString());
}

// Two hundred x's plus " (12).opus" would be 210 bytes, so the title is shortened until the whole
// name is exactly kMaxNameBytes, while the number and extension stay whole.
TEST(RecordingNames, TheWholeFileNameStaysWithinTheLimit) {
    const QString name = FileName(QString(200, u'x'), QStringLiteral("opus"), 12);
    EXPECT_EQ(name.toUtf8().size(), kMaxNameBytes);
    EXPECT_TRUE(name.endsWith(QStringLiteral("x (12).opus")));
    // An empty title falls back to "Recording", and number 1 adds no " (n)" suffix.
    EXPECT_EQ(FileName(QString(), QStringLiteral("aac"), 1), QStringLiteral("Recording.aac"));
}

TEST(RecordingNames, UnnamedStreamsAndStationsGetNamesToo) {
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The slash in the station name becomes a space, as in SafeName, and the time uses dots, so no
    // colon appears in the name.
    EXPECT_EQ(UntitledName(QStringLiteral("Radio/One"), at), QStringLiteral("Radio One 2026-03-04 05.06.07"));
    // A station name that cleans down to nothing, like "..", is given the fallback folder
    // "Station".
    EXPECT_EQ(StationFolderName(QStringLiteral("..")), QStringLiteral("Station"));
    EXPECT_EQ(StationFolderName(QStringLiteral("Jazz FM")), QStringLiteral("Jazz FM"));
}

struct StepCase {
    bool named;
    const char *current;
    const char *incoming;
    TitleStep step;
};

// Until the first title arrives (named false), any title, even an empty one, only names the track
// under way. After that, only a different title, including an empty one, starts a new file.
TEST(RecordingRules, TitlesSplitOnlyOnAChange) {
    const std::vector<StepCase> cases{
        {false, "", "A - B", TitleStep::NamesCurrent}, // the first title since tuning in
        {false, "", "", TitleStep::NamesCurrent},      // even an empty one
        {true, "A - B", "A - B", TitleStep::Same},     // ICY repeats its block
        {true, "A - B", "C - D", TitleStep::NewTitle},
        {true, "A - B", "", TitleStep::NewTitle}, // cleared: what follows is not that song
        {true, "", "C - D", TitleStep::NewTitle},
    };
    for (const StepCase &c : cases) {
        EXPECT_EQ(StepFor(c.named, QString::fromUtf8(c.current), QString::fromUtf8(c.incoming)), c.step)
            << c.named << " '" << c.current << "' -> '" << c.incoming << "'";
    }
}

struct JudgeCase {
    const char *name;
    TrackFacts facts;
    Disposition disposition;
};

// The first flag in TrackFacts is false only for the unnamed stream, and the second only where the
// song was joined mid-way. A track is kept whole only if it was named, heard from its start, ended
// by the next title and lasted at least 30 s; an unnamed stream is kept at any length.
TEST(RecordingRules, CompleteIncompleteAndTheThirtySecondRule) {
    const std::vector<JudgeCase> cases{
        {"whole song", {true, true, TrackEnd::NextTitle, 200}, Disposition::Keep},
        {"exactly 30 s", {true, true, TrackEnd::NextTitle, 30.0}, Disposition::Keep},
        {"jingle", {true, true, TrackEnd::NextTitle, 29.9}, Disposition::Discard},
        {"joined mid-song", {true, false, TrackEnd::NextTitle, 200}, Disposition::Incomplete},
        {"short and joined mid-song", {true, false, TrackEnd::NextTitle, 5}, Disposition::Incomplete},
        {"cut by Stop", {true, true, TrackEnd::Stopped, 200}, Disposition::Incomplete},
        {"short, cut by Stop", {true, true, TrackEnd::Stopped, 10}, Disposition::Incomplete},
        {"reconnect", {true, true, TrackEnd::Broken, 200}, Disposition::Incomplete},
        {"unnamed stream", {false, false, TrackEnd::Stopped, 3}, Disposition::Keep},
    };
    for (const JudgeCase &c : cases) {
        EXPECT_EQ(Judge(c.facts), c.disposition) << c.name;
    }
}

// 900 units of one second each reach the 15-minute limit exactly. The 901st drops the oldest, so
// seconds and count stay at 900 but the start is gone.
TEST(HeldAudioTest, KeepsTheSongFromItsStartWithinFifteenMinutes) {
    HeldAudio held;
    held.Restart(true);
    const Unit second{QByteArray(1000, 'x'), 1.0};
    for (int i = 0; i < 15 * 60; ++i) {
        held.Push(second);
    }
    EXPECT_TRUE(held.FromStart());
    EXPECT_DOUBLE_EQ(held.Seconds(), 900.0);
    held.Push(second);
    EXPECT_FALSE(held.FromStart()) << "a song longer than the limit is no longer held whole";
    EXPECT_DOUBLE_EQ(held.Seconds(), 900.0);
    EXPECT_EQ(held.Count(), 900u);
}

// Sixteen 1 MiB units reach kMaxHeldBytes exactly, so nothing is lost yet. One more byte forces
// the oldest out; Take then hands over the newest unit last and empties the store.
TEST(HeldAudioTest, KeepsAtMostSixteenMegabytes) {
    HeldAudio held;
    held.Restart(true);
    const Unit big{QByteArray(1024 * 1024, 'x'), 1.0};
    for (int i = 0; i < 16; ++i) {
        held.Push(big);
    }
    EXPECT_TRUE(held.FromStart());
    EXPECT_EQ(held.Bytes(), HeldAudio::kMaxHeldBytes);
    held.Push(Unit{QByteArray(1, 'y'), 0.1});
    EXPECT_FALSE(held.FromStart());
    EXPECT_LE(held.Bytes(), HeldAudio::kMaxHeldBytes);
    EXPECT_EQ(held.Take().back().bytes, QByteArray(1, 'y'));
    EXPECT_EQ(held.Bytes(), 0);
}

// An MPEG-1 Layer III header at 128 kbit/s, 44.1 kHz: 417 bytes, 418 with padding.
QByteArray Mp3Frame(bool padded, char fill) {
    // The padded frame differs from the plain one in one header byte and is one byte longer, so
    // the splitter must read padding from the header.
    QByteArray frame(padded ? 418 : 417, fill);
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = static_cast<char>(padded ? 0x92 : 0x90);
    frame[3] = '\x64';
    return frame;
}

// An ADTS header (AAC LC, 44.1 kHz, stereo) of `length` bytes in all, one raw block.
QByteArray AdtsFrame(int length, char fill) {
    QByteArray frame(length, fill);
    frame[0] = '\xFF';
    frame[1] = '\xF1';
    frame[2] = '\x50';
    // The frame length is a 13-bit field spread over three bytes. For 300: byte 3 gets 300>>11 = 0
    // in its low bits, byte 4 gets 300>>3 = 37, and byte 5 gets (300&7)<<5 = 0x80 in its top three
    // bits.
    frame[3] = static_cast<char>(0x80 | ((length >> 11) & 3));
    frame[4] = static_cast<char>((length >> 3) & 0xFF);
    frame[5] = static_cast<char>(((length & 7) << 5) | 0x1F);
    frame[6] = '\xFC';
    return frame;
}

// The stream is fed `chunk` bytes at a time, and Next is drained after every read. A frame is
// collected once its bytes are complete, and anything still held after the last read is never
// returned.
std::vector<Frame> Split(Container container, const QByteArray &bytes, int chunk) {
    StreamFrames frames(container);
    std::vector<Frame> out;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        frames.Feed(bytes.mid(at, chunk));
        while (std::optional<Frame> frame = frames.Next()) {
            out.push_back(*frame);
        }
    }
    return out;
}

TEST(StreamFramesTest, CutsMp3IntoItsFramesWhateverTheReads) {
    const QByteArray junk("ID3 and garbage \xFF\xFF\x00", 19);
    const QByteArray stream =
        junk + Mp3Frame(false, 'a') + Mp3Frame(true, 'b') + Mp3Frame(false, 'c') + Mp3Frame(false, 'd');
    // A chunk of 1 or 7 splits headers across reads, 400 splits each frame, and 5000 delivers
    // everything in one read; all must give the same frames.
    for (const int chunk : {1, 7, 400, 5000}) {
        const std::vector<Frame> frames = Split(Container::Mp3, stream, chunk);
        // The last frame waits for the header after it, which proves it one.
        ASSERT_EQ(frames.size(), 3u) << chunk;
        // The 19 junk bytes are skipped, so the first frame starts at offset 19 and the second at
        // 19 + 417 = 436.
        EXPECT_EQ(frames[0].offset, junk.size());
        EXPECT_EQ(frames[0].bytes, Mp3Frame(false, 'a'));
        EXPECT_EQ(frames[1].bytes, Mp3Frame(true, 'b'));
        EXPECT_EQ(frames[1].offset, junk.size() + 417);
        EXPECT_NEAR(frames[2].seconds, 1152.0 / 44100, 1e-9);
    }
}

TEST(StreamFramesTest, ResynchronisesAfterDamage) {
    QByteArray damaged = Mp3Frame(false, 'a');
    damaged.truncate(200); // a frame cut short: its successor's header is not where it says
    const QByteArray stream = damaged + Mp3Frame(false, 'b') + Mp3Frame(false, 'c');
    const std::vector<Frame> frames = Split(Container::Mp3, stream, 64);
    // Frame "a" claims 417 bytes, but the next header comes at 200, so "a" is dropped and "b" is
    // found at offset 200. "c" is held back as the last frame.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, Mp3Frame(false, 'b'));
    EXPECT_EQ(frames[0].offset, 200);
}

TEST(StreamFramesTest, CutsAdtsByTheLengthInItsHeader) {
    const QByteArray stream = AdtsFrame(300, 'a') + AdtsFrame(371, 'b') + AdtsFrame(280, 'c');
    const std::vector<Frame> frames = Split(Container::Adts, stream, 100);
    // As with MP3, the final ADTS frame is held back, so three frames give two; 1024 samples at
    // 44.1 kHz set each frame's duration.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].bytes, AdtsFrame(371, 'b'));
    EXPECT_NEAR(frames[0].seconds, 1024.0 / 44100, 1e-9);
}

// An Ogg page carrying `packets` (each under 255 bytes), with its flags and granule position.
QByteArray OggPage(const std::vector<QByteArray> &packets, bool first, std::int64_t granule, quint32 serial) {
    // The layout is the capture pattern, a version byte and a flag byte marking the first page,
    // then the little-endian granule and serial. One lacing byte per packet works only because
    // each packet is under 255 bytes.
    QByteArray page("OggS", 4);
    page.append('\0');
    page.append(first ? '\x02' : '\0');
    for (int i = 0; i < 8; ++i) {
        page.append(static_cast<char>((static_cast<quint64>(granule) >> (8 * i)) & 0xFF));
    }
    for (int i = 0; i < 4; ++i) {
        page.append(static_cast<char>((serial >> (8 * i)) & 0xFF));
    }
    page.append(QByteArray(8, '\0')); // sequence number and checksum
    page.append(static_cast<char>(packets.size()));
    for (const QByteArray &packet : packets) {
        page.append(static_cast<char>(packet.size()));
    }
    for (const QByteArray &packet : packets) {
        page.append(packet);
    }
    return page;
}

QByteArray Le32(quint32 value) {
    QByteArray bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return bytes;
}

QByteArray VorbisComments(const std::vector<QByteArray> &entries) {
    QByteArray packet("\x03vorbis", 7);
    packet += Le32(4) + "test" + Le32(static_cast<quint32>(entries.size()));
    for (const QByteArray &entry : entries) {
        packet += Le32(static_cast<quint32>(entry.size())) + entry;
    }
    return packet;
}

TEST(OggChainTest, TakesHeadersTitleAndTiming) {
    QByteArray identification("\x01vorbis", 7);
    // The identification packet carries version 0, 2 channels and a rate of 44100, which is the
    // rate SecondsOf uses below.
    identification += Le32(0) + QByteArray(1, '\x02') + Le32(44100) + QByteArray(13, '\0');
    const QByteArray head = OggPage({identification}, true, 0, 7);
    const QByteArray comments =
        OggPage({VorbisComments({"title=Song", "ARTIST=Band"}), QByteArray("\x05vorbis", 7)}, false, 0, 7);
    const QByteArray audio1 = OggPage({QByteArray(100, 'a')}, false, 44100, 7);
    const QByteArray audio2 = OggPage({QByteArray(100, 'b')}, false, 66150, 7);
    // Reads of 33 bytes split every page. All four pages come back, none held for a successor,
    // since each Ogg page states its own length.
    const std::vector<Frame> pages = Split(Container::Ogg, head + comments + audio1 + audio2, 33);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_TRUE(pages[0].oggFirstOfChain);
    EXPECT_EQ(pages[0].oggSerial, 7u);
    EXPECT_EQ(pages[3].oggGranule, 66150);

    OggChain chain;
    // AddPage returns true while a page belongs to the headers. The first audio page returns false
    // and completes the headers.
    EXPECT_TRUE(chain.AddPage(pages[0]));
    EXPECT_TRUE(chain.AddPage(pages[1]));
    EXPECT_FALSE(chain.HeadersDone());
    EXPECT_FALSE(chain.AddPage(pages[2]));
    EXPECT_TRUE(chain.HeadersDone());
    EXPECT_EQ(chain.HeaderBytes(), head + comments);
    // The comment keys match whatever their case, and artist and title are joined artist first.
    EXPECT_EQ(chain.Title(), QStringLiteral("Band - Song"));
    EXPECT_EQ(chain.Extension(), QStringLiteral("ogg"));
    // The rate is 44100: the first audio page ends at granule 44100, giving 1.0 s, and the second
    // adds 66150 − 44100 = 22050 samples, giving 0.5 s.
    EXPECT_DOUBLE_EQ(chain.SecondsOf(pages[2]), 1.0);
    EXPECT_DOUBLE_EQ(chain.SecondsOf(pages[3]), 0.5);
}

TEST(OggChainTest, DamagedCommentsNameNothing) {
    QByteArray broken = VorbisComments({"TITLE=Song"});
    // Dropping three bytes leaves the entry's stated length running past the packet's end.
    broken.chop(3); // an entry longer than the packet
    OggChain chain;
    // Split holds back nothing here, and only its first page, the OpusHead one, is added, which
    // makes the extension "opus".
    chain.AddPage(
        *Split(Container::Ogg,
               OggPage({QByteArray("OpusHead", 8)}, true, 0, 1) + OggPage({QByteArray("x")}, false, 0, 1),
               1000)
             .begin());
    EXPECT_EQ(chain.Extension(), QStringLiteral("opus"));
    Frame page;
    page.bytes = OggPage({broken}, false, 0, 1);
    page.oggGranule = 0;
    // The damaged comments page is still taken as a header page, but it yields no title.
    EXPECT_TRUE(chain.AddPage(page));
    EXPECT_EQ(chain.Title(), QString());
}

TEST(Id3TagTest, NamesTitleArtistAndStation) {
    const QByteArray tag = Id3Tag(QStringLiteral("Band - Song - Live"), QStringLiteral("Jazz FM"));
    ASSERT_TRUE(tag.startsWith(QByteArray("ID3\x04\x00\x00", 6)));
    // ID3v2 stores the tag size as four 7-bit groups, excluding the 10-byte header, which the next
    // check confirms.
    const int size = tag.at(6) << 21 | tag.at(7) << 14 | tag.at(8) << 7 | tag.at(9);
    EXPECT_EQ(size, tag.size() - 10);
    EXPECT_TRUE(tag.contains(QByteArray("TIT2")));
    // A title with two " - " parts splits at the first: "Band" becomes the artist and "Song -
    // Live" the title.
    EXPECT_TRUE(tag.contains(QByteArray("\x03Song - Live", 12)));
    EXPECT_TRUE(tag.contains(QByteArray("\x03"
                                        "Band",
                                        5)));
    EXPECT_TRUE(tag.contains(QByteArray("\x03"
                                        "Jazz FM",
                                        8)));
    // Without a separator there is no artist frame, and with neither a title nor a station no tag
    // is written at all.
    EXPECT_FALSE(Id3Tag(QStringLiteral("Only a title"), QString()).contains(QByteArray("TPE1")));
    EXPECT_TRUE(Id3Tag(QString(), QString()).isEmpty());
}

} // namespace
} // namespace quarvel::recording

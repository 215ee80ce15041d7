#pragma once

// The rules of recording that need no disk and no stream: when a title starts a new file, what
// becomes of a finished one, and how much the player keeps of the song that plays.

#include "player/stream/StreamCodec.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <utility>

namespace quarvel::recording {

// What a title the stream sends means for the file being written.
enum class TitleStep {
    Same,         // a repeat: nothing changes
    NamesCurrent, // the first title since tuning in names what already plays
    NewTitle,     // a new song starts here: a new file
};
TitleStep StepFor(bool named, const QString &current, const QString &incoming);

// Why a file ended.
enum class TrackEnd {
    NextTitle, // the stream went on to another title (or Ogg chain)
    Stopped,   // Record off, Stop, a station change or Exit
    Broken,    // a reconnect, a format change or a write failure
};

enum class Disposition {
    Keep,       // stays in the station's folder
    Incomplete, // goes to incomplete/
    Discard,    // a complete track too short to be a song (a jingle, an ad)
};

// A complete track shorter than this is not kept.
constexpr double kMinSongSeconds = 30.0;

struct TrackFacts {
    bool titled = false;    // the stream named it; an unnamed stream has no songs to be whole
    bool fromStart = false; // its beginning was heard (and held) while tuned in
    TrackEnd end = TrackEnd::Stopped;
    double seconds = 0;
};
Disposition Judge(const TrackFacts &facts);

// incomplete/ keeps this many of the newest files.
constexpr int kIncompleteKept = 10;

// One piece of a stream as written: an MP3 or ADTS frame, an Ogg page, or a packet to remux.
struct Unit {
    Unit() = default;
    Unit(QByteArray bytes_, double seconds_)
        : bytes(std::move(bytes_))
        , seconds(seconds_) {}

    QByteArray bytes;
    double seconds = 0;
    // A packet to remux: its times in its codec's time base.
    std::int64_t pts = StreamCodec::kNoTime;
    std::int64_t dts = StreamCodec::kNoTime;
    std::int64_t duration = 0;
};

// What has arrived since the current title began, so that Record can save the song from its
// start: at most kMaxHeldSeconds and kMaxHeldBytes, the oldest dropped beyond either (and the
// song is then no longer held from its start).
class HeldAudio {
public:
    static constexpr double kMaxHeldSeconds = 15.0 * 60.0;
    static constexpr std::int64_t kMaxHeldBytes = std::int64_t{16} * 1024 * 1024;

    // A title begins: empty, held from its start when `fromStart`.
    void Restart(bool fromStart);
    void Push(Unit unit);
    // Hands what is held to the recording and forgets it.
    std::deque<Unit> Take();

    bool FromStart() const { return m_fromStart; }
    double Seconds() const { return m_seconds; }
    std::int64_t Bytes() const { return m_bytes; }
    std::size_t Count() const { return m_units.size(); }

private:
    std::deque<Unit> m_units;
    double m_seconds = 0;
    std::int64_t m_bytes = 0;
    bool m_fromStart = false;
};

} // namespace quarvel::recording

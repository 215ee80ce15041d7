#pragma once

// Records what the listener hears, as it arrives and never re-encoded: one file per title, cut
// on a frame or page boundary at most one frame from where the title changed. While a station
// plays it holds what has arrived since the current title began (within HeldAudio's limits), so
// that Record saves the song from its start. The disk is the RecordingWriter's: nothing here
// waits for it.
//
// Threads: Start, Stop and EndPlayback come from the stream player's owner thread,
// OnStreamData from the reader's thread; they meet under m_mutex, which no disk work is done
// under. The notifications come from either thread, or from the writer's.

#include "player/stream/MatroskaRemux.h"
#include "player/stream/MediaReader.h"
#include "player/stream/OggChain.h"
#include "player/stream/RecordingRules.h"
#include "player/stream/RecordingWriter.h"
#include "player/stream/StreamFrames.h"

#include <QDateTime>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace quarvel {

class Recorder {
public:
    // Any thread: recording began (true) or ended (false); a message says why it ended by itself.
    using Notify = std::function<void(bool recording, const QString &message)>;
    using Now = std::function<QDateTime()>;

    // While the title is unknown, the first file waits this long for the stream to name it.
    static constexpr double kNameWaitSeconds = 5.0;

    explicit Recorder(Notify notify, Now now = {});
    // With a disk of the test's making.
    Recorder(Notify notify, Now now, RecordingWriter::Disk disk);
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    // Owner thread. Records into `<root>/<station>/`, starting with the song that plays.
    void Start(const QString &root, const QString &station);
    // Owner thread. Record off: the file ends as cut.
    void Stop();
    // Owner thread. Stop, a station change, Exit: the recording ends, the held song is forgotten.
    void EndPlayback();
    bool Recording() const;

    // Reader thread.
    void OnStreamData(const StreamData &data);

    // Any thread: the last file finished (tests).
    QString LastPath() const { return m_writer.LastPath(); }

private:
    struct Listener; // the writer's thread tells it of failures; it may outlive the recorder

    void BeginSession();
    void TakeFrame(const recording::Frame &frame);
    void TakeCodec(std::shared_ptr<const StreamCodec> codec);
    void TakePacket(const StreamData &data);
    void ApplyTitle(const QString &title);
    void AddUnit(recording::Unit unit);
    void OpenIfNamed();
    void EndFile(recording::TrackEnd end);
    void Fail(const QString &message);
    void CheckWriter();

    const std::shared_ptr<Listener> m_listener; // immutable pointer
    const Now m_now;                            // immutable
    RecordingWriter m_writer;                   // its queueing calls are made under m_mutex

    mutable std::mutex m_mutex;
    // Guarded by m_mutex: the stream.
    recording::Container m_container = recording::Container::Unknown;
    std::optional<recording::StreamFrames> m_frames;
    QByteArray m_early; // bytes before the container was known
    std::int64_t m_fed = 0;
    std::deque<std::pair<std::int64_t, QString>> m_titles; // ICY titles at their byte offsets
    bool m_named = false; // the stream has named what plays since this connection began
    QString m_title;
    QDateTime m_titleStarted;
    std::optional<recording::OggChain> m_chain;
    bool m_chainSeen = false; // a chain began in this connection: the next one is heard whole
    recording::HeldAudio m_held;
    std::uint32_t m_format = 0;                 // of the last MP3 or ADTS frame; 0 before the first
    std::shared_ptr<const StreamCodec> m_codec; // a remuxed stream's packets
    QString m_packetTitle;                      // the last title a packet came with
    // Guarded by m_mutex: the recording.
    bool m_recording = false;
    QString m_stationFolder;
    QString m_station;
    bool m_fileOpen = false;
    recording::TrackFacts m_file;
    std::unique_ptr<recording::MatroskaRemux> m_remux; // the open file's, for a remuxed stream
};

} // namespace quarvel

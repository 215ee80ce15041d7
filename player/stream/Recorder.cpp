/*
 * Records a radio stream to files as it arrives, one file per title. OnStreamData sorts each piece
 * of the stream. Raw bytes go through StreamFrames into frames or Ogg pages, remuxed packets
 * arrive whole, and titles come as ICY text or with packets. Each piece becomes a Unit, which
 * HeldAudio keeps until OpenIfNamed can name and open a file; after that, Units go straight to the
 * RecordingWriter queue. Title changes, format changes and reconnects end the open file through
 * EndFile, whose TrackEnd Judge turns into keep, incomplete or discard; disk trouble ends the
 * whole recording through Fail or CheckWriter.
 */
#include "player/stream/Recorder.h"

#include "player/stream/Id3Tag.h"
#include "player/stream/RecordingNames.h"
#include "player/stream/RecordingTexts.h"

#include <QDir>

namespace quarvel {

namespace {

// Bytes kept while the demuxer is still being picked; it needs far less.
constexpr qsizetype kMaxEarlyBytes = qsizetype{1024} * 1024;

// The default, "aac", also covers Ogg, but OpenIfNamed replaces that with the chain's own
// extension.
QString ExtensionFor(recording::Container container) {
    switch (container) {
    case recording::Container::Mp3:
        return QStringLiteral("mp3");
    case recording::Container::Remux:
        return QStringLiteral("mka");
    default:
        return QStringLiteral("aac");
    }
}

} // namespace

// The writer's thread may still report after the recorder is gone: it asks here first.
struct Recorder::Listener {
    std::mutex mutex;
    bool alive = true; // guarded by mutex
    Notify notify;     // immutable

    // The mutex is held while notify runs, so the destructor's clearing of alive waits for a
    // report already under way, and no report starts after it.
    void Tell(bool recording, const QString &message) {
        std::lock_guard lock(mutex);
        if (alive && notify) {
            notify(recording, message);
        }
    }
};

Recorder::Recorder(Notify notify, Now now)
    : Recorder(std::move(notify), std::move(now), RecordingWriter::Disk{}) {}

// m_listener is declared before m_writer, so it is built first and the writer's failure handler
// can capture it; that handler reports a writer failure as "recording ended" with the writer's
// message.
Recorder::Recorder(Notify notify, Now now, RecordingWriter::Disk disk)
    : m_listener(std::make_shared<Listener>())
    , m_now(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); }))
    , m_writer([listener = m_listener](const QString &message) { listener->Tell(false, message); },
               std::move(disk)) {
    m_listener->notify = std::move(notify);
}

// EndPlayback closes any open file first. Clearing alive under the listener's mutex makes every
// later report from the writer's thread, which keeps its own Listener reference, do nothing.
Recorder::~Recorder() {
    EndPlayback();
    std::lock_guard lock(m_listener->mutex);
    m_listener->alive = false;
}

void Recorder::Start(const QString &root, const QString &station) {
    std::lock_guard lock(m_mutex);
    if (m_recording) {
        return;
    }
    // Without this, a failed flag or jobs left from an earlier recording would make CheckWriter
    // end this one at once.
    m_writer.Abandon(); // forgets a failure of an earlier recording
    m_recording = true;
    m_station = station;
    m_stationFolder = QDir(root).filePath(recording::StationFolderName(station));
    m_listener->Tell(true, QString());
    // A remuxed stream whose codec is already known must be one that MatroskaRemux can hold; with
    // no codec yet, TakeCodec checks it when the codec comes.
    const bool remuxable =
        m_container != recording::Container::Remux || !m_codec || recording::MatroskaRemux::Holds(m_codec);
    // Frames being parsed while the container is still Unknown mean the demuxer picked a format
    // none of the file kinds handle.
    if ((m_frames && m_container == recording::Container::Unknown) || !remuxable) {
        Fail(texts::kRecordingFormat.Translated());
        return;
    }
    // Audio held since the title began may already be enough to open the file now, so the song is
    // saved from its beginning.
    OpenIfNamed();
}

void Recorder::Stop() {
    std::lock_guard lock(m_mutex);
    if (!m_recording) {
        return;
    }
    // Judge keeps a Stopped file only when it is untitled; a titled one goes to incomplete/.
    EndFile(recording::TrackEnd::Stopped);
    m_recording = false;
    m_held.Restart(false); // the song's start went into the file just ended
    m_listener->Tell(false, QString());
}

void Recorder::EndPlayback() {
    Stop();
    std::lock_guard lock(m_mutex);
    // Unlike Stop, this also drops the frame parser, container and codec, so the next station
    // starts from nothing.
    m_frames.reset();
    m_container = recording::Container::Unknown;
    m_codec.reset();
    m_held.Restart(false);
}

bool Recorder::Recording() const {
    std::lock_guard lock(m_mutex);
    return m_recording;
}

void Recorder::OnStreamData(const StreamData &data) {
    // Container, and Bytes once a parser exists, fall through to drain every whole frame the
    // parser now has; all other kinds return without draining.
    std::lock_guard lock(m_mutex);
    switch (data.kind) {
    case StreamData::Kind::Begin:
        BeginSession();
        return;
    case StreamData::Kind::Container:
        // Bytes kept in m_early are replayed into the new parser, so frames that began before the
        // demuxer was known are not lost; a remuxed stream's audio comes as packets instead.
        m_container = recording::ContainerForDemuxer(data.bytes);
        m_frames.emplace(m_container);
        if (m_container != recording::Container::Remux) {
            m_frames->Feed(m_early);
        }
        m_early.clear();
        if (m_container == recording::Container::Unknown && m_recording) {
            Fail(texts::kRecordingFormat.Translated());
        }
        break;
    case StreamData::Kind::Title:
        // A remuxed stream's packets come with their titles.
        if (m_container != recording::Container::Ogg && m_container != recording::Container::Remux) {
            // Each title is stored with the byte count fed so far, and TakeFrame applies it before
            // the first frame whose offset is at least that count. Example: a title at byte 40000
            // leaves a frame starting at 39800 in the old file and applies before a frame starting
            // at 40100.
            m_titles.emplace_back(m_fed, data.title);
        }
        return;
    case StreamData::Kind::Codec:
        TakeCodec(data.codec);
        return;
    case StreamData::Kind::Packet:
        TakePacket(data);
        return;
    case StreamData::Kind::Bytes:
        // m_fed counts every byte, including those a remuxed stream ignores and those the early
        // buffer does not keep.
        m_fed += data.bytes.size();
        if (m_container == recording::Container::Remux) {
            return;
        }
        if (!m_frames) {
            // At most kMaxEarlyBytes wait for the demuxer; a chunk that would pass that limit is
            // not kept.
            if (m_early.size() + data.bytes.size() <= kMaxEarlyBytes) {
                m_early.append(data.bytes);
            }
            return;
        }
        m_frames->Feed(data.bytes);
        break;
    }
    // A failed or hung writer ends the recording before anything more is queued.
    CheckWriter();
    while (std::optional<recording::Frame> frame = m_frames->Next()) {
        TakeFrame(*frame);
    }
}

// A new connection: whatever plays was joined in its middle, and a file open ends broken.
void Recorder::BeginSession() {
    EndFile(recording::TrackEnd::Broken);
    // Only stream state is reset here: m_recording and the station folder stay, so recording goes
    // on in a new file on this connection.
    m_container = recording::Container::Unknown;
    m_frames.reset();
    m_early.clear();
    m_fed = 0;
    m_titles.clear();
    m_named = false;
    m_title.clear();
    // This time names the file when the stream never gives a title.
    m_titleStarted = m_now();
    m_chain.reset();
    m_chainSeen = false;
    // The connection joined the song in its middle, so audio held from here is not from the song's
    // start.
    m_held.Restart(false);
    m_format = 0;
    m_codec.reset();
    m_packetTitle.clear();
}

// A remuxed stream's codec; another one mid-stream is a format change.
void Recorder::TakeCodec(std::shared_ptr<const StreamCodec> codec) {
    if (m_container != recording::Container::Remux || codec == nullptr) {
        return;
    }
    // A different codec ends the file as Broken and drops the held packets of the old codec, so no
    // file mixes two codecs.
    if (m_codec && !m_codec->SameAs(*codec)) {
        EndFile(recording::TrackEnd::Broken);
        m_held.Restart(false);
    }
    m_codec = std::move(codec);
    // The codec is checked only while recording; when recording is off, Start checks it later.
    if (m_recording && !recording::MatroskaRemux::Holds(m_codec)) {
        Fail(texts::kRecordingFormat.Translated());
    }
}

void Recorder::TakePacket(const StreamData &data) {
    if (m_container != recording::Container::Remux || !m_codec) {
        return;
    }
    // This path returns before OnStreamData's own CheckWriter call, so it makes the check here.
    CheckWriter();
    // A title rides on every packet, so only a change reaches ApplyTitle, which may end the file
    // before this packet.
    if (!data.title.isEmpty() && data.title != m_packetTitle) {
        m_packetTitle = data.title;
        ApplyTitle(data.title);
    }
    // The Unit's seconds come from the packet's duration in the codec's time base.
    recording::Unit unit(data.bytes, m_codec->Seconds(data.duration));
    unit.pts = data.pts;
    unit.dts = data.dts;
    unit.duration = data.duration;
    AddUnit(std::move(unit));
}

void Recorder::TakeFrame(const recording::Frame &frame) {
    if (m_container != recording::Container::Ogg) {
        // Titles due at or before this frame's start are applied first, so the frame lands in the
        // new title's file.
        while (!m_titles.empty() && m_titles.front().first <= frame.offset) {
            ApplyTitle(m_titles.front().second);
            m_titles.pop_front();
        }
        // A new rate or layout mid-stream: a player opens a file in the format of its start.
        if (m_format != 0 && frame.format != m_format) {
            EndFile(recording::TrackEnd::Broken);
            m_held.Restart(false);
        }
        // The first frame sets m_format while it is still 0, so that frame never counts as a
        // format change.
        m_format = frame.format;
        AddUnit({frame.bytes, frame.seconds});
        return;
    }
    // A new Ogg chain is a new title. Restart(m_chainSeen) counts the first chain of a connection
    // as not heard from its start, and every later chain as whole. Example: connect, then chain A
    // gives fromStart false and chain B gives true.
    if (frame.oggFirstOfChain) {
        EndFile(recording::TrackEnd::NextTitle);
        m_held.Restart(m_chainSeen);
        m_chain.emplace();
        m_chainSeen = true;
        m_named = false;
        m_title.clear();
        m_titleStarted = m_now();
    }
    if (!m_chain || m_chain->AddPage(frame)) {
        return; // a header page, or a page of a chain whose headers never came
    }
    // The chain's title is taken once, after its headers are in, and names the file.
    if (!m_named) {
        m_named = true;
        m_title = m_chain->Title();
    }
    AddUnit({frame.bytes, m_chain->SecondsOf(frame)});
}

void Recorder::ApplyTitle(const QString &title) {
    switch (recording::StepFor(m_named, m_title, title)) {
    case recording::TitleStep::Same:
        return;
    // This is the first title since connecting, so it names audio already held or written, and the
    // file is not cut.
    case recording::TitleStep::NamesCurrent:
        m_named = true;
        m_title = title;
        return;
    // The open file ends as NextTitle, and the held audio starts again as the new title's
    // beginning.
    case recording::TitleStep::NewTitle:
        EndFile(recording::TrackEnd::NextTitle);
        m_title = title;
        m_titleStarted = m_now();
        m_held.Restart(true);
        return;
    }
}

void Recorder::AddUnit(recording::Unit unit) {
    // With no file open, including while recording is off, units go to HeldAudio, which keeps the
    // song's beginning for a later Start; each new unit may make the file openable.
    if (!m_fileOpen) {
        m_held.Push(std::move(unit));
        OpenIfNamed();
        return;
    }
    // The summed seconds feed Judge's short-track check when the file ends.
    m_file.seconds += unit.seconds;
    // MatroskaRemux may return no bytes for a unit; then nothing is queued. Append returns false
    // when the writer's queue is full, which counts as a disk that does not keep up.
    const QByteArray bytes = m_remux ? m_remux->Add(unit) : unit.bytes;
    if (!bytes.isEmpty() && !m_writer.Append(bytes)) {
        Fail(texts::kRecordingDiskSlow.Translated());
    }
}

// The file is opened once its name is known: the stream named what plays, or did not within
// kNameWaitSeconds.
void Recorder::OpenIfNamed() {
    if (!m_recording || m_fileOpen || !m_frames || m_container == recording::Container::Unknown) {
        return;
    }
    if (m_container == recording::Container::Remux && !m_codec) {
        return;
    }
    // Without a title, the file waits for held audio. Example: with 4.8 s held it still waits, and
    // at 5.0 s it opens a file named from the station and m_titleStarted.
    if (!m_named && m_held.Seconds() < kNameWaitSeconds) {
        return;
    }
    // An Ogg file begins with the chain's headers, so they must be complete first.
    if (m_container == recording::Container::Ogg && (!m_chain || !m_chain->HeadersDone())) {
        return;
    }
    QString base = recording::SafeName(m_title);
    const bool titled = !base.isEmpty();
    if (!titled) {
        base = recording::UntitledName(m_station, m_titleStarted);
    }
    QByteArray head;
    QString extension = ExtensionFor(m_container);
    // The head is an ID3 tag for MP3, the chain's headers for Ogg, or, for a remux, whatever
    // MatroskaRemux::Open writes through &head.
    if (m_container == recording::Container::Mp3) {
        head = recording::Id3Tag(m_title, m_station);
    } else if (m_container == recording::Container::Ogg) {
        head = m_chain->HeaderBytes();
        extension = m_chain->Extension();
    } else if (m_container == recording::Container::Remux) {
        m_remux = recording::MatroskaRemux::Open(m_codec, m_title, m_station, &head);
        if (!m_remux) {
            Fail(texts::kRecordingFormat.Translated());
            return;
        }
    }
    // Open returns false when the writer's queue is full.
    if (!m_writer.Open(m_stationFolder, base, extension, head)) {
        Fail(texts::kRecordingDiskSlow.Translated());
        return;
    }
    m_fileOpen = true;
    m_file = recording::TrackFacts{};
    m_file.titled = titled;
    // fromStart is false if HeldAudio dropped its oldest units or the connection joined the song
    // in its middle.
    m_file.fromStart = m_held.FromStart();
    // Held units are replayed in order through AddUnit. A failed Append ends the file, so the loop
    // stops, and the rest of the taken units are dropped.
    for (recording::Unit &unit : m_held.Take()) {
        AddUnit(std::move(unit));
        if (!m_fileOpen) {
            return;
        }
    }
}

// The remux tail is queued before Close. If that Append fails, Fail ends the recording and no
// Close is queued, so the file is left where it was written.
void Recorder::EndFile(recording::TrackEnd end) {
    if (!m_fileOpen) {
        return;
    }
    m_fileOpen = false;
    m_file.end = end;
    if (m_remux) {
        const QByteArray tail = m_remux->Finish();
        m_remux.reset();
        if (!tail.isEmpty() && !m_writer.Append(tail)) {
            Fail(texts::kRecordingDiskSlow.Translated());
            return;
        }
    }
    if (!m_writer.Close(recording::Judge(m_file))) {
        Fail(texts::kRecordingDiskSlow.Translated());
    }
}

// The recording ends; what was written stays as it is.
void Recorder::Fail(const QString &message) {
    // Abandon drops the queued jobs and makes the writer's thread close the file where it lies.
    m_writer.Abandon();
    m_fileOpen = false;
    m_remux.reset();
    // Only the first failure notifies; once m_recording is false, later failures are silent.
    if (m_recording) {
        m_recording = false;
        m_listener->Tell(false, message);
    }
}

// A failed write was reported by the writer; one that hangs is noticed here.
void Recorder::CheckWriter() {
    if (!m_recording) {
        return;
    }
    // The writer's own failure handler has already told the listener, with its message, so this
    // only clears the state and sends no second notice.
    if (m_writer.Failed()) {
        m_writer.Abandon();
        m_fileOpen = false;
        m_remux.reset();
        m_recording = false;
    } else if (m_writer.BusyFor() > m_writer.MaxWriteTime()) {
        Fail(texts::kRecordingDiskSlow.Translated());
    }
}

} // namespace quarvel

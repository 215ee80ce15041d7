#include "player/stream/StreamPlayer.h"

#include "platform/NetlinkLinkWatch.h"
#include "player/stream/FfmpegReader.h"
#include "player/stream/OpenTrace.h"
#include "player/stream/PcmBudget.h"
#include "player/stream/PulseAudioOutput.h"
#include "player/stream/SessionRelay.h"

#include <QUrl>

#include <chrono>
#include <utility>

namespace quarvel {

namespace {

// Both channels' word for level pairs 2k-1 and 2k: 65535 * k / 50 to the nearest integer, halves
// downward, with k = 45 at 0xE666.
constexpr std::uint16_t kVolumeWords[51] = {
    0x0000, 0x051F, 0x0A3D, 0x0F5C, 0x147B, 0x1999, 0x1EB8, 0x23D7, 0x28F6, 0x2E14, 0x3333, 0x3852, 0x3D70,
    0x428F, 0x47AE, 0x4CCC, 0x51EB, 0x570A, 0x5C29, 0x6147, 0x6666, 0x6B85, 0x70A3, 0x75C2, 0x7AE1, 0x7FFF,
    0x851E, 0x8A3D, 0x8F5C, 0x947A, 0x9999, 0x9EB8, 0xA3D6, 0xA8F5, 0xAE14, 0xB332, 0xB851, 0xBD70, 0xC28F,
    0xC7AD, 0xCCCC, 0xD1EB, 0xD709, 0xDC28, 0xE147, 0xE666, 0xEB84, 0xF0A3, 0xF5C2, 0xFAE0, 0xFFFF};

bool StartsWithHttp(const QString &address) {
    return address.left(4).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

} // namespace

StreamPlayer::StreamPlayer(PlayerStatusSink *sink, bool reconnect)
    : StreamPlayer(
          sink, [] { return std::make_unique<FfmpegReader>(); }, std::make_unique<PulseAudioOutput>(),
          reconnect ? std::make_shared<SteadyReconnectClock>() : nullptr, {},
          reconnect ? std::make_unique<NetlinkLinkWatch>() : nullptr) {}

StreamPlayer::StreamPlayer(PlayerStatusSink *sink, ReaderFactory readerFactory,
                           std::unique_ptr<AudioOutput> output, std::shared_ptr<ReconnectClock> clock,
                           std::function<double()> unitRandom, std::unique_ptr<LinkWatch> link)
    : m_sink(sink)
    , m_readerFactory(std::move(readerFactory))
    , m_output(std::move(output))
    , m_flowOutput(m_output->ReportsFlow())
    , m_ownerThread(QThread::currentThread())
    , m_recorder([sink](bool recording, const QString &message) {
        if (sink != nullptr) {
            sink->OnRecording(recording, message);
        }
    })
    , m_ender([this] { RunEnder(); })
    , m_clock(std::move(clock))
    , m_link(std::move(link))
    , m_policy(std::move(unitRandom)) {
    m_output->SetServerCallback([this](bool present) { OnSoundServer(present); });
    m_output->SetFlowCallback([this](bool sounding) { OnFlow(sounding); });
    m_openTimer.setSingleShot(true);
    QObject::connect(&m_openTimer, &QTimer::timeout, &m_openTimer, [this] { GiveUpOpen(); });
}

StreamPlayer::~StreamPlayer() {
    m_link.reset(); // its thread calls into this player
    {
        std::lock_guard lock(m_enderMutex);
        m_enderQuit = true;
    }
    m_enderWake.notify_all();
    m_ender.join();
    Shutdown();
    // Buffers still held by the device come back through the done callback on Close.
    CloseDevice();
}

std::uint16_t StreamPlayer::VolumeWord(int level) {
    if (level <= 0) {
        return 0;
    }
    return kVolumeWords[(level + 1) / 2];
}

HResult StreamPlayer::Initialize() {
    if (m_reader.load() != nullptr) {
        return kSOk;
    }
    m_readerOwner = m_readerFactory ? m_readerFactory() : nullptr;
    if (!m_readerOwner) {
        Shutdown();
        return kEFail;
    }
    m_reader.store(m_readerOwner.get());
    return kSOk;
}

HResult StreamPlayer::Open(const QString &address) {
    // The reader takes at most 259 characters (and a terminator) of well-formed text.
    if (address.size() > kMaxAddressLength || !address.isValidUtf16()) {
        return kEInvalidArg;
    }
    MediaReader *reader = m_reader.load();
    if (reader == nullptr) {
        return kEUnexpected;
    }
    Close();
    OpenTrace().Restart();
    OpenTrace().Mark("Open called");

    m_address = address;
    m_stopping.store(false);
    m_network.store(StartsWithHttp(address));
    m_finished.store(false);
    m_endPending.store(false);
    m_audioOutput.store(-1);
    m_started.store(false);
    m_knownLength.store(false);
    m_soundAway.store(false);
    m_shown.store(-1);
    {
        std::lock_guard lock(m_reconnectMutex);
        m_policy.Reset();
        m_quit = false;
    }
    if (m_clock && !m_reconnectThread.joinable()) {
        m_reconnectThread = std::thread(&StreamPlayer::ReconnectLoop, this);
    }
    if (m_link && m_network.load()) {
        m_link->Watch(QUrl(address).host(), [this](bool up) { up ? OnLinkBack() : OnLinkLost(); });
    }

    // The rest follows the reader's Opened, on the reader's thread (ContinueOpen): a reader stuck
    // in its open holds up neither this call nor a Stop or an Open after it.
    m_opening.store(true);
    const HResult result = reader->Open(m_address, NewSession());
    if (Failed(result)) {
        Close();
        return result;
    }
    m_openTimer.start(m_openGiveUp);
    return kSOk;
}

void StreamPlayer::GiveUpOpen() {
    MediaReader *reader = m_reader.load();
    if (reader == nullptr || !m_opening.exchange(false)) {
        return;
    }
    // The reader is left to end on its own; whatever it says later reaches nobody.
    EndSession();
    reader->Close();
    m_finished.store(true); // nothing played: no end to report
    CloseDevice();
    if (m_sink != nullptr) {
        m_sink->OnOpened(kETimeout);
    }
}

// The reader's thread, with the session's Opened.
void StreamPlayer::ContinueOpen(HResult opened) {
    OpenTrace().Mark("player sees Opened");
    HResult result = opened;
    if (!Failed(result)) {
        result = ReadHeader();
    }
    if (!Failed(result) && !SelectAudioOutput()) {
        result = kEUnexpected;
    }
    if (!Failed(result)) {
        m_output->SetLiveSource(m_network.load() && !m_knownLength.load());
        result = StartStep();
    }
    // A Stop that came meanwhile ends the session itself, once this report has returned.
    if (!m_opening.exchange(false)) {
        return;
    }
    if (result != kSOk) {
        m_finished.store(true); // nothing played: no end to report
        m_reader.load()->Close();
        CloseDevice();
    }
    if (m_sink != nullptr) {
        m_sink->OnOpened(result);
    }
}

std::shared_ptr<ReaderCallback> StreamPlayer::NewSession() {
    auto relay = std::make_shared<SessionRelay>(this);
    std::shared_ptr<SessionRelay> previous;
    {
        std::lock_guard lock(m_relayMutex);
        previous = std::exchange(m_relay, relay);
    }
    if (previous) {
        previous->Detach();
    }
    return relay;
}

void StreamPlayer::EndSession() {
    std::shared_ptr<SessionRelay> relay;
    {
        std::lock_guard lock(m_relayMutex);
        relay = std::exchange(m_relay, nullptr);
    }
    if (relay) {
        relay->Detach();
    }
}

bool StreamPlayer::SelectAudioOutput() {
    MediaReader *reader = m_reader.load();
    for (int output = 0; output < reader->OutputCount(); ++output) {
        OutputProps props;
        if (Failed(reader->GetOutputProps(output, &props))) {
            continue;
        }
        if (props.kind == MediaKind::Audio) {
            {
                std::lock_guard lock(m_formatMutex);
                m_format = props.format;
            }
            m_queueCapBytes.store(pcm::QueueCapBytes(props.format));
            m_audioOutput.store(output);
            return true;
        }
    }
    return false;
}

HResult StreamPlayer::ReadHeader() {
    MediaReader *reader = m_reader.load();
    Header header;
    struct Attribute {
        const char *name;
        QString *value;
        bool filesOnly;
    };
    const Attribute attributes[] = {{"Title", &header.title, false},
                                    {"Author", &header.author, false},
                                    {"Copyright", &header.copyright, false},
                                    {"Duration", &header.duration, true}};
    for (const Attribute &attribute : attributes) {
        if (attribute.filesOnly && m_network.load()) {
            continue;
        }
        const HResult result = reader->GetAttribute(QLatin1String(attribute.name), attribute.value);
        if (result == kNsEObjectNotFound) {
            continue;
        }
        if (Failed(result)) {
            return result;
        }
    }
    {
        std::lock_guard lock(m_formatMutex);
        m_header = header;
    }
    // A live stream's drop is reconnected; the end of one whose length is known is its end.
    QString length;
    m_knownLength.store(reader->GetAttribute(QStringLiteral("Duration"), &length) == kSOk ||
                        reader->GetAttribute(QStringLiteral("Length"), &length) == kSOk);
    return kSOk;
}

HResult StreamPlayer::StartStep() {
    if (!m_deviceOpen.load()) {
        if (OpenDevice(OutputFormat()) != kSOk) {
            return kStartFailed;
        }
    } else if (m_output->Reset() != kSOk) {
        return kStartFailed;
    }
    if (m_reader.load()->Start() != kSOk) {
        return kStartFailed;
    }
    return kSOk;
}

HResult StreamPlayer::Stop() {
    m_stopping.store(true);
    m_recorder.EndPlayback();
    CancelReconnect();
    MediaReader *reader = m_reader.load();
    if (reader != nullptr) {
        // An open under way, or a drop waiting for its next connection: no playing session is
        // left to report the stop, and the user must not wait for a connection to give up.
        const bool opening = m_opening.exchange(false);
        const bool reconnecting = m_reconnecting.exchange(false);
        if (opening || reconnecting) {
            EndSession();
            reader->Close();
            if (!m_finished.exchange(true)) {
                ReportEnd();
            }
            return CloseDevice();
        }
        const HResult result = reader->Stop();
        if (Failed(result)) {
            return result;
        }
    }
    return CloseDevice();
}

HResult StreamPlayer::Close() {
    m_recorder.EndPlayback();
    CancelReconnect();
    m_reconnecting.store(false);
    m_opening.store(false);
    if (MediaReader *reader = m_reader.load()) {
        // A report waiting for room at the device gives up, so that letting the session go does
        // not wait for it; the reader is not waited for at all.
        m_stopping.store(true);
        EndSession();
        const HResult result = reader->Close();
        if (Failed(result)) {
            return result;
        }
    }
    // A closed session reports nothing more: a playback that started and has not reported its
    // end (its Stopped overtaken by the close) reports it now.
    if (m_started.exchange(false) && !m_finished.exchange(true)) {
        ReportEnd();
    }
    return CloseDevice();
}

HResult StreamPlayer::Shutdown() {
    if (m_reader.load() == nullptr) {
        return kSOk;
    }
    const HResult result = Close();
    if (m_reconnectThread.joinable()) {
        {
            std::lock_guard lock(m_reconnectMutex);
            m_quit = true;
        }
        m_reconnectWake.notify_all();
        m_reconnectThread.join();
    }
    // The reader's destructor joins its thread; callbacks still running see a live reader.
    m_readerOwner.reset();
    m_reader.store(nullptr);
    m_address.clear();
    return result;
}

HResult StreamPlayer::SetVolume(int level) {
    if (level > 100) {
        return level;
    }
    const std::uint32_t word = VolumeWord(level);
    return m_output->SetVolume(word | (word << 16));
}

void StreamPlayer::SignalOpened() {
    {
        std::lock_guard lock(m_eventMutex);
        ++m_openedCount;
    }
    m_event.notify_all();
}

std::uint64_t StreamPlayer::OpenedCount() {
    std::lock_guard lock(m_eventMutex);
    return m_openedCount;
}

// Up to 5999 passes of 10 ms for the reader's Opened, ended early once the wait is pointless.
void StreamPlayer::WaitOpened(std::uint64_t seenBefore, const std::function<bool()> &pointless) {
    for (int pass = 0; pass < kWaitPasses; ++pass) {
        std::unique_lock lock(m_eventMutex);
        const auto arrived = [&] { return m_openedCount != seenBefore; };
        if (m_event.wait_for(lock, std::chrono::milliseconds(kWaitSliceMs), arrived)) {
            return;
        }
        lock.unlock();
        if (pointless()) {
            return;
        }
    }
}

void StreamPlayer::OnStatus(ReaderStatus status, HResult result) {
    switch (status) {
    case ReaderStatus::Opened:
        if (m_opening.load()) {
            ContinueOpen(result);
            break;
        }
        m_openedResult.store(result); // a reconnect attempt waits for it
        SignalOpened();
        break;
    case ReaderStatus::Closed:
        break; // a closed session is let go without waiting for its reader
    case ReaderStatus::BufferingStarted:
        if (!FlowDecides()) {
            Report(playstate::kBuffering);
        }
        break;
    case ReaderStatus::BufferingStopped:
        if (!FlowDecides()) {
            Report(playstate::kPlaying);
        }
        break;
    case ReaderStatus::Locating:
        m_network.store(true);
        break;
    case ReaderStatus::Started:
        m_endPending.store(false);
        m_finished.store(false);
        m_started.store(true);
        m_reconnecting.store(false);
        if (m_clock) {
            std::lock_guard lock(m_reconnectMutex);
            m_policy.OnPlaying(m_clock->Now());
        }
        // A stream is Playing once the listener hears it: from the output's first sound, or at
        // once when it still sounds from before a reconnect. While the sound server is away it
        // waits for that instead.
        if (m_soundAway.load()) {
            ReportChange(playstate::kAwaitingSound);
        } else if (!FlowDecides() || m_sounding.load()) {
            ReportChange(playstate::kPlaying);
        }
        break;
    case ReaderStatus::Stopped:
        Finish();
        break;
    case ReaderStatus::Error:
    case ReaderStatus::EndOfFile:
        if (m_started.load() && ScheduleReconnect(result)) {
            break;
        }
        PlayHeldAtTheEnd();
        break;
    case ReaderStatus::MissingCodec:
        PlayHeldAtTheEnd();
        break;
    }
}

void StreamPlayer::Finish() {
    // One end report per playback, whether the stream ran out, failed or was stopped.
    if (m_finished.exchange(true)) {
        return;
    }
    if (m_network.load()) {
        Close();
    }
    ReportEnd();
}

void StreamPlayer::ReportEnd() {
    if (m_network.exchange(false)) {
        Report(playstate::kReported0);
        Report(playstate::kStopped);
    } else {
        Report(playstate::kEnded);
    }
}

void StreamPlayer::OnStreamTitle(const QString &title) {
    if (m_sink != nullptr && !m_stopping.load()) {
        m_sink->OnStreamTitle(title);
    }
}

void StreamPlayer::OnStreamData(const StreamData &data) {
    if (!m_stopping.load()) {
        m_recorder.OnStreamData(data);
    }
}

void StreamPlayer::SetRecording(bool on, const QString &root, const QString &station) {
    if (on) {
        m_recorder.Start(root, station);
    } else {
        m_recorder.Stop();
    }
}

void StreamPlayer::PlayHeldAtTheEnd() {
    m_endPending.store(true);
    if (m_deviceOpen.load()) {
        m_output->PlayHeld();
    }
    EndIfDrained(false);
}

void StreamPlayer::OnFlow(bool sounding) {
    m_sounding.store(sounding);
    // While the sound server is away, that is what the listener is told, not a dry queue.
    if (!FlowDecides() || !m_started.load() || m_reconnecting.load() || m_endPending.load() ||
        m_stopping.load() || m_finished.load() || m_soundAway.load() || (!sounding && m_reopening.load())) {
        return;
    }
    ReportChange(sounding ? playstate::kPlaying : playstate::kBuffering);
}

void StreamPlayer::ReportChange(int state) {
    if (m_shown.exchange(state) != state) {
        Report(state);
    }
}

void StreamPlayer::Report(int state) {
    m_shown.store(state);
    if (m_sink != nullptr) {
        int value = state;
        m_sink->OnPlayerStatus(&value);
    }
}

} // namespace quarvel

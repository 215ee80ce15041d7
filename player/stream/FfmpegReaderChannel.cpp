/*
 * Channel sits between an FfmpegReader and its reader thread. The owner's calls push Start, Stop
 * or Close onto a command queue under m_mutex and raise m_abort, so that a blocking FFmpeg call or
 * the decode loop returns. Run, on the reader thread, opens the address and reports Opened. It
 * then takes commands one at a time, and on Start it decodes and delivers samples until it is
 * aborted or fails. Every report passes m_reportMutex and is dropped once m_silent is set;
 * ReportClosed sets it, so Closed goes out at most once and nothing follows it.
 */
#include "player/stream/FfmpegReaderChannel.h"

#include "player/stream/CertificateCheck.h"
#include "player/stream/FfmpegReaderSession.h"
#include "player/stream/OpenTrace.h"

#include <algorithm>
#include <utility>

namespace quarvel {

// Calling the callback under m_reportMutex keeps reports from overlapping, and lets a report in
// progress finish before Abandon or ReportClosed silences the channel.
void FfmpegReader::Channel::Report(ReaderStatus status, HResult result) {
    std::lock_guard lock(m_reportMutex);
    if (!m_silent.load()) {
        m_callback->OnStatus(status, result);
    }
}

HResult FfmpegReader::Channel::Deliver(int output, std::int64_t time, std::int64_t duration,
                                       const QByteArray &pcm) {
    std::lock_guard lock(m_reportMutex);
    // A silenced channel claims success for its samples, so the decode loop is ended by the abort
    // rather than by a delivery failure.
    return m_silent.load() ? kSOk : m_callback->OnSample(output, time, duration, pcm);
}

void FfmpegReader::Channel::AnnounceFormat(int output, const PcmFormat &format) {
    std::lock_guard lock(m_reportMutex);
    if (!m_silent.load()) {
        m_callback->OnFormatChange(output, format);
    }
}

void FfmpegReader::Channel::AnnounceTitle(const QString &title) {
    std::lock_guard lock(m_reportMutex);
    if (!m_silent.load()) {
        m_callback->OnStreamTitle(title);
    }
}

void FfmpegReader::Channel::Tap(const StreamData &data) {
    std::lock_guard lock(m_reportMutex);
    if (!m_silent.load()) {
        m_callback->OnStreamData(data);
    }
}

HResult FfmpegReader::Channel::Start() {
    {
        std::lock_guard lock(m_mutex);
        // After Close or Abandon, a Start is an error, whereas a Stop quietly succeeds.
        if (!m_active) {
            return kEUnexpected;
        }
        m_commands.push_back(Command::Start);
    }
    m_wake.notify_all();
    return kSOk;
}

HResult FfmpegReader::Channel::Stop() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_active) {
            return kSOk;
        }
        m_commands.push_back(Command::Stop);
        // Raising abort makes the decode loop and any blocking FFmpeg call return, so the thread
        // reaches the queued Stop; NextCommand lowers it again once it is handled.
        m_abort.store(true);
    }
    m_wake.notify_all();
    return kSOk;
}

HResult FfmpegReader::Channel::Close() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_active) {
            return kSFalse;
        }
        // Clearing m_active here makes a second Close return kSFalse, which keeps FfmpegReader
        // from scheduling a second fallback.
        m_active = false;
        m_commands.push_back(Command::Close);
        m_abort.store(true);
    }
    m_wake.notify_all();
    // On the reader thread itself (a callback closing the reader) nobody else would report it
    // before the callback returns.
    if (OnItsThread()) {
        ReportClosed();
    }
    return kSOk;
}

void FfmpegReader::Channel::ReportClosed() {
    // The report lock is held throughout, so no report is in progress when Closed goes out;
    // m_mutex is taken only briefly inside it.
    std::lock_guard report(m_reportMutex);
    {
        std::lock_guard lock(m_mutex);
        if (m_closeReported) {
            return;
        }
    }
    // The exchange sends Closed only if nothing silenced the channel before; an abandoned channel
    // is still marked as close-reported, without any call.
    if (!m_silent.exchange(true)) {
        m_callback->OnStatus(ReaderStatus::Closed, kSOk);
    }
    {
        std::lock_guard lock(m_mutex);
        m_closeReported = true;
    }
    // Wakes ReportClosedAfter, which then returns without reporting.
    m_closed.notify_all();
}

void FfmpegReader::Channel::ReportClosedAfter(std::chrono::milliseconds grace) {
    {
        std::unique_lock lock(m_mutex);
        // Waits up to the grace period (2000 ms from FfmpegReader) for the thread's own
        // ReportClosed; the predicate also covers a report made before the wait began.
        if (m_closed.wait_for(lock, grace, [this] { return m_closeReported; })) {
            return;
        }
    }
    // The thread is stuck where no abort reaches it: Closed is reported for it, and whatever it
    // would still say is silenced.
    ReportClosed();
}

void FfmpegReader::Channel::Abandon(bool closedToo) {
    bool wasActive = false;
    {
        std::lock_guard lock(m_mutex);
        wasActive = m_active;
        m_active = false;
        // Unlike Close, this queues a Close even when the channel is already inactive; the
        // duplicate is harmless, because Run stops at the first Close it takes.
        m_commands.push_back(Command::Close);
        m_abort.store(true);
    }
    m_wake.notify_all();
    // A stream that was closed still gets its Closed, unless its callback is going away.
    if (wasActive || closedToo) {
        std::lock_guard lock(m_reportMutex);
        m_silent.store(true);
    }
}

bool FfmpegReader::Channel::NextCommand(Command *command) {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_commands.empty(); });
    *command = m_commands.front();
    m_commands.pop_front();
    // A handled stop no longer interrupts what follows; a pending stop or close still does.
    const bool interrupt = *command == Command::Close || !m_commands.empty();
    m_abort.store(interrupt);
    return *command != Command::Close;
}

void FfmpegReader::Channel::Run(QString address) {
    // Recorded so that OnItsThread can recognise calls from this thread's callbacks; it is cleared
    // when Run ends.
    m_threadId.store(std::this_thread::get_id());
    static std::once_flag quietLogs;
    // The log level and the certificate log watch are set once per process; call_once also makes
    // other reader threads wait until they are in place.
    std::call_once(quietLogs, [] {
        av_log_set_level(qEnvironmentVariableIsSet("QUARVEL_STREAM_DEBUG") ? AV_LOG_VERBOSE : AV_LOG_QUIET);
        certificate::WatchLog();
    });

    Session session;
    session.reader = this;
    HResult opened = session.OpenAny(address, 0, protocol::Origin::User);
    if (opened == kSOk) {
        QMap<QString, QString> attributes;
        std::vector<OutputProps> outputs;
        session.Describe(&attributes, &outputs);
        // A source read without the sniffing I/O (HLS, a local file) has no bytes to record:
        // its demuxer's name alone says so to a recording.
        if (session.customIo == nullptr) {
            Tap({StreamData::Kind::Begin, {}, {}});
        }
        Tap({StreamData::Kind::Container, QByteArray(session.format->iformat->name), QString()});
        session.OpenPacketTap();
        std::lock_guard lock(m_mutex);
        m_attributes = attributes;
        m_outputs = std::move(outputs);
    } else if (m_abort.load()) {
        opened = kEAbort;
    }
    OpenTrace().Mark("reader reports Opened");
    Report(ReaderStatus::Opened, opened);

    Command command = Command::Close;
    // Set after a failed open or after an end or error report; later Starts then deliver nothing.
    bool ended = opened != kSOk;
    bool started = false;
    while (NextCommand(&command)) {
        if (command == Command::Stop) {
            // Only a playback that started can be reported as stopped.
            if (started) {
                Report(ReaderStatus::Stopped, kSOk);
            }
            session.playing = false;
            continue;
        }
        // Start.
        if (opened != kSOk) {
            continue;
        }
        if (!started) {
            started = true;
            Report(ReaderStatus::Started, kSOk);
            // Network sources announce buffering only once; its end is reported with the first
            // sample delivered.
            if (session.network) {
                Report(ReaderStatus::BufferingStarted, kSOk);
            }
        }
        // A missing codec is reported on every Start, and nothing is decoded.
        if (session.missingCodec) {
            Report(ReaderStatus::MissingCodec, kSOk);
            continue;
        }
        if (ended || session.audioStream < 0) {
            continue;
        }
        session.playing = true;
        // The silence clocks restart at each Start, so time spent stopped is not taken for a
        // stalled server.
        session.lastData = Session::Clock::now();
        session.guard.Restart(session.lastData);
        session.audioEnd = session.lastData;
        bool firstSample = true;
        int result = 0;
        // The format last announced: that of the first queued PCM if decoding already produced
        // some, otherwise the session's output format.
        PcmFormat deliveredFormat = session.pending.empty() ? session.out : session.pending.front().format;
        while (!m_abort.load()) {
            if (session.titleChanged) {
                session.titleChanged = false;
                AnnounceTitle(session.title);
            }
            if (session.pending.empty()) {
                bool gotPcm = false;
                // DecodeNext refills pending; a negative FFmpeg code ends the loop and is judged
                // below.
                result = session.DecodeNext(&gotPcm);
                if (result < 0) {
                    break;
                }
                continue;
            }
            Session::Pcm pcm = std::move(session.pending.front());
            session.pending.pop_front();
            // The stored OutputProps are updated before the announcement, so GetOutputProps agrees
            // with it.
            if (pcm.format != deliveredFormat) {
                deliveredFormat = pcm.format;
                {
                    std::lock_guard lock(m_mutex);
                    if (session.audioStream < static_cast<int>(m_outputs.size())) {
                        m_outputs[static_cast<size_t>(session.audioStream)].format = deliveredFormat;
                    }
                }
                AnnounceFormat(session.audioStream, deliveredFormat);
            }
            const HResult delivered = Deliver(session.audioStream, pcm.time, pcm.duration, pcm.data);
            // The connection's silence counts from when the reader had delivered all it read: time
            // spent waiting for room at the device is not the server's.
            const Session::Clock::time_point deliveredAt = Session::Clock::now();
            session.lastData = std::max(session.lastData, deliveredAt);
            // audioEnd estimates when the delivered sound runs out; durations are in 100 ns units,
            // so 0.1 s is 1,000,000 units, which is 100,000 microseconds.
            session.audioEnd =
                std::max(session.audioEnd, deliveredAt) + std::chrono::microseconds(pcm.duration / 10);
            if (firstSample && session.network) {
                Report(ReaderStatus::BufferingStopped, kSOk);
            }
            firstSample = false;
            // A refused sample ends this playback without an Error report, since AVERROR_EXIT is
            // excluded below.
            if (Failed(delivered)) {
                result = AVERROR_EXIT;
                break;
            }
        }
        session.playing = false;
        // Nothing is reported when abort is raised, since a Stop or Close caused the exit; a
        // session failure takes precedence over the decode result and is cleared, so it is
        // reported only once.
        if (session.failure != kSOk && !m_abort.load()) {
            ended = true;
            Report(ReaderStatus::Error, std::exchange(session.failure, kSOk));
        } else if (result < 0 && result != AVERROR_EXIT && !m_abort.load()) {
            ended = true;
            // AVERROR_EOF becomes EndOfFile; any other code is reported as an Error with the
            // converted HResult.
            Report(result == AVERROR_EOF ? ReaderStatus::EndOfFile : ReaderStatus::Error,
                   Session::FromAvError(result));
        }
    }

    session.Release(); // FFmpeg's contexts go before Closed is reported
    // Reached after every command loop, abandoned or not; it does nothing if the fallback already
    // reported Closed.
    ReportClosed();
    // Cleared so that OnItsThread turns false once the thread has finished here.
    m_threadId.store(std::thread::id());
}

} // namespace quarvel

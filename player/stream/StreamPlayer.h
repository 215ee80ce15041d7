#pragma once

// Turns a station's stream address into sound: drives a MediaReader, writes its samples to an
// AudioOutput and reports play states to its owner. One instance, owned by the command centre.
//
// Threads: every public call is made on the owner's thread (the thread that constructed the
// player). The reader's thread delivers statuses and samples; the output's thread hands back
// played buffers. Those two only report through PlayerStatusSink and touch the members marked
// "shared" below, which are atomic or guarded by the named mutex.
//
// Open returns at once; the open goes on on the reader's thread and its outcome arrives through
// PlayerStatusSink::OnOpened. Each Open (and each reconnect attempt) is a session of its own: the
// reader reports through a SessionRelay that the player lets go when the session ends, so Stop,
// another Open or Shutdown never wait for a reader stuck in its open, and such a reader's late
// reports reach nobody.
//
// A live stream that ends without being stopped is opened again by a reconnect thread of the
// player's own, on the schedule of ReconnectPolicy; the device stays open across attempts while
// the format does not change. Files and streams of known length end as they always did.

#include "platform/LinkWatch.h"
#include "player/stream/AudioOutput.h"
#include "player/stream/MediaReader.h"
#include "player/stream/PlayerStatusSink.h"
#include "player/stream/ReconnectClock.h"
#include "player/stream/ReconnectPolicy.h"
#include "player/stream/Recorder.h"
#include "player/stream/SessionRelay.h"
#include "player/stream/StreamCodes.h"

#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

namespace quarvel {

class StreamPlayer final : public ReaderCallback {
public:
    using ReaderFactory = std::function<std::unique_ptr<MediaReader>()>;

    static constexpr int kMaxAddressLength = 259;
    static constexpr int kMaxBuffers = 200;
    static constexpr int kWaitPasses = 5999;
    static constexpr int kWaitSliceMs = 10;
    // An open the reader has said nothing about in this time (a name lookup that hangs) is given
    // up as unanswered: OnOpened(kETimeout). Timed on the owner's event loop.
    static constexpr std::chrono::milliseconds kOpenGiveUp{60000};

    // The FFmpeg reader and the PulseAudio output; reconnect false: a dropped stream ends.
    explicit StreamPlayer(PlayerStatusSink *sink, bool reconnect = true);
    // clock null: a live stream that drops ends, as a file does. link null: no word of the
    // network link; outages are found by the stream alone.
    StreamPlayer(PlayerStatusSink *sink, ReaderFactory readerFactory, std::unique_ptr<AudioOutput> output,
                 std::shared_ptr<ReconnectClock> clock = nullptr, std::function<double()> unitRandom = {},
                 std::unique_ptr<LinkWatch> link = nullptr);
    ~StreamPlayer() override;
    StreamPlayer(const StreamPlayer &) = delete;
    StreamPlayer &operator=(const StreamPlayer &) = delete;

    HResult Initialize();
    // Starts opening and returns at once: 0, kEInvalidArg, kEUnexpected, or the reader's refusal
    // to start. Then, when 0, PlayerStatusSink::OnOpened gets the outcome (0, a failure HRESULT of
    // the reader, kEUnexpected, or kStartFailed (22)), unless Stop, Close or another Open came
    // first. Stop ends an open under way at once and reports the end, as of a stopped stream.
    HResult Open(const QString &address);
    void SetOpenGiveUp(std::chrono::milliseconds after) { m_openGiveUp = after; } // tests
    HResult Stop();
    HResult Close();
    HResult Shutdown();
    // Level 0..100; a level above 100 changes nothing and is returned.
    HResult SetVolume(int level);
    // The fade's level 0..1 on top of the volume (AudioOutput::SetGain).
    HResult SetFadeGain(double gain) { return m_output->SetGain(gain); }

    // Records the station that plays into `<root>/<station>/` (on), or ends the recording (off).
    // Stop, Close and the next Open end it too.
    void SetRecording(bool on, const QString &root, const QString &station);
    bool IsRecording() const { return m_recorder.Recording(); }
    QString LastRecordingPath() const { return m_recorder.LastPath(); }

    // The word both channels get at this level (0..100).
    static std::uint16_t VolumeWord(int level);
    // Any thread: what the listener hears at atNs (AudioOutput::ReadHeard).
    int ReadHeard(std::int64_t atNs, std::span<float> out) const { return m_output->ReadHeard(atNs, out); }

    // What the last open read from the stream's header (any thread; known once OnOpened said 0).
    QString Title() const { return StreamHeader().title; }
    QString Author() const { return StreamHeader().author; }
    QString Copyright() const { return StreamHeader().copyright; }
    QString Duration() const { return StreamHeader().duration; }
    PcmFormat OutputFormat() const;
    bool IsNetworkSource() const { return m_network.load(); }
    int OutstandingBuffers() const { return m_outstanding.load(); }
    std::int64_t OutstandingBytes() const { return m_outstandingBytes.load(); }
    bool IsReconnecting() const { return m_reconnecting.load(); }

    // Any thread (the link watch's). The network link is back: an outage's next attempt is made
    // now rather than after its wait. The link is gone while a live stream plays: that is an
    // outage now, not once the stall watch notices (StreamPlayerLink.cpp).
    void OnLinkBack();
    void OnLinkLost();

    // ReaderCallback: reader thread.
    void OnStatus(ReaderStatus status, HResult result) override;
    HResult OnSample(int output, std::int64_t time, std::int64_t duration, const QByteArray &pcm) override;
    void OnFormatChange(int output, const PcmFormat &format) override;
    void OnStreamTitle(const QString &title) override;
    void OnStreamData(const StreamData &data) override;

private:
    struct Header {
        QString title;
        QString author;
        QString copyright;
        QString duration;
    };

    bool OnOwnerThread() const { return QThread::currentThread() == m_ownerThread; }
    // A new session for the reader to report through; the one before it tells nothing more.
    std::shared_ptr<ReaderCallback> NewSession();
    // The current session tells nothing more (any thread; waits for a report under way).
    void EndSession();
    void ContinueOpen(HResult opened); // the reader's thread: the rest of an Open
    void GiveUpOpen();                 // owner thread: the open took too long
    HResult CloseDevice();
    HResult StartStep();
    HResult ReadHeader();
    Header StreamHeader() const;
    void SignalOpened();
    std::uint64_t OpenedCount();
    void WaitOpened(std::uint64_t seenBefore, const std::function<bool()> &pointless);
    void OnBufferDone(SampleBuffer *buffer);
    void OnSoundServer(bool present); // the output's thread
    // `onDevice`: called from the device's done callback, whose thread must not wait for it.
    void EndIfDrained(bool onDevice);
    void EndDrained();
    void RunEnder();
    void Finish();
    void ReportEnd(); // the end reports of a playback: 0 and 6 for a network source, else 1
    void Report(int state);
    void ReportChange(int state); // Report, unless it is what was last reported
    // Output thread: sound reaches the listener, or stopped reaching them.
    void OnFlow(bool sounding);
    bool FlowDecides() const { return m_flowOutput && m_network.load(); }
    void PlayHeldAtTheEnd(); // the stream ends: what the output holds back plays now
    // Reconnecting.
    bool ScheduleReconnect(HResult cause); // any thread; false: give up
    void CancelReconnect();                // owner thread; no attempt starts after it returns
    void ReconnectLoop();                  // the reconnect thread
    void Attempt(std::uint64_t generation);
    bool SelectAudioOutput();
    HResult OpenDevice(const PcmFormat &format);

    PlayerStatusSink *const m_sink;              // immutable
    const ReaderFactory m_readerFactory;         // immutable
    const std::unique_ptr<AudioOutput> m_output; // immutable pointer; the output is thread-safe
    const bool m_flowOutput;      // the output says when sound plays: it decides Playing and Buffering
    QThread *const m_ownerThread; // immutable
    Recorder m_recorder;          // thread-safe; fed by the reader's thread

    // Shared: written on the owner thread by Initialize/Shutdown, read by the callbacks (which
    // cannot run while it changes: Shutdown closes and joins the reader first).
    std::atomic<MediaReader *> m_reader{nullptr};
    std::unique_ptr<MediaReader> m_readerOwner; // owner thread

    // Shared: the current session's relay; written by Open, Close, Stop and an attempt.
    std::mutex m_relayMutex;
    std::shared_ptr<SessionRelay> m_relay; // guarded by m_relayMutex
    std::atomic<bool> m_opening{false};    // an Open's session has neither started nor failed yet

    // Shared: the hand-off between the reader's Opened and a reconnect attempt waiting for it.
    std::mutex m_eventMutex;
    std::condition_variable m_event;
    std::uint64_t m_openedCount = 0;           // guarded by m_eventMutex
    std::atomic<HResult> m_openedResult{kSOk}; // what the reader said with Opened

    // Shared flags and counters.
    std::atomic<bool> m_network{false};
    std::atomic<bool> m_sounding{false};  // the output's last flow report
    std::atomic<int> m_shown{-1};         // the last state reported
    std::atomic<bool> m_reopening{false}; // a format change reopens the device: no dry spell
    std::atomic<bool> m_endPending{false};
    std::atomic<bool> m_finished{true}; // the current playback has reported its end
    std::atomic<bool> m_deviceOpen{false};
    std::atomic<bool> m_stopping{false}; // Stop or Close asked: a reader waiting at the cap goes on
    std::atomic<int> m_outstanding{0};
    std::atomic<std::int64_t> m_outstandingBytes{0};
    std::atomic<std::int64_t> m_queueCapBytes{0}; // set by Open before the reader starts
    std::atomic<int> m_audioOutput{-1};
    std::mutex m_bufferMutex; // with m_bufferReturned: wakes a reader waiting at the cap
    std::condition_variable m_bufferReturned;

    // Finishes a stream whose end the device's thread noticed: letting the device play out what
    // it holds takes up to a second, and the device's thread holds its lock meanwhile.
    std::mutex m_enderMutex;
    std::condition_variable m_enderWake;
    bool m_endQueued = false; // guarded by m_enderMutex
    bool m_enderQuit = false; // guarded by m_enderMutex
    std::thread m_ender;      // started by the constructor, joined by the destructor

    // Reconnecting. The policy, the next attempt and the generation are guarded by
    // m_reconnectMutex; m_attemptMutex is held while an attempt opens or starts the reader or
    // reopens the device, so a cancel that takes it knows no attempt is half-way.
    const std::shared_ptr<ReconnectClock> m_clock; // immutable; null = no reconnecting
    std::unique_ptr<LinkWatch> m_link;             // thread-safe; reset first by the destructor
    std::mutex m_reconnectMutex;
    std::condition_variable m_reconnectWake;
    ReconnectPolicy m_policy;
    std::uint64_t m_generation = 0;
    bool m_attemptDue = false;
    ReconnectClock::TimePoint m_attemptAt{};
    bool m_quit = false;
    std::thread m_reconnectThread; // owner thread starts and joins it
    std::mutex m_attemptMutex;
    std::atomic<bool> m_reconnecting{false}; // between a drop and the next sound or the end
    std::atomic<bool> m_started{false};      // the current session reported Started
    std::atomic<bool> m_knownLength{false};  // the stream has a duration: its end is an end
    std::atomic<bool> m_soundAway{false};    // the output lost its sound server and waits for it

    // Guarded by m_formatMutex: written by Open, by an attempt and by a format change.
    mutable std::mutex m_formatMutex;
    PcmFormat m_format;       // the reader's audio output
    PcmFormat m_deviceFormat; // what the device was last opened with
    Header m_header;          // what the last open read from the stream's header

    // Owner thread only (and the reconnect thread while an attempt runs, which the owner
    // cancels before it touches it).
    QString m_address;
    std::chrono::milliseconds m_openGiveUp{kOpenGiveUp};
    QTimer m_openTimer; // an Open's deadline; a late one finds no open under way and does nothing
};

} // namespace quarvel

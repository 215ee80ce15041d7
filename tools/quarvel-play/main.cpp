// quarvel-play ADDRESS [--seconds N] [--volume L] [--again-after S] [--no-reconnect] [--linger S]
//               [--record FOLDER] [--switch-after S ADDRESS2]
//
// Plays ADDRESS through the stream player and prints, with milliseconds since start, the result
// of each call, every play state the player reports and every stream title. Open returns at once
// ("open-call", with the time it took); its outcome follows as the "open" line. Ends after N seconds
// (Stop, then Shutdown, with --linger S seconds between the two) or when the stream ends. With
// --no-reconnect a dropped live stream ends instead of being opened again. With --again-after, once the first
// Open failed or its stream ended, the address is opened once more after S seconds in the same process. With
// --switch-after, ADDRESS2 is opened S seconds after the start, whatever the first open is doing. Exit
// status: 0 played, 1 Open failed (or never came out), 2 bad arguments. With --record, what plays is
// recorded into FOLDER/quarvel-play/ from the start, and the recording's start and end are printed.

#include "platform/MallocArenas.h"
#include "player/stream/PlayerStatusSink.h"
#include "player/stream/StreamPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>

namespace {

QElapsedTimer g_clock; // started before any thread exists, only read afterwards
std::mutex g_printMutex;

void Print(const char *format, auto... values) {
    std::lock_guard lock(g_printMutex);
    std::printf("%8.1f ", static_cast<double>(g_clock.nsecsElapsed()) / 1e6);
    std::printf(format, values...);
    std::printf("\n");
    std::fflush(stdout);
}

unsigned Hex(quarvel::HResult result) {
    return static_cast<unsigned>(result);
}

class PrintingSink final : public quarvel::PlayerStatusSink {
public:
    explicit PrintingSink(QCoreApplication *application)
        : m_application(application) {}
    // Before the first Open: the player whose header the outcome line shows, and what runs on the
    // application's thread once an open came out well.
    void SetPlayer(const quarvel::StreamPlayer *player, std::function<void()> onOpened) {
        m_player = player;
        m_onOpened = std::move(onOpened);
    }

    // Reader or output thread.
    void OnPlayerStatus(int *state) override {
        Print("state %d", *state);
        if (*state == quarvel::playstate::kEnded || *state == quarvel::playstate::kStopped) {
            m_ended.store(true);
            QMetaObject::invokeMethod(m_application, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }
    // The reader's thread, or the application's for an Open that failed at once.
    void OnOpened(std::int32_t result) override {
        const quarvel::PcmFormat format = m_player->OutputFormat();
        Print("open 0x%08x rate %d channels %d title \"%s\"", Hex(result), format.sampleRate, format.channels,
              m_player->Title().toUtf8().constData());
        m_outcome.store(result);
        if (result != quarvel::kSOk) {
            m_ended.store(true);
            QMetaObject::invokeMethod(m_application, &QCoreApplication::quit, Qt::QueuedConnection);
        } else if (m_onOpened) {
            QMetaObject::invokeMethod(m_application, m_onOpened, Qt::QueuedConnection);
        }
    }
    void OnStreamTitle(const QString &title) override { Print("title \"%s\"", title.toUtf8().constData()); }
    void OnRecording(bool recording, const QString &message) override {
        Print("recording %d \"%s\"", recording ? 1 : 0, message.toUtf8().constData());
    }
    bool Ended() const { return m_ended.load(); }
    void Rearm() {
        m_ended.store(false);
        m_outcome.store(kNoOutcome);
    }
    bool Played() const { return m_outcome.load() == quarvel::kSOk; }

private:
    static constexpr quarvel::HResult kNoOutcome = quarvel::kEAbort;

    QCoreApplication *const m_application;
    const quarvel::StreamPlayer *m_player = nullptr;
    std::function<void()> m_onOpened;
    std::atomic<bool> m_ended{false};
    std::atomic<quarvel::HResult> m_outcome{kNoOutcome};
};

} // namespace

int main(int argc, char **argv) {
    quarvel::LimitMallocArenas(); // as the player does: a thread per reconnect grows no arenas
    g_clock.start();
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QString address;
    double seconds = -1;
    int volume = 100;
    double againAfter = -1;
    double linger = 0;
    bool reconnect = true;
    QString recordFolder;
    double switchAfter = -1;
    QString switchAddress;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        bool ok = true;
        if (argument == QLatin1String("--seconds") && i + 1 < arguments.size()) {
            seconds = arguments[++i].toDouble(&ok);
        } else if (argument == QLatin1String("--again-after") && i + 1 < arguments.size()) {
            againAfter = arguments[++i].toDouble(&ok);
        } else if (argument == QLatin1String("--linger") && i + 1 < arguments.size()) {
            linger = arguments[++i].toDouble(&ok);
        } else if (argument == QLatin1String("--switch-after") && i + 2 < arguments.size()) {
            switchAfter = arguments[++i].toDouble(&ok);
            switchAddress = arguments[++i];
        } else if (argument == QLatin1String("--record") && i + 1 < arguments.size()) {
            recordFolder = arguments[++i];
        } else if (argument == QLatin1String("--no-reconnect")) {
            reconnect = false;
        } else if (argument == QLatin1String("--volume") && i + 1 < arguments.size()) {
            volume = arguments[++i].toInt(&ok);
        } else if (address.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            address = argument;
        } else {
            ok = false;
        }
        if (!ok) {
            address.clear();
            break;
        }
    }
    if (address.isEmpty()) {
        std::fprintf(stderr, "usage: quarvel-play ADDRESS [--seconds N] [--volume 0..100]\n");
        return 2;
    }

    PrintingSink sink(&application);
    quarvel::StreamPlayer player(&sink, reconnect);
    bool stopped = false;
    const auto stop = [&] {
        if (stopped) {
            return;
        }
        stopped = true;
        QElapsedTimer took;
        took.start();
        const quarvel::HResult result = player.Stop();
        Print("stop 0x%08x in %.1f ms", Hex(result), static_cast<double>(took.nsecsElapsed()) / 1e6);
        QCoreApplication::quit();
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &application, stop);
    if (seconds >= 0) {
        deadline.start(static_cast<int>(seconds * 1000));
    }

    Print("volume %d", player.SetVolume(volume));
    Print("initialize 0x%08x", Hex(player.Initialize()));
    sink.SetPlayer(&player, [&] {
        if (!recordFolder.isEmpty() && !player.IsRecording()) {
            player.SetRecording(true, recordFolder, QStringLiteral("quarvel-play"));
        }
    });
    const auto open = [&](const QString &what) {
        sink.Rearm();
        QElapsedTimer took;
        took.start();
        const quarvel::HResult result = player.Open(what);
        Print("open-call 0x%08x in %.1f ms", Hex(result), static_cast<double>(took.nsecsElapsed()) / 1e6);
        if (result != quarvel::kSOk) {
            sink.OnOpened(result); // failed at once: its outcome as one that failed later
        }
        return result;
    };
    QTimer switcher;
    switcher.setSingleShot(true);
    QObject::connect(&switcher, &QTimer::timeout, &application, [&] {
        if (!stopped) {
            open(switchAddress);
        }
    });
    if (switchAfter >= 0) {
        switcher.start(static_cast<int>(switchAfter * 1000));
    }
    if (open(address) == quarvel::kSOk && !stopped && !sink.Ended()) {
        QCoreApplication::exec();
    }
    if (againAfter >= 0 && !stopped) {
        // An outcome that came before the loop ran left its quit posted: it belongs to the first
        // open, not to this pause.
        QCoreApplication::removePostedEvents(&application, QEvent::MetaCall);
        QTimer::singleShot(static_cast<int>(againAfter * 1000), &application, &QCoreApplication::quit);
        QCoreApplication::exec();
        if (!stopped && open(address) == quarvel::kSOk && !stopped && !sink.Ended()) {
            QCoreApplication::exec();
        }
    }
    const int status = sink.Played() ? 0 : 1;
    stop();
    if (linger > 0) {
        // Stopped but alive: whatever the player would still do shows in this time.
        QTimer::singleShot(static_cast<int>(linger * 1000), &application, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
    QElapsedTimer took;
    took.start();
    const quarvel::HResult shut = player.Shutdown();
    Print("shutdown 0x%08x in %.1f ms", Hex(shut), static_cast<double>(took.nsecsElapsed()) / 1e6);
    return status;
}

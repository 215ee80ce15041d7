#pragma once

// Stand-ins for what the command centre drives: the stream player, the two windows and the
// desktop. Each records what it was asked so tests can check the rules without widgets.

#include "platform/AppPaths.h"
#include "platform/DesktopLauncher.h"
#include "platform/SleepInhibitor.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/CommandViews.h"
#include "player/app/StreamControl.h"
#include "stationdb/CatalogueWriter.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>

namespace quarvel::testing {

class FakeStream final : public StreamControl {
public:
    std::int32_t Initialize() override {
        calls.append(QStringLiteral("Initialize"));
        return initializeResult;
    }
    std::int32_t Open(const QString &address) override {
        calls.append(QStringLiteral("Open ") + address);
        return openResult;
    }
    std::int32_t Stop() override {
        calls.append(QStringLiteral("Stop"));
        if (onStop) {
            onStop();
        }
        return stopResult;
    }
    std::int32_t Close() override { return 0; }
    std::int32_t SetVolume(int level) override {
        volumes.append(level);
        return 0;
    }
    void SetFadeGain(double gain) override { fadeGains.append(gain); }
    void SetAlarmTone(bool on) override { tones.append(on); }
    std::int32_t SetRecording(bool on, const QString &root, const QString &station) override {
        calls.append(QStringLiteral("Record %1 %2 %3")
                         .arg(on ? QStringLiteral("on") : QStringLiteral("off"), root, station));
        return 0;
    }

    std::int32_t initializeResult = 0;
    std::int32_t openResult = 0;
    std::int32_t stopResult = 0;
    std::function<void()> onStop; // the stopped playback's own reports
    QStringList calls;
    QList<int> volumes;
    QList<double> fadeGains;
    QList<bool> tones;
};

// Logind's lock and wake-up, as the command centre sees them.
class FakeSleepInhibitor final : public SleepInhibitor {
public:
    void Hold(bool hold) override {
        holding = hold;
        holds.append(hold);
    }
    bool Holding() const override { return holding; }
    void WakeUp() { Q_EMIT Resumed(); }

    bool holding = false;
    QList<bool> holds;
};

// The main window or the station finder: both can ask for playback.
class FakeReceiver final : public QObject, public PlayStatusReceiver {
public:
    void OnPlayStatus(int status) override { statuses.append(status); }
    QObject *ReceiverObject() override { return this; }
    QList<int> statuses;
};

class FakeMainView final : public QObject, public MainWindowView {
public:
    void OnPlayStatus(int status) override { statuses.append(status); }
    QObject *ReceiverObject() override { return this; }
    void EnableControl(int controlId, bool enable) override { enabled[controlId] = enable; }
    void SetStatusText(const QString &text) override { statusTexts.append(text); }
    int VolumePosition() const override { return volumePosition; }
    // As the real slider: a move tells the command centre.
    void SetVolumePosition(int position) override {
        if (position != volumePosition) {
            volumePosition = position;
            if (volumeCentre != nullptr) {
                volumeCentre->SetVolume(100 - position);
            }
        }
    }
    void RefreshPresets(int flag) override { presetRefreshes.append(flag); }
    void RedrawStatusText() override { ++statusRedraws; }
    void OnSelectionChange(int position) override { selectionChanges.append(position); }
    ScreenRect WindowRect() const override { return rect; }
    ScreenRect ShapeRect() const override { return rect; }
    void MoveTo(const QPoint &topLeft) override {
        rect = {topLeft.x(), topLeft.y(), topLeft.x() + rect.right - rect.left,
                topLeft.y() + rect.bottom - rect.top};
    }
    bool IsShown() const override { return shown; }
    bool IsMinimised() const override { return minimised; }
    int IsMini() const override { return mini; }
    void ShowWindow(bool show) override { shown = show; }
    void Minimise(bool minimise) override { minimised = minimise; }
    void TakeFocus() override {}
    int UsableBottom() const override { return usableBottom; }
    void SetMiniBar(int isMini) override { mini = isMini; }
    bool SetTopmost(bool on) override {
        topmostChanges.append(on);
        if (topmostWorks) {
            topmost = on;
        }
        return topmostWorks;
    }
    bool IsTopmost() const override { return topmost; }

    bool Touched() const {
        return !enabled.isEmpty() || !statusTexts.isEmpty() || !presetRefreshes.isEmpty();
    }

    QList<int> statuses;
    QMap<int, bool> enabled;
    QStringList statusTexts;
    QList<int> presetRefreshes;
    QList<int> selectionChanges;
    int statusRedraws = 0;
    int volumePosition = 30;
    CKestoCommandCentre *volumeCentre = nullptr; // told of slider moves when set
    ScreenRect rect{300, 50, 600, 154};
    bool shown = true;
    bool minimised = false;
    int mini = 0;
    int usableBottom = 800;
    bool topmost = true;
    bool topmostWorks = true;
    QList<bool> topmostChanges;
};

// The playlist window. Its rows are the command centre's playlist model, which it only shows.
class FakePlaylistView final : public PlaylistView {
public:
    explicit FakePlaylistView(CKestoCommandCentre & /*commandCentre*/) {}

    void EnableControl(int controlId, bool enable) override { enabled[controlId] = enable; }
    void EnableEdit(bool enable) override {
        for (const int id : {control::kPlaylistEdit, control::kPlaylistRemove, control::kPlaylistUp,
                             control::kPlaylistDown}) {
            enabled[id] = enable;
        }
    }
    void SelectPosition(int position) override { selectedRow = position - 1; }
    bool IsShown() const override { return shown; }
    void ShowWindow(bool show) override { shown = show; }
    ScreenRect WindowRect() const override { return rect; }
    void MoveTo(const QPoint &topLeft) override {
        rect = {topLeft.x(), topLeft.y(), topLeft.x() + rect.right - rect.left,
                topLeft.y() + rect.bottom - rect.top};
    }
    int IsBinded() const override { return binded; }
    int IsBottomBinded() const override { return bottomBinded; }

    QMap<int, bool> enabled;
    int selectedRow = -1;
    bool shown = false;
    ScreenRect rect{300, 151, 600, 403};
    int binded = 1;
    int bottomBinded = 1;
};

class FakeLauncher final : public DesktopLauncher {
public:
    void OpenUrl(const QUrl &url, OpenFailed failed) override {
        urls.append(url);
        if (!openResult) {
            failed();
        }
        lastFailed = std::move(failed);
    }
    bool StartProgram(const QString &program, const QStringList &arguments) override {
        programs.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return startResult;
    }
    bool openResult = true;
    bool startResult = true;
    OpenFailed lastFailed; // what the desktop's opener would call when it gives up later
    QList<QUrl> urls;
    QStringList programs;
};

// A database in the test's data folder with station 11 at playlist position 1.
inline QString BuildOneStationDatabase(qint32 version) {
    CatalogueWriter writer;
    if (!writer.Create(DatabasePath())) {
        return {};
    }
    CRadioSet station;
    station.RadioID = 11;
    station.StationName = QStringLiteral("Station11");
    station.StreamURL = QStringLiteral("http://127.0.0.1:9/s");
    station.StreamFormat = QStringLiteral("WMP");
    station.Playlist = 1;
    writer.AddStation(station);
    writer.AddPlaylistEntry({11, 1});
    writer.AddVersion(version);
    return writer.Finish() ? DatabasePath() : QString();
}

// The tray icon, its hosts, the pop-up menu and the usage transport, each recording what it was
// asked.
class FakeTray final : public TrayIconControl {
public:
    explicit FakeTray(int *adds, int addResult = 1)
        : m_adds(adds)
        , m_addResult(addResult) {}
    int AddIcon() override {
        ++*m_adds;
        return m_addResult;
    }
    int RemoveIcon() override { return 1; }
    void SetToolTip(const QString &text) override { toolTip = text; }
    void ShowNote(const QString &title, const QString &text) override {
        notes.append(title + QLatin1Char('|') + text);
    }

    QString toolTip;
    QStringList notes; // "title|text" each

private:
    int *m_adds;
    int m_addResult;
};

// The desktop's tray hosts: there or not from the start, and one appearing when the test says.
class FakeTrayHostWatcher final : public TrayHostWatcher {
public:
    explicit FakeTrayHostWatcher(bool hostAvailable)
        : available(hostAvailable) {}
    bool HostAvailable() const override {
        if (looking) {
            ++waits;
        }
        return available;
    }
    bool FirstLookUnderWay() const override { return looking; }
    void Appear() {
        available = true;
        looking = false;
        Q_EMIT HostAppeared();
    }

    bool available;
    bool looking = false;  // the first look at the desktop is still under way
    mutable int waits = 0; // HostAvailable asked while it was: the real watcher would wait
};

class FakeMenu final : public PopupMenu {
public:
    explicit FakeMenu(QList<int> *displays)
        : m_displays(displays) {}
    int DisplaySystemMenu(int fromTray) override {
        m_displays->append(fromTray);
        return 0;
    }

private:
    QList<int> *m_displays;
};

} // namespace quarvel::testing

/*
 * Connects the command centre to the MPRIS service in both directions. The constructor subscribes
 * Refresh to the centre's play-state, selection, volume and stream-title signals and to playlist
 * resets, then publishes once, so the service starts with the current values. Each Refresh gathers
 * an MprisInputs snapshot and hands the property map that MprisState builds from it to
 * MprisService. The MprisControl calls the service receives are forwarded as command-centre
 * commands, and Register must be called on its own to claim the bus name.
 */
#include "MprisBridge.h"

#include "CKestoCommandCentre.h"

#include "platform/AppPaths.h"
#include "platform/ProductTexts.h"

#include <QUrl>

namespace quarvel {

// The fixed identity published on the bus, including the URI schemes and MIME types the player
// says it can open.
MprisIdentity PlayerMprisIdentity() {
    return {text::kProductName,
            text::kDesktopEntryName,
            {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mms")},
            {QStringLiteral("audio/mpeg"), QStringLiteral("audio/aac"), QStringLiteral("audio/aacp"),
             QStringLiteral("audio/ogg"), QStringLiteral("audio/flac"), QStringLiteral("audio/x-ms-wma"),
             QStringLiteral("audio/x-mpegurl"), QStringLiteral("application/vnd.apple.mpegurl"),
             QStringLiteral("audio/x-scpls"), QStringLiteral("video/x-ms-asf"),
             QStringLiteral("application/xspf+xml")}};
}

namespace {
// Empty when no icon path was found, which makes MprisState leave mpris:artUrl out.
QString ProgramIconUrl() {
    const QString path = ProgramIconPath();
    return path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString();
}
} // namespace

// Members are built in declaration order, so m_state exists before the service that is handed
// *this as its controller.
MprisBridge::MprisBridge(CKestoCommandCentre &commandCentre, QDBusConnection bus,
                         std::function<void(const QString &)> openUri, QObject *parent)
    : QObject(parent)
    , m_commandCentre(commandCentre)
    , m_openUri(std::move(openUri))
    , m_state(ProgramIconUrl())
    , m_service(std::make_unique<MprisService>(std::move(bus), *this, PlayerMprisIdentity())) {
    connect(&m_commandCentre, &CKestoCommandCentre::PlayStateChanged, this, &MprisBridge::Refresh);
    connect(&m_commandCentre, &CKestoCommandCentre::SelectionChanged, this, &MprisBridge::Refresh);
    connect(&m_commandCentre, &CKestoCommandCentre::VolumeChanged, this, &MprisBridge::Refresh);
    connect(&m_commandCentre, &CKestoCommandCentre::StreamTitleChanged, this, &MprisBridge::Refresh);
    connect(&m_commandCentre.PlaylistRows(), &QAbstractItemModel::modelReset, this, &MprisBridge::Refresh);
    // Publishes the current values once, before any signal has fired.
    Refresh();
}

MprisBridge::~MprisBridge() = default;

bool MprisBridge::Register() {
    return m_service->Register(kServiceName);
}

void MprisBridge::Refresh() {
    const PlaylistModel &playlist = m_commandCentre.PlaylistRows();
    MprisInputs inputs;
    inputs.playState = m_commandCentre.PlayState();
    inputs.selectedPosition = m_commandCentre.SelectedPosition();
    inputs.playlistRows = playlist.RowCount();
    inputs.streamTitle = m_commandCentre.StreamTitle();
    inputs.volume = m_commandCentre.Volume();
    // Positions are one-based while rows are zero-based: selection 1 reads row 0. While nothing
    // plays, the selected station's name is published, so a shell shows what Play would start.
    inputs.stationName = m_commandCentre.IsPlaying() ? m_commandCentre.PlayingName()
                                                     : playlist.NameAtRow(inputs.selectedPosition - 1);
    m_service->Publish(m_state.PlayerProperties(inputs));
}

void MprisBridge::Raise() {
    m_commandCentre.RaiseMainWindow();
}

void MprisBridge::Quit() {
    m_commandCentre.ExitPlayer(1);
}

void MprisBridge::Play() {
    m_commandCentre.PlaySelected();
}

void MprisBridge::Pause() {
    if (m_commandCentre.AlarmRinging()) {
        m_commandCentre.SnoozeAlarm(); // a pause button on a ringing alarm is its snooze
        return;
    }
    Stop(); // live radio cannot pause
}

void MprisBridge::PlayPause() {
    // Uses the same mapping that is published, so a tuning or reconnecting station counts as
    // Playing and this toggles it to Stop.
    if (PlaybackStatusFor(m_commandCentre.PlayState()) == QStringLiteral("Playing")) {
        Stop();
    } else {
        Play();
    }
}

void MprisBridge::Stop() {
    m_commandCentre.Stop();
}

void MprisBridge::Next() {
    m_commandCentre.NextStation();
}

void MprisBridge::Previous() {
    m_commandCentre.PreviousStation();
}

void MprisBridge::OpenUri(const QString &uri) {
    // Without a handler the call is ignored.
    if (m_openUri) {
        m_openUri(uri);
    }
}

void MprisBridge::SetVolume(double volume) {
    // VolumeOfMpris clamps and rounds the value: 0.456 becomes 46, 1.5 becomes 100, NaN becomes 0.
    m_commandCentre.ChangeVolume(VolumeOfMpris(volume));
}

} // namespace quarvel

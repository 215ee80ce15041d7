#pragma once

// Joins the command centre to the desktop's media controls: the controls' calls become command
// centre commands, and every change the command centre signals is published again.

#include "platform/MprisService.h"
#include "player/app/MprisState.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <memory>

namespace quarvel {

class CKestoCommandCentre;

class MprisBridge final : public QObject, public MprisControl {
    Q_OBJECT

public:
    // The D-Bus name the player takes.
    static inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.quarvel");

    // openUri: plays an address that is not on the playlist (nothing when empty).
    MprisBridge(CKestoCommandCentre &commandCentre, QDBusConnection bus,
                std::function<void(const QString &)> openUri = {}, QObject *parent = nullptr);
    ~MprisBridge() override;
    MprisBridge(const MprisBridge &) = delete;
    MprisBridge &operator=(const MprisBridge &) = delete;

    // Takes the player's name on the bus; false when it could not.
    bool Register();
    // Publishes the command centre's state as it is now.
    void Refresh();

    // MprisControl
    void Raise() override;
    void Quit() override;
    void Play() override;
    void Pause() override;
    void PlayPause() override;
    void Stop() override;
    void Next() override;
    void Previous() override;
    void OpenUri(const QString &uri) override;
    void SetVolume(double volume) override;

private:
    CKestoCommandCentre &m_commandCentre;
    std::function<void(const QString &)> m_openUri;
    MprisState m_state;
    std::unique_ptr<MprisService> m_service;
};

// The root interface's fixed facts for this player.
MprisIdentity PlayerMprisIdentity();

} // namespace quarvel

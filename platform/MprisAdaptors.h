/*
 * Exposes an MprisService on D-Bus as the two MPRIS interfaces. Each adaptor is a child of the
 * service, so registering the service with ExportAdaptors exports it, and deleting the service
 * deletes it. Fixed capabilities are answered here as constants. Identity facts come from the
 * service's MprisIdentity, and the changing Player values from the map last given to Publish.
 * Method calls go to MprisControl.
 */
#pragma once

// The two MPRIS interfaces as QtDBus adaptors of an MprisService. They only forward: calls to
// the service's MprisControl, property reads to the service's published values.

#include "MprisService.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace quarvel {

class MprisRootAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool CanSetFullscreen READ CanSetFullscreen)
    Q_PROPERTY(bool Fullscreen READ Fullscreen)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

public:
    // The service parents the adaptor, which is how QtDBus finds it on export; no one deletes it
    // separately.
    explicit MprisRootAdaptor(MprisService *service)
        : QDBusAbstractAdaptor(service)
        , m_service(service) {}

    // CanQuit and CanRaise promise that Quit and Raise are accepted; what they do is up to
    // MprisControl.
    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    // Fullscreen and a track list are never offered, so these four stay false whatever the player
    // does.
    bool CanSetFullscreen() const { return false; }
    bool Fullscreen() const { return false; }
    bool HasTrackList() const { return false; }
    // Read from the service on each query; the identity is fixed when the service is built.
    QString Identity() const { return m_service->Identity().identity; }
    QString DesktopEntry() const { return m_service->Identity().desktopEntry; }
    QStringList SupportedUriSchemes() const { return m_service->Identity().uriSchemes; }
    QStringList SupportedMimeTypes() const { return m_service->Identity().mimeTypes; }

public Q_SLOTS:
    void Raise() { m_service->Control().Raise(); }
    void Quit() { m_service->Control().Quit(); }

private:
    MprisService *m_service;
};

class MprisPlayerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double MinimumRate READ MinimumRate)
    Q_PROPERTY(double MaximumRate READ MaximumRate)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)

public:
    explicit MprisPlayerAdaptor(MprisService *service)
        : QDBusAbstractAdaptor(service)
        , m_service(service) {}

    // Read from the last Publish. A name never published gives an invalid QVariant, so the string
    // comes back empty, a bool false and a double 0.
    QString PlaybackStatus() const { return Value(QStringLiteral("PlaybackStatus")).toString(); }
    // Rate, MinimumRate and MaximumRate are all 1.0, which tells clients the rate cannot change.
    double Rate() const { return 1.0; }
    void SetRate(double /*rate*/) {} // a live stream plays at its own pace
    QVariantMap Metadata() const { return Value(QStringLiteral("Metadata")).toMap(); }
    double Volume() const { return Value(QStringLiteral("Volume")).toDouble(); }
    // Only forwarded, not stored: Volume reads the new value only after the player publishes it
    // again.
    void SetVolume(double volume) { m_service->Control().SetVolume(volume); }
    // Always 0, with CanSeek false; Seek and SetPosition accept their calls and do nothing.
    qlonglong Position() const { return 0; }
    double MinimumRate() const { return 1.0; }
    double MaximumRate() const { return 1.0; }
    bool CanGoNext() const { return Value(QStringLiteral("CanGoNext")).toBool(); }
    bool CanGoPrevious() const { return Value(QStringLiteral("CanGoPrevious")).toBool(); }
    bool CanPlay() const { return Value(QStringLiteral("CanPlay")).toBool(); }
    bool CanPause() const { return Value(QStringLiteral("CanPause")).toBool(); }
    bool CanSeek() const { return false; }
    // Clients may send the control calls; every one except Seek and SetPosition reaches
    // MprisControl.
    bool CanControl() const { return true; }

public Q_SLOTS:
    void Next() { m_service->Control().Next(); }
    void Previous() { m_service->Control().Previous(); }
    void Pause() { m_service->Control().Pause(); }
    void PlayPause() { m_service->Control().PlayPause(); }
    void Stop() { m_service->Control().Stop(); }
    void Play() { m_service->Control().Play(); }
    void Seek(qlonglong /*offset*/) {}
    void SetPosition(const QDBusObjectPath & /*trackId*/, qlonglong /*position*/) {}
    void OpenUri(const QString &uri) { m_service->Control().OpenUri(uri); }

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    // Every changing Player property goes through this one lookup in the service's published map.
    QVariant Value(const QString &name) const { return m_service->PlayerProperty(name); }

    MprisService *m_service;
};

} // namespace quarvel

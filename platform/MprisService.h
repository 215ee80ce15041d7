#pragma once

// The player on the desktop's media-control bus (MPRIS): the object /org/mpris/MediaPlayer2
// with the org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player interfaces. A thin layer: the
// calls go to an MprisControl, the Player properties come ready-made through Publish, and it
// tells the bus which of them changed, since QtDBus does not.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quarvel {

// What the desktop's media controls ask of the player. User-interface thread.
class MprisControl {
public:
    virtual ~MprisControl() = default;
    virtual void Raise() = 0;
    virtual void Quit() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void PlayPause() = 0;
    virtual void Stop() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual void OpenUri(const QString &uri) = 0;
    virtual void SetVolume(double volume) = 0;
};

// The fixed facts of the root interface.
struct MprisIdentity {
    QString identity;
    QString desktopEntry;
    QStringList uriSchemes;
    QStringList mimeTypes;
};

class MprisService final : public QObject {
    Q_OBJECT

public:
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
    static inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

    MprisService(QDBusConnection bus, MprisControl &control, MprisIdentity identity,
                 QObject *parent = nullptr);
    ~MprisService() override;
    MprisService(const MprisService &) = delete;
    MprisService &operator=(const MprisService &) = delete;

    // Exports the object and takes the name; when another process has the name, takes
    // "<name>.instance<pid>". False when the bus is not there or refuses both.
    bool Register(const QString &name);
    QString RegisteredName() const { return m_name; }

    // The Player properties as they are now. The ones that differ from the last published ones
    // are announced in one PropertiesChanged signal; nothing is sent when none differs.
    void Publish(const QVariantMap &playerProperties);
    QVariant PlayerProperty(const QString &name) const { return m_player.value(name); }

    MprisControl &Control() const { return m_control; }
    const MprisIdentity &Identity() const { return m_identity; }

private:
    QDBusConnection m_bus;
    MprisControl &m_control;
    MprisIdentity m_identity;
    QVariantMap m_player;
    QString m_name;
    bool m_exported = false;
};

} // namespace quarvel

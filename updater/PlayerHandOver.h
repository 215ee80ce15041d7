#pragma once

// The running player as the updater meets it. The player keeps playing while the updater checks
// and downloads; it is asked to close only right before the database is read for the merge and
// replaced, and the updater starts it again when it ends, whenever it was the one that closed it.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace quarvel {

class PlayerHandOver {
public:
    virtual ~PlayerHandOver() = default;
    // User-interface thread. Asks a running player to close and calls done once it has gone
    // (true), at once when none runs (false), or after a wait when it does not go (true: it was
    // asked; the merge then finds the database still held and says so).
    virtual void Close(std::function<void(bool closed)> done) = 0;
    // Starts the player. False when it could not be started.
    virtual bool Start() = 0;
};

// The player's "Kesto.Application" on the session bus; the program beside the updater's own.
class BusPlayerHandOver final : public QObject, public PlayerHandOver {
    Q_OBJECT

public:
    // A player saves its settings and playlist as it closes: a few seconds is plenty.
    static constexpr std::chrono::milliseconds kCloseWait{10000};

    BusPlayerHandOver(QDBusConnection bus, QString program, std::chrono::milliseconds closeWait = kCloseWait);

    void Close(std::function<void(bool closed)> done) override;
    bool Start() override;

private:
    QDBusConnection m_bus;
    QString m_program;
    std::chrono::milliseconds m_closeWait;
};

} // namespace quarvel

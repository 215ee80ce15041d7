#pragma once

// SIGTERM (a logout, systemctl, kill), SIGINT and SIGHUP reach the program as a call on its
// user-interface thread, so that it ends as its own Exit or Cancel would (state saved, nothing
// half-written) instead of dying wherever it was. A second such signal while the first is being
// handled ends the program at once, as the signal would have without this: a program that hangs
// while ending can still be stopped.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace quarvel {

class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    // One at a time per process. handler gets the signal's number.
    explicit TerminationSignals(std::function<void(int signal)> handler, QObject *parent = nullptr);
    // Gives the signals their default actions back.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    bool IsInstalled() const { return m_notifier != nullptr; }

private:
    void OnReadable();

    std::function<void(int)> m_handler;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace quarvel

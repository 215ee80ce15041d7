/*
 * Puts an oversized settings file aside before it is read, and reports the first failed settings
 * write of a run to a handler that the program sets.
 */
#include "SettingsGuard.h"

#include "CSettingsStore.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace quarvel {

namespace {

std::mutex g_handlerMutex;
std::function<void()> g_handler;
std::atomic<bool> g_reported{false};

} // namespace

std::optional<SetAsideSettings> SetAsideOversizedSettings() {
    const QString file = SettingsFilePath();
    const qint64 bytes = QFileInfo(file).size();
    // The limit is 4 MiB, that is 4194304 bytes, so a file of 4194305 bytes is put aside. A
    // missing file has size 0 and is left alone.
    if (bytes <= kMaxSettingsBytes) {
        return std::nullopt;
    }
    const QString aside = file + QStringLiteral(".too-large");
    // An older aside file is removed first, because QFile::rename does not replace an existing
    // target.
    QFile::remove(aside);
    if (!QFile::rename(file, aside)) {
        return std::nullopt;
    }
    return SetAsideSettings{file, aside, bytes};
}

void ReportSettingsWriteFailure() {
    std::function<void()> handler;
    {
        const std::lock_guard lock(g_handlerMutex);
        // The exchange marks the failure as told while the lock is held, so of two threads that
        // fail at once only one runs the handler. With no handler set, nothing is marked. The
        // handler runs outside the lock, so it may itself set a new handler.
        if (!g_handler || g_reported.exchange(true)) {
            return;
        }
        handler = g_handler;
    }
    handler();
}

void SetSettingsWriteFailureHandler(std::function<void()> handler) {
    const std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
    g_reported = false;
}

bool SettingsWriteFailureSaid() {
    return g_reported;
}

} // namespace quarvel

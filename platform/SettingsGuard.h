#pragma once

// What keeps a bad settings file from spoiling a start, and a failed settings write from passing
// unsaid: a file far beyond any real size is put aside before anything reads it (parsing 50 MB
// took seconds and hundreds of megabytes at every read), and the first write that does not reach
// the disk in a run is reported to whoever listens.

#include <QString>

#include <functional>
#include <optional>

namespace quarvel {

// Quarvel's own settings stay under a few kilobytes; a thousand times that is no settings file.
inline constexpr qint64 kMaxSettingsBytes = qint64{4} << 20;

struct SetAsideSettings {
    QString file;
    QString aside;
    qint64 bytes = 0;
};

// Renames an oversized settings file to "<file>.too-large" (replacing an older one), so that the
// start goes on with defaults. Nothing when the file is of a real size, or cannot be renamed (then
// it is read as it is).
std::optional<SetAsideSettings> SetAsideOversizedSettings();

// Every settings write that failed calls this; the handler runs for the first one of the run only.
void ReportSettingsWriteFailure();
// Any thread may report; the handler runs on the reporting thread. A new handler hears the next
// failure, whatever was reported before it.
void SetSettingsWriteFailureHandler(std::function<void()> handler);
// Whether a handler has already told of a failed write in this run: a second message about the
// same disk would say nothing new.
bool SettingsWriteFailureSaid();

} // namespace quarvel

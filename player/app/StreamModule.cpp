/*
 * Builds the loader that finds the stream player's shared module and turns its one exported
 * function into a maker of players. The candidate paths are worked out at once, on the calling
 * thread, because they need the application's folder. The file checks and the loading happen only
 * when the returned loader runs.
 */
#include "StreamModule.h"

#include "StartupTrace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace quarvel {

namespace {

// This file name is joined to both candidate folders.
const QString kModuleFile = QStringLiteral("quarvel_stream_module.so");

} // namespace

LateStreamControl::Loader StreamModuleLoader() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The build tree keeps it beside the program; an installation in its own folder under lib.
    const QStringList candidates = {programFolder + QLatin1Char('/') + kModuleFile,
                                    programFolder + QStringLiteral("/" QUARVEL_MODULE_DIR_FROM_BIN "/") +
                                        kModuleFile};
    // The lambda holds its own copy of the paths, so it can run after this function returns. The
    // first path that exists decides the result: if that file lacks the entry, the search ends
    // with an empty maker instead of trying the next path.
    return [candidates]() -> LateStreamControl::Maker {
        for (const QString &path : candidates) {
            if (!QFileInfo::exists(path)) {
                continue;
            }
            QLibrary module(path);
            const auto entry = reinterpret_cast<StreamModuleEntry>(module.resolve(kStreamModuleEntryName));
            if (entry == nullptr) {
                qWarning("quarvel: the stream player could not be loaded: %s",
                         qPrintable(module.errorString()));
                return {};
            }
            StartupTrace().Mark("stream player's module loaded (worker)");
            // The module stays loaded for the rest of the program.
            return [entry](PlayerStatusSink *sink) { return std::unique_ptr<StreamControl>(entry(sink)); };
        }
        qWarning("quarvel: the stream player's module %s was not found", qPrintable(kModuleFile));
        return {};
    };
}

} // namespace quarvel

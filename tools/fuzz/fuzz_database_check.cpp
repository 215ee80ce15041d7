// The check a downloaded database must pass before it is merged, on arbitrary files. Most inputs
// fail at the key; the seeds are real (keyed) databases whose structure mutations reach further.

#include "stationdb/DatabaseCheck.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.dat"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 0;
    }
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    file.close();
    quarvel::IsStationDatabase(path);
    return 0;
}

// The update check's answer page, line by line, as the checker reads it.

#include "updater/UpdateAnswer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString version;
    QString packageAddress;
    for (QByteArray line : input.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        quarvel::ParseAnswerLine(QString::fromUtf8(line), QStringLiteral("http://update.test/"), version,
                                 packageAddress);
    }
    return 0;
}

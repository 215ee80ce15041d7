// Station lists exported from the community directory, as the import reads them: JSON or CSV.
//
// Input: the first byte chooses the format, the rest is the file.

#include "player/app/StationListFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    using namespace quarvel::stationlist;
    static const Lookups lookups{
        {QStringLiteral("Jazz"), QStringLiteral("Rock"), QStringLiteral("News")},
        {QStringLiteral("Norway"), QStringLiteral("Germany"), QStringLiteral("Kosovo")}};
    const Format format = (data[0] & 1) == 0 ? Format::Json : Format::Csv;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const Parsed parsed = Parse(format, bytes, lookups);
    if (parsed.stations.size() != parsed.numbers.size() ||
        (!parsed.error.isEmpty() && !parsed.stations.isEmpty())) {
        __builtin_trap();
    }
    return 0;
}

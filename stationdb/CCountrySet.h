#pragma once

// A row of table Country. CountryName is what Radio.Country holds.

#include <QString>

namespace quarvel {

struct CCountrySet {
    qint32 CountryID = 0;
    QString CountryName;
};

} // namespace quarvel

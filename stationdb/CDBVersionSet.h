#pragma once

// The version of the station data in a database file: the first row of table DBVersion.

#include <QtGlobal>

namespace quarvel {

struct CDBVersionSet {
    qint32 DBVersionNo = 0;
};

} // namespace quarvel

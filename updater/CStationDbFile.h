#pragma once

// The updater's access to one station database file for the merge.

#include "DatabaseMerge.h"

#include <memory>

namespace quarvel {

class CStationDbFile {
public:
    // A closed file object, or null when none can be made.
    static std::unique_ptr<MergeDatabase> Create();
};

} // namespace quarvel

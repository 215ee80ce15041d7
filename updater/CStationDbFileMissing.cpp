#include "CStationDbFile.h"

namespace quarvel {

// Built only while the station database layer is not part of the tree: no file can be opened,
// so the merge fails with its error text and quarvel.dat stays untouched.
std::unique_ptr<MergeDatabase> CStationDbFile::Create() {
    return nullptr;
}

} // namespace quarvel

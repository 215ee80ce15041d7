#include "CStationDbFile.h"

namespace quarvel {

// The station database layer is not part of this build yet: without it no file can be opened,
// and the merge fails with its error text, leaving quarvel.dat untouched.
std::unique_ptr<MergeDatabase> CStationDbFile::Create() {
    return nullptr;
}

} // namespace quarvel

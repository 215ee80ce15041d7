#include "CKestoCommandCentre.h"

namespace quarvel {

void CKestoCommandCentre::OpenAddress(const QString &address) {
    if (m_fileHooks.openAddress) {
        m_fileHooks.openAddress(address);
    }
}

} // namespace quarvel

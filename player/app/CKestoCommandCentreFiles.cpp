#include "CKestoCommandCentre.h"

namespace quarvel {

void CKestoCommandCentre::OpenAddress(const QString &address) {
    if (m_parts.openAddress) {
        m_parts.openAddress(*this, address, m_dialogParent);
    }
}

} // namespace quarvel

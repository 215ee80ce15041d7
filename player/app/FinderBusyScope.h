#pragma once

// The wait cursor for the life of a search in the finder. Internal to the finder's files.

#include "player/app/FinderView.h"

namespace quarvel {

class BusyScope {
public:
    explicit BusyScope(FinderView &view)
        : m_view(view) {
        m_view.SetBusy(true);
    }
    ~BusyScope() { m_view.SetBusy(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    FinderView &m_view;
};

} // namespace quarvel

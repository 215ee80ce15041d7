#pragma once

// Whether the network link that a host's traffic leaves by is up, and word of each change: a
// cable pulled, Wi-Fi gone or back, a VPN that comes or goes. The stream player reconnects at once
// when the link is back instead of waiting for its next back-off step, and takes a link that went
// away while it played for an outage at once instead of after its stall watch.

#include <QString>

#include <functional>

namespace quarvel {

class LinkWatch {
public:
    // Called on the watch's own thread with the new state, only when it changed.
    using Callback = std::function<void(bool up)>;

    virtual ~LinkWatch() = default;
    // Any thread. From now on the state is the link towards `host` (a name or an address; a name
    // is judged by the link towards the Internet, as looking it up may need that very link).
    // Calls `changed` from then on; the first call is only made on a change.
    virtual void Watch(const QString &host, Callback changed) = 0;
    // Any thread. No call is made after it returns.
    virtual void Unwatch() = 0;
    // Any thread: the state now, as the kernel sees it.
    virtual bool IsUp() const = 0;
};

} // namespace quarvel

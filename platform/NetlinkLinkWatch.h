#pragma once

// LinkWatch on the kernel's own view: a route lookup towards the host (a connected UDP socket, which
// sends nothing) gives the source address, whose interface must be up and running. Changes come
// from a routing netlink socket (links, addresses, routes), read on a thread of the watch's own.
// Works wherever the kernel does, in a network namespace too, with no network manager on a bus:
// Qt's reachability backends on Debian 12 (NetworkManager, GLib's default-route monitor) see
// neither a namespace's loopback nor a link whose routes stay while it is down.

#include "platform/LinkWatch.h"

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <thread>

namespace quarvel {

class NetlinkLinkWatch final : public LinkWatch {
public:
    NetlinkLinkWatch();
    ~NetlinkLinkWatch() override;
    NetlinkLinkWatch(const NetlinkLinkWatch &) = delete;
    NetlinkLinkWatch &operator=(const NetlinkLinkWatch &) = delete;

    void Watch(const QString &host, Callback changed) override;
    void Unwatch() override;
    bool IsUp() const override;

    // The link towards an address literal (IPv4 or IPv6) is up; a name is judged by the link
    // towards the Internet. No traffic is sent.
    static bool LinkUpTowards(const QString &host);

private:
    void Run();
    void Evaluate();

    int m_netlink = -1; // immutable after construction; -1: no netlink, no calls
    int m_wake = -1;    // an eventfd that ends Run
    std::thread m_thread;

    mutable std::mutex m_mutex; // guards the two below; held while a call is made
    QString m_host;
    Callback m_changed;
    std::atomic<bool> m_up{true}; // the last state told
};

} // namespace quarvel

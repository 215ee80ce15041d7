/*
 * Tracks whether the route towards a host leaves through an interface that is up. A thread listens
 * on a netlink route socket and, after each batch of news, works out the state again under the
 * mutex. It calls the callback only when the new state differs from the stored one. An eventfd
 * wakes the thread to end it. The messages are never parsed: each check asks the kernel for a
 * route through a connected UDP socket, then reads the flags of the interface that holds the
 * source address.
 */
#include "platform/NetlinkLinkWatch.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace quarvel {

namespace {

// An address no one uses (TEST-NET-1, RFC 5737; 2001:db8::/32, RFC 3849): the route towards it is
// the route towards the Internet. A route lookup sends nothing to it.
constexpr const char *kInternetV4 = "192.0.2.1";
constexpr const char *kInternetV6 = "2001:db8::1";

// The interface holding `local` is up and running.
bool InterfaceUp(const sockaddr_storage &local) {
    ifaddrs *all = nullptr;
    // If the interfaces cannot be listed, the link counts as down.
    if (::getifaddrs(&all) != 0) {
        return false;
    }
    bool up = false;
    for (const ifaddrs *entry = all; entry != nullptr; entry = entry->ifa_next) {
        // Only entries of the source address's family are compared; for IPv6, all 16 address bytes
        // are compared.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != local.ss_family) {
            continue;
        }
        bool same = false;
        if (local.ss_family == AF_INET) {
            same = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr ==
                   reinterpret_cast<const sockaddr_in *>(&local)->sin_addr.s_addr;
        } else {
            same = std::memcmp(&reinterpret_cast<const sockaddr_in6 *>(entry->ifa_addr)->sin6_addr,
                               &reinterpret_cast<const sockaddr_in6 *>(&local)->sin6_addr,
                               sizeof(in6_addr)) == 0;
        }
        if (same) {
            const unsigned flags = entry->ifa_flags;
            // Both flags must be set: an interface that is switched on but has no working link has
            // IFF_UP without IFF_RUNNING.
            up = (flags & IFF_UP) != 0U && (flags & IFF_RUNNING) != 0U;
            // The first interface that holds the source address decides.
            break;
        }
    }
    ::freeifaddrs(all);
    return up;
}

// The kernel's route towards an address literal: the source address it would use, on an
// interface that is up. false for anything that is not an address.
bool RouteUp(const QByteArray &literal) {
    sockaddr_storage remote{};
    socklen_t length = 0;
    auto *in = reinterpret_cast<sockaddr_in *>(&remote);
    auto *in6 = reinterpret_cast<sockaddr_in6 *>(&remote);
    if (::inet_pton(AF_INET, literal.constData(), &in->sin_addr) == 1) {
        in->sin_family = AF_INET;
        // Connecting a datagram socket sends nothing. It only makes the kernel choose a route and
        // a local address, which getsockname then reads.
        in->sin_port = htons(9);
        length = sizeof(sockaddr_in);
    } else if (::inet_pton(AF_INET6, literal.constData(), &in6->sin6_addr) == 1) {
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(9);
        length = sizeof(sockaddr_in6);
    } else {
        return false;
    }
    const int probe = ::socket(remote.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return false;
    }
    sockaddr_storage local{};
    socklen_t localLength = sizeof local;
    // With no route, connect fails and the link counts as down.
    const bool routed = ::connect(probe, reinterpret_cast<const sockaddr *>(&remote), length) == 0 &&
                        ::getsockname(probe, reinterpret_cast<sockaddr *>(&local), &localLength) == 0;
    ::close(probe);
    return routed && InterfaceUp(local);
}

bool IsAddressLiteral(const QByteArray &host) {
    // Sized for an IPv6 address, which is large enough for either family.
    std::array<unsigned char, sizeof(in6_addr)> bytes{};
    return ::inet_pton(AF_INET, host.constData(), bytes.data()) == 1 ||
           ::inet_pton(AF_INET6, host.constData(), bytes.data()) == 1;
}

} // namespace

bool NetlinkLinkWatch::LinkUpTowards(const QString &host) {
    QByteArray literal = host.toLatin1();
    if (literal.startsWith('[') && literal.endsWith(']')) {
        // Example: "[2001:db8::5]" is checked as "2001:db8::5".
        literal = literal.mid(1, literal.size() - 2); // as an address names IPv6
    }
    if (IsAddressLiteral(literal)) {
        return RouteUp(literal);
    }
    // A name is judged by the route towards the Internet, IPv4 first; either family being up
    // counts as up.
    return RouteUp(kInternetV4) || RouteUp(kInternetV6);
}

NetlinkLinkWatch::NetlinkLinkWatch() {
    // Non-blocking, so the drain loop in Run stops when the queue is empty instead of waiting.
    m_netlink = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (m_netlink < 0) {
        return;
    }
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    // Link, address and route changes for both families arrive here; only the fact that something
    // arrived is used.
    local.nl_groups =
        RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // On failure no thread starts, and no callback is ever made; IsUp still asks the kernel
    // directly.
    if (m_wake < 0 || ::bind(m_netlink, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
        ::close(m_netlink);
        m_netlink = -1;
        return;
    }
    m_thread = std::thread(&NetlinkLinkWatch::Run, this);
}

NetlinkLinkWatch::~NetlinkLinkWatch() {
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        // Writing to the eventfd makes it readable, which tells Run to return; join then waits for
        // it.
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    if (m_netlink >= 0) {
        ::close(m_netlink);
    }
    if (m_wake >= 0) {
        ::close(m_wake);
    }
}

void NetlinkLinkWatch::Watch(const QString &host, Callback changed) {
    std::lock_guard lock(m_mutex);
    m_host = host;
    m_changed = std::move(changed);
    // Stored without a call, so the first callback comes only on a change from this state. Done
    // under the mutex, so it cannot interleave with Evaluate.
    m_up.store(LinkUpTowards(host));
}

void NetlinkLinkWatch::Unwatch() {
    std::lock_guard lock(m_mutex);
    m_host.clear();
    // Takes the same mutex as Evaluate, so once it returns, no callback is running and none will
    // run.
    m_changed = nullptr;
}

bool NetlinkLinkWatch::IsUp() const {
    std::lock_guard lock(m_mutex);
    // Computed afresh rather than read from m_up, so it is right even when no thread runs.
    return LinkUpTowards(m_host);
}

// The watch's thread: every batch of routing news is a reason to look again.
void NetlinkLinkWatch::Run() {
    std::array<pollfd, 2> fds{pollfd{m_netlink, POLLIN, 0}, pollfd{m_wake, POLLIN, 0}};
    std::array<char, 8192> message{};
    for (;;) {
        // An interrupted poll is retried; any other failure ends the thread, and with it all
        // callbacks.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        // The stop request is checked before news, so the destructor's wake ends the loop even
        // while news keeps arriving.
        if ((fds[1].revents & POLLIN) != 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        // Everything queued is read in one go, so a burst of news leads to one check. A read error
        // also ends the drain, and the check still follows.
        while (::recv(m_netlink, message.data(), message.size(), 0) > 0) {
        }
        Evaluate();
    }
}

void NetlinkLinkWatch::Evaluate() {
    std::lock_guard lock(m_mutex);
    // Nothing is computed while unwatched, so m_up keeps the value of the last check.
    if (!m_changed) {
        return;
    }
    const bool up = LinkUpTowards(m_host);
    // Example: m_up is true and a cable is pulled, so up is false; exchange returns true, and the
    // callback gets false. The callback runs while m_mutex is held, so it must not call Watch,
    // Unwatch or IsUp.
    if (m_up.exchange(up) != up) {
        m_changed(up);
    }
}

} // namespace quarvel

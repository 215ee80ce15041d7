#pragma once

// Which addresses the reader may open, and which FFmpeg protocols each open may use.
//
// A station's own address is the user's choice (typed, or kept in the station database): it may
// be a local file or any stream protocol we play. An address found inside a playlist that came
// over the network is the server's choice: it may only name a network stream (http, https, mms,
// mmsh, mmst, rtsp), never a local file, a device or a raw socket. FFmpeg's protocol_whitelist
// then holds every open to the protocols its address needs, so a demuxer cannot wander off either
// (an HLS list naming file:// segments, a redirect to another scheme).

#include <QString>

namespace quarvel::protocol {

enum class Origin {
    User,   // the station's address, or an entry of a local playlist the user opened
    Remote, // an entry of a playlist fetched over the network
};

// Whether `address` may be opened when it came from `origin`.
bool Allowed(const QString &address, Origin origin);
// Whether `address` is read over the network (timeouts, a User-Agent, buffering reports).
bool IsNetwork(const QString &address);
// The value of FFmpeg's "protocol_whitelist" for opening `address`.
const char *Whitelist(const QString &address);

} // namespace quarvel::protocol

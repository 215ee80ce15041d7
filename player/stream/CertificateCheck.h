#pragma once

// Certificates of https streams are checked against the system's trust store and the address's host
// name. FFmpeg's TLS layer (GnuTLS on Debian) fails such an open with a bare I/O error and says why
// only in its log; the reader thread's log lines are watched so that the failure can name the
// certificate's problem.

#include "player/stream/StreamCodes.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <optional>

namespace quarvel::certificate {

// Tests make their own authority trusted through this variable: a file of PEM certificates that
// replaces the system's trust store for streams. Nothing else sets it.
inline constexpr const char *kTrustFileVariable = "QUARVEL_TEST_TLS_CA_FILE";

// Routes FFmpeg's log through the watch; once, before any reader thread runs FFmpeg.
void WatchLog();

// Adds the checking options to the options of one open and forgets what an earlier open of this
// thread said about certificates.
void AddCheckOptions(AVDictionary **options);

// A demuxer's io_open that opens what the demuxer itself reaches (an HLS demuxer's playlists and
// segments) with the checking options too: FFmpeg's HLS demuxer passes on only a few of the open's
// options, and the certificate's are not among them.
int OpenNested(AVFormatContext *format, AVIOContext **io, const char *url, int flags, AVDictionary **options);

// The certificate's problem when the TLS layer named one on this thread since the open's options
// were made; nothing when the failure had another cause.
std::optional<HResult> Problem();

} // namespace quarvel::certificate

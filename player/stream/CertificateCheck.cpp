#include "player/stream/CertificateCheck.h"

#include <QByteArray>
#include <QtGlobal>

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace quarvel::certificate {

namespace {

thread_local std::optional<HResult> t_problem;

// What GnuTLS's part of FFmpeg logs when it refuses a peer, in the words it uses.
std::optional<HResult> Classify(const char *line) {
    const QByteArray text = QByteArray(line).toLower();
    if (text.contains("hostname")) {
        return kECertificateNameMismatch;
    }
    if (text.contains("certificate")) {
        return kECertificateUntrusted;
    }
    return std::nullopt;
}

void OnLogLine(void *context, int level, const char *format, va_list arguments) {
    if (context != nullptr && level <= AV_LOG_ERROR) {
        // The TLS layer logs through its URL context, which names itself by its protocol.
        const AVClass *avClass = *static_cast<const AVClass *const *>(context);
        if (avClass != nullptr && avClass->item_name != nullptr &&
            std::strcmp(avClass->item_name(context), "tls") == 0) {
            char line[512];
            va_list copy;
            va_copy(copy, arguments);
            std::vsnprintf(line, sizeof line, format, copy);
            va_end(copy);
            if (auto problem = Classify(line); problem && !t_problem) {
                t_problem = problem;
            }
        }
    }
    av_log_default_callback(context, level, format, arguments);
}

// The options, without forgetting what this thread's TLS layer said.
void SetCheckOptions(AVDictionary **options) {
    av_dict_set(options, "tls_verify", "1", 0);
    const QByteArray trustFile = qgetenv(kTrustFileVariable);
    if (!trustFile.isEmpty()) {
        av_dict_set(options, "ca_file", trustFile.constData(), 0);
    }
}

} // namespace

void WatchLog() {
    av_log_set_callback(OnLogLine);
}

void AddCheckOptions(AVDictionary **options) {
    t_problem.reset();
    SetCheckOptions(options);
}

int OpenNested(AVFormatContext *format, AVIOContext **io, const char *url, int flags,
               AVDictionary **options) {
    AVDictionary *own = nullptr;
    AVDictionary **used = options != nullptr ? options : &own;
    SetCheckOptions(used);
    // What FFmpeg's own io_open holds every nested open to.
    if (format->protocol_whitelist != nullptr) {
        av_dict_set(used, "protocol_whitelist", format->protocol_whitelist, 0);
    }
    if (format->protocol_blacklist != nullptr) {
        av_dict_set(used, "protocol_blacklist", format->protocol_blacklist, 0);
    }
    const int opened = avio_open2(io, url, flags, &format->interrupt_callback, used);
    av_dict_free(&own);
    return opened;
}

std::optional<HResult> Problem() {
    return t_problem;
}

} // namespace quarvel::certificate

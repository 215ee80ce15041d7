/*
 * Maps the stream player's result codes to user-facing failure texts. Any code not listed here,
 * success included, gives an empty string, meaning no reason is shown.
 */
#include "PlayFailure.h"

#include "AppTexts.h"

#include "player/stream/StreamCodes.h"

namespace quarvel {

QString PlayFailureReason(std::int32_t streamResult) {
    switch (streamResult) {
    case kETimeout:
        return text::kFailureNoAnswer;
    case kEConnectionRefused:
        return text::kFailureRefused;
    case kEFileNotFound:
        return text::kFailureNotFound;
    case kEAccessDenied:
        return text::kFailureAccessDenied;
    case kEGone:
        return text::kFailureGone;
    case kEInvalidData:
        return text::kFailureNotAudio;
    case kECertificateUntrusted:
        return text::kFailureCertificateUntrusted;
    case kECertificateNameMismatch:
        return text::kFailureCertificateName;
    // An empty result, for codes a user could not act on.
    default:
        return {};
    }
}

} // namespace quarvel

/*
 * Maps the command centre's waiting play states to the status text shown while no sound plays.
 */
#include "WaitingStatus.h"

#include "AppTexts.h"
#include "CKestoCommandCentre.h"

namespace quarvel {

// Tuning and reconnecting put the station's name between two texts, and waiting for the sound
// server names none. Every other state gives an empty text.
QString WaitingStatusText(int playState, const QString &station) {
    switch (playState) {
    case kStateTuning:
        return text::kBuffering + station + text::kPleaseWait;
    case kStateReconnecting:
        return text::kReconnectingTo + station + text::kReconnectingEnd;
    case kStateAwaitingSound:
        return text::kWaitingForSoundServer;
    default:
        return {};
    }
}

} // namespace quarvel

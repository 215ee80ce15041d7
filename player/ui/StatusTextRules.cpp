#include "StatusTextRules.h"

#include "platform/SharedTexts.h"

namespace quarvel {

std::optional<QString> StatusTextFor(const PlaybackSnapshot &state, const QString &name) {
    if (state.selectedPosition == 0) {
        return text::kIdleStatus + text::kStatusGap;
    }
    if (state.connecting) {
        return std::nullopt;
    }
    if (state.playing && state.playingPosition == state.selectedPosition) {
        const QString title =
            state.streamTitle.isEmpty() ? QString() : text::kTitleSeparator + state.streamTitle;
        return text::kYouAreTunedTo + name + title + text::kStatusGap;
    }
    if (state.playing) {
        return name + text::kSelectedSwitch + text::kStatusGap;
    }
    return name + text::kSelectedTuneIn + text::kStatusGap;
}

} // namespace quarvel

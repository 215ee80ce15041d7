/*
 * Builds the main window's status line from a PlaybackSnapshot. PlainStatusText picks one of six
 * outcomes in a fixed order, StatusTextFor puts a ringing alarm in front, and ShownTitle shortens
 * a long stream title counted in grapheme clusters.
 */
#include "StatusTextRules.h"

#include "WindowTexts.h"

#include "player/app/AppTexts.h"

#include <QTextBoundaryFinder>

namespace quarvel {

QString ShownTitle(const QString &title) {
    if (title.size() <= kShownTitleLength) {
        return title; // never more characters than code units
    }
    // Counting grapheme boundaries, a 300-unit title is cut after its 200th whole character and
    // gets an ellipsis; one of exactly 200 characters comes back whole.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
    int count = 0;
    while (characters.toNextBoundary() >= 0) {
        if (++count == kShownTitleLength) {
            const qsizetype end = characters.position();
            return end >= title.size() ? title : title.left(end) + QStringLiteral("\u2026");
        }
    }
    return title;
}

namespace {
std::optional<QString> PlainStatusText(const PlaybackSnapshot &state, const QString &name) {
    const QString title =
        state.streamTitle.isEmpty() ? QString() : text::kTitleSeparator + ShownTitle(state.streamTitle);
    // An opened address plays with no playlist position, so it is checked before the idle case
    // that selection 0 would otherwise give.
    if (state.selectedPosition == 0 && state.playing && state.playingPosition == 0 &&
        !state.addressName.isEmpty()) {
        return text::kYouAreTunedTo + state.addressName + title + text::kStatusGap;
    }
    if (state.selectedPosition == 0) {
        return text::kIdleStatus + text::kStatusGap;
    }
    // Checked before the playing cases, so nothing replaces the text mid-connection.
    if (state.connecting) {
        return std::nullopt;
    }
    if (state.playing && state.playingPosition == state.selectedPosition) {
        return text::kYouAreTunedTo + name + title + text::kStatusGap;
    }
    if (state.playing) {
        return name + text::kSelectedSwitch + text::kStatusGap;
    }
    return name + text::kSelectedTuneIn + text::kStatusGap;
}
} // namespace

std::optional<QString> StatusTextFor(const PlaybackSnapshot &state, const QString &name) {
    std::optional<QString> status = PlainStatusText(state, name);
    // Only an existing text gets the alarm prefix; while connecting the result stays nullopt.
    if (status && !state.alarm.isEmpty()) {
        return state.alarm + text::kTitleSeparator + *status;
    }
    return status;
}

} // namespace quarvel

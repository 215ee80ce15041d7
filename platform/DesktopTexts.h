#pragma once

// What the player says when the desktop finds no program to open a web page (DesktopLauncher
// failed): the skin's hyperlinks and the command centre's web-page commands both show it. And
// what the platform layers tell the user through the desktop: why the machine is kept awake
// (the desktop lists it), and why the community directory did not answer.

#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

inline constexpr UiText kNoBrowser{
    QT_TRANSLATE_NOOP("Quarvel", "We are unable to locate your default browser.")};
// Follows the reason, so that the user can open the address by other means.
inline constexpr UiText kAddressToCopy{QT_TRANSLATE_NOOP("Quarvel", "You can copy the address from here:")};

// Shown by the desktop beside the player while it holds off sleep.
inline constexpr UiText kKeepAwakeReason{QT_TRANSLATE_NOOP("Quarvel", "A radio station is playing")};
// Why a directory request failed (the finder puts it into its message).
inline constexpr UiText kNetworkNoAnswerInTime{QT_TRANSLATE_NOOP("Quarvel", "no answer in time")};
inline constexpr UiText kNetworkAnswerTooLarge{
    QT_TRANSLATE_NOOP("Quarvel", "the answer is larger than %1 bytes")};

// The reason, then the address on a line of its own.
inline QString NotOpenedText(const QString &reason, const QString &address) {
    return reason + QStringLiteral("\n\n") + kAddressToCopy.Translated() + QLatin1Char('\n') + address;
}

} // namespace quarvel::text

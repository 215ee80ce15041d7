#pragma once

// What the player says when the desktop finds no program to open a web page (DesktopLauncher
// failed): the skin's hyperlinks and the command centre's web-page commands both show it.

#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

inline constexpr UiText kNoBrowser{
    QT_TRANSLATE_NOOP("Quarvel", "We are unable to locate your default browser.")};
// Follows the reason, so that the user can open the address by other means.
inline constexpr UiText kAddressToCopy{QT_TRANSLATE_NOOP("Quarvel", "You can copy the address from here:")};

// The reason, then the address on a line of its own.
inline QString NotOpenedText(const QString &reason, const QString &address) {
    return reason + QStringLiteral("\n\n") + kAddressToCopy.Translated() + QLatin1Char('\n') + address;
}

} // namespace quarvel::text

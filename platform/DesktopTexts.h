#pragma once

// What the player says when the desktop finds no program to open a web page (DesktopLauncher
// failed): the skin's hyperlinks and the command centre's web-page commands both show it.

#include <QString>

namespace quarvel::text {

inline const QString kNoBrowser = QStringLiteral("We are unable to locate your default browser.");
// Follows the reason, so that the user can open the address by other means.
inline const QString kAddressToCopy = QStringLiteral("You can copy the address from here:");

// The reason, then the address on a line of its own.
inline QString NotOpenedText(const QString &reason, const QString &address) {
    return reason + QStringLiteral("\n\n") + kAddressToCopy + QLatin1Char('\n') + address;
}

} // namespace quarvel::text

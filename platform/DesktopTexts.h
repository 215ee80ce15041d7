#pragma once

// What the player says when the desktop finds no program to open a web page (DesktopLauncher
// failed): the skin's hyperlinks and the command centre's web-page commands both show it.

#include <QString>

namespace quarvel::text {

inline const QString kNoBrowser = QStringLiteral("We are unable to locate your default browser.");

} // namespace quarvel::text

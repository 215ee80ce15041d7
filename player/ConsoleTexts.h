/*
 * Holds the player's --help text as one fixed QString, which describes its options, their ranges
 * and the files it uses.
 */
#pragma once

// The player's answer to --help on the console (see platform/ConsoleOptions.h).

#include <QString>

namespace quarvel::text {

// This is a plain QStringLiteral rather than a UiText, so it reads the same in every locale and
// needs no translator. Its option names and ranges, such as --sleep's 1 to 720 and 0 for off, are
// only text here. Whatever parses the options must be kept in step with it by hand.
inline const QString kPlayerUsage = QStringLiteral(
    "Usage: quarvel [--help] [--version] [--import-stations FILE] [--sleep MINUTES] [--record on|off]\n"
    "               [--autostart] [Qt options]\n"
    "Quarvel, an Internet-radio player: six presets, a playlist and an offline station finder.\n"
    "\n"
    "  -h, --help   show this help and end\n"
    "  --version    show the version and end\n"
    "  --import-stations FILE\n"
    "               add the stations of a radio-browser.info export (.json or .csv) to the\n"
    "               station database as your own, then end; needs no display\n"
    "  --sleep MINUTES\n"
    "               fade out and stop after MINUTES (1-720; 0 switches the sleep timer off),\n"
    "               in the running player if there is one\n"
    "  --record on|off\n"
    "               start or end recording what plays, in the running player when there is one\n"
    "               (on while nothing plays: from the next station that plays)\n"
    "  --autostart  start as the login autostart entry does: hidden in the tray when the player\n"
    "               was left there (otherwise every start shows the window)\n"
    "\n"
    "A second start shows the running player's window, also when it is hidden in the tray.\n"
    "Station database: $QUARVEL_DATA_DIR/quarvel.dat, else ~/.local/share/Tolvane "
    "Global/Quarvel/quarvel.dat\n"
    "Settings: ~/.config/Tolvane Global/Quarvel.conf\n"
    "Recordings: $XDG_MUSIC_DIR/Quarvel (~/Music/Quarvel), or the folder chosen in Options\n"
    "In a Wayland session the player runs through XWayland unless QT_QPA_PLATFORM is set.\n");

} // namespace quarvel::text

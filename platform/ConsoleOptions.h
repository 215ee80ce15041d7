#pragma once

// What both programs answer on the console before they touch the window system: --help and
// --version work without a display, and a missing display is a message, not a crash inside the
// platform plugin.

#include <QString>
#include <QStringList>

#include <functional>

namespace quarvel {

// An option of the program's own that takes one value: one of a few words ("--record on|off") or,
// with no words listed, any ("--sleep 30"); the running program reads it with OptionValue.
struct ValueOption {
    QString name;
    QStringList values;
};

struct ConsoleProgram {
    QString name;  // as typed on the command line: "quarvel", "quarvelsync"
    QString usage; // the whole --help text, ending with a newline
    // The updater takes its own "-v:<version>" argument and ends silently on anything else, so it
    // passes unknown arguments on; the player has no options of its own and refuses any "--" one.
    bool passUnknownArguments = false;
    QList<ValueOption> valueOptions{};
    // Options of the program's own that take no value ("--autostart").
    QStringList flagOptions{};
};

// "--import-stations FILE": runs instead of the program, needs no display; its result is the
// exit status.
using ConsoleImport = std::function<int(const QString &file)>;

struct ConsoleAnswer {
    enum class Kind { Run, Help, Version, UnknownOption, NoDisplay, ImportStations, MissingValue, BadValue };
    Kind kind = Kind::Run;
    QString
        argument; // the unknown option, for the message; the file to import; the option whose value is bad
};

// arguments: the command line without the program itself. environmentHasDisplay: whether Qt
// can reach a window system (see HasDisplay).
// acceptsImport: whether "--import-stations FILE" is one of the program's options.
ConsoleAnswer DecideConsoleAnswer(const ConsoleProgram &program, const QStringList &arguments,
                                  bool environmentHasDisplay, bool acceptsImport = false);

// The word given after `option` (the last one when given twice); empty when it is not given.
QString OptionValue(const QStringList &arguments, const QString &option);

// True when QT_QPA_PLATFORM names a platform or DISPLAY or WAYLAND_DISPLAY is set.
bool HasDisplay();

// Prints what the answer asks for and returns the exit status, or -1 when the program should run.
// Works before any QCoreApplication exists.
// importStations: set when the program accepts "--import-stations FILE".
int AnswerOnConsole(const ConsoleProgram &program, int argc, char **argv,
                    const ConsoleImport &importStations = {});

} // namespace quarvel

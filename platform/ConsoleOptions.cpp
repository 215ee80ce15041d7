/*
 * Decides from the command line alone what a program should do before it touches the window
 * system, then does it. DecideConsoleAnswer checks in a fixed order: --help or --version anywhere,
 * then --import-stations, then each value option's word, then unknown "--" options, and the
 * display last. AnswerOnConsole builds the argument list from argv, asks for the answer and turns
 * it into printed text and an exit status: 0 for help and version, 2 for a usage mistake, 1 for no
 * display, the import's own result, or -1 to go on running.
 */
#include "ConsoleOptions.h"

#include <algorithm>
#include <cstdio>

namespace quarvel {

// Help and version win over every later check, so "quarvel --bogus --help" prints the help even
// without a display.
ConsoleAnswer DecideConsoleAnswer(const ConsoleProgram &program, const QStringList &arguments,
                                  bool environmentHasDisplay, bool acceptsImport) {
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            return {ConsoleAnswer::Kind::Help, {}};
        }
        if (argument == QLatin1String("--version")) {
            return {ConsoleAnswer::Kind::Version, {}};
        }
    }
    if (acceptsImport) {
        // Only the first --import-stations counts, and the word after it is taken as the file
        // whatever it looks like.
        const qsizetype at = arguments.indexOf(QStringLiteral("--import-stations"));
        if (at >= 0) {
            if (at + 1 >= arguments.size()) {
                return {ConsoleAnswer::Kind::MissingValue, arguments.at(at)};
            }
            return {ConsoleAnswer::Kind::ImportStations, arguments.at(at + 1)};
        }
    }
    for (const ValueOption &option : program.valueOptions) {
        // Every occurrence of the option is checked, not only the last one that OptionValue
        // returns. With values {on, off}, "--record on --record maybe" gives BadValue; an empty
        // list accepts any word.
        for (qsizetype at = arguments.indexOf(option.name); at >= 0;
             at = arguments.indexOf(option.name, at + 1)) {
            if (at + 1 >= arguments.size()) {
                return {ConsoleAnswer::Kind::MissingValue, option.name};
            }
            if (!option.values.isEmpty() && !option.values.contains(arguments.at(at + 1))) {
                return {ConsoleAnswer::Kind::BadValue, option.name};
            }
        }
    }
    const auto isValueOption = [&program](const QString &argument) {
        return std::any_of(program.valueOptions.begin(), program.valueOptions.end(),
                           [&argument](const ValueOption &option) { return option.name == argument; });
    };
    if (!program.passUnknownArguments) {
        // Words with a single dash or none, and the value after each value option, pass here. Only
        // an unlisted "--" word stops the run.
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString &argument = arguments.at(i);
            if (isValueOption(argument)) {
                ++i; // its value, whatever it looks like
                continue;
            }
            if (program.flagOptions.contains(argument)) {
                continue;
            }
            // Qt's own options ("-platform xcb", "-style fusion") take one dash and stay Qt's.
            if (argument.startsWith(QLatin1String("--"))) {
                return {ConsoleAnswer::Kind::UnknownOption, argument};
            }
        }
    }
    // Checked last, so a bad option is still reported on a machine with no display.
    if (!environmentHasDisplay) {
        return {ConsoleAnswer::Kind::NoDisplay, {}};
    }
    return {};
}

QString OptionValue(const QStringList &arguments, const QString &option) {
    // With "--sleep 30 --sleep 60" this gives "60"; when the option is the last word there is no
    // value and the result is empty.
    const qsizetype at = arguments.lastIndexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

bool HasDisplay() {
    // Any non-empty QT_QPA_PLATFORM counts, so a platform such as "offscreen" lets the program run
    // with neither variable set.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int AnswerOnConsole(const ConsoleProgram &program, int argc, char **argv,
                    const ConsoleImport &importStations) {
    QStringList arguments;
    // Starts at 1 to leave out the program itself, as DecideConsoleAnswer expects.
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const ConsoleAnswer answer =
        DecideConsoleAnswer(program, arguments, HasDisplay(), static_cast<bool>(importStations));
    const QByteArray name = program.name.toLocal8Bit();
    switch (answer.kind) {
    case ConsoleAnswer::Kind::Run:
        return -1;
    case ConsoleAnswer::Kind::Help:
        std::fputs(program.usage.toLocal8Bit().constData(), stdout);
        return 0;
    case ConsoleAnswer::Kind::Version:
        std::printf("%s %s\n", name.constData(), QUARVEL_VERSION_STRING);
        return 0;
    case ConsoleAnswer::Kind::UnknownOption:
        std::fprintf(stderr, "%s: unknown argument '%s'\nTry '%s --help'.\n", name.constData(),
                     answer.argument.toLocal8Bit().constData(), name.constData());
        return 2;
    case ConsoleAnswer::Kind::ImportStations:
        return importStations(answer.argument);
    // MissingValue comes both from a value option and from --import-stations; finding the name
    // among the value options picks "value", otherwise the message asks for a "file".
    case ConsoleAnswer::Kind::MissingValue: {
        const bool valueOption =
            std::any_of(program.valueOptions.begin(), program.valueOptions.end(),
                        [&answer](const ValueOption &option) { return option.name == answer.argument; });
        std::fprintf(stderr, "%s: '%s' needs a %s\nTry '%s --help'.\n", name.constData(),
                     answer.argument.toLocal8Bit().constData(), valueOption ? "value" : "file",
                     name.constData());
        return 2;
    }
    case ConsoleAnswer::Kind::BadValue: {
        QStringList values;
        // The word list of the last option with this name is the one shown.
        for (const ValueOption &option : program.valueOptions) {
            if (option.name == answer.argument) {
                values = option.values;
            }
        }
        std::fprintf(stderr, "%s: '%s' takes one of: %s\nTry '%s --help'.\n", name.constData(),
                     answer.argument.toLocal8Bit().constData(),
                     values.join(QStringLiteral(", ")).toLocal8Bit().constData(), name.constData());
        return 2;
    }
    case ConsoleAnswer::Kind::NoDisplay:
        std::fprintf(stderr, "%s: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)\n",
                     name.constData());
        return 1;
    }
    return -1;
}

} // namespace quarvel

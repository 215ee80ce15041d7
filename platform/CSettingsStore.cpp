/*
 * Stores the program's options, window geometry and identifiers as integers or strings in
 * QSettings under the organisation and application names, and keeps the log-in autostart entry as
 * a desktop entry file. Every accessor opens its own QSettings, so no state is held between calls.
 * Reads return 1 and fill the output only when a usable value is stored, and writes return 1 only
 * after the value reached disk. Each rectangle is stored as four integer keys, and the autostart
 * Exec line is written by QuoteExec and read back by SplitExec.
 */
#include "CSettingsStore.h"

#include "ProductTexts.h"
#include "SettingsGuard.h"
#include "SettingsTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <array>

namespace quarvel {

namespace {

// An empty group puts the key at the top level: group "G" with name "N" gives "G/N", and an empty
// group gives "N".
QString KeyOf(const QString &group, const QString &name) {
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// Returns 0 and leaves `value` unchanged when the key is absent or its value does not convert to
// an int; the stored text "12" reads as 12, while "abc" fails.
int ReadDword(const QString &group, const QString &name, int &value) {
    const QSettings settings(text::kOrganisation, text::kApplication);
    const QVariant stored = settings.value(KeyOf(group, name));
    if (!stored.isValid()) {
        return 0;
    }
    bool ok = false;
    const int number = stored.toInt(&ok);
    if (!ok) {
        return 0;
    }
    value = number;
    return 1;
}

// A write counts only once it is on disk: a read-only or unwritable file is a failed write.
int WriteValue(const QString &group, const QString &name, const QVariant &value) {
    QSettings settings(text::kOrganisation, text::kApplication);
    settings.setValue(KeyOf(group, name), value);
    // sync() forces the write now, so status() reports a failure to this call rather than to a
    // later one.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        ReportSettingsWriteFailure();
        return 0;
    }
    return 1;
}

int WriteDword(const QString &group, const QString &name, int value) {
    return WriteValue(group, name, value);
}

using RectNames = std::array<const QString *, 4>;

const RectNames kPlayerRectNames{&text::kPlayerLeft, &text::kPlayerTop, &text::kPlayerRight,
                                 &text::kPlayerBottom};
const RectNames kPlaylistRectNames{&text::kPlaylistLeft, &text::kPlaylistTop, &text::kPlaylistRight,
                                   &text::kPlaylistBottom};

// All four sides must be readable. When any side is missing, 0 is returned and `rect` keeps its
// old value.
int ReadRect(const RectNames &names, ScreenRect &rect) {
    std::array<int, 4> sides{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (ReadDword(text::kWindowsGroup, *names[i], sides[i]) == 0) {
            return 0; // stop at the first missing side
        }
    }
    rect = ScreenRect{sides[0], sides[1], sides[2], sides[3]};
    return 1;
}

// Stops at the first failed side, so the sides before it may already be stored.
int WriteRect(const RectNames &names, const ScreenRect &rect) {
    const std::array<int, 4> sides{rect.left, rect.top, rect.right, rect.bottom};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (WriteDword(text::kWindowsGroup, *names[i], sides[i]) == 0) {
            return 0;
        }
    }
    return 1;
}

// Desktop Entry quoting: inside double quotes, '"', '`', '$' and '\' are escaped with '\'.
QString QuoteExec(const QString &path) {
    // Example: /opt/a b/run$ becomes "/opt/a b/run\$", and the quotes keep the space inside one
    // word.
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The program of an Exec line (quoted as QuoteExec writes it, or a plain first word) and the
// plain words after it.
QString SplitExec(const QString &exec, QStringList &arguments) {
    const QString trimmed = exec.trimmed();
    qsizetype rest = trimmed.size();
    QString path;
    // An unquoted program ends at the first space. When there is none, indexOf gives -1, left(-1)
    // returns the whole string and `rest` moves to the end.
    if (!trimmed.startsWith(QLatin1Char('"'))) {
        rest = trimmed.indexOf(QLatin1Char(' '));
        path = trimmed.left(rest);
        rest = rest < 0 ? trimmed.size() : rest;
    } else {
        for (qsizetype i = 1; i < trimmed.size(); ++i) {
            const QChar c = trimmed.at(i);
            // A backslash takes the next character literally, undoing QuoteExec; a backslash at
            // the very end is kept as text.
            if (c == QLatin1Char('\\') && i + 1 < trimmed.size()) {
                path += trimmed.at(++i);
            } else if (c == QLatin1Char('"')) {
                // Without a closing quote `rest` stays at the end, so no arguments are read.
                rest = i + 1;
                break;
            } else {
                path += c;
            }
        }
    }
    // Arguments are split on spaces with no quoting. For example, "/usr/bin/q p" --tray -x gives
    // the program /usr/bin/q p and the arguments --tray and -x.
    arguments = trimmed.mid(rest).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return path;
}

} // namespace

// The file name QSettings uses for these names, whether or not the file exists yet.
QString SettingsFilePath() {
    return QSettings(text::kOrganisation, text::kApplication).fileName();
}

QString AutostartFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + text::kAutostartFileName;
}

int CSettingsStore::ReadTrayIcon(int &value) const {
    return ReadDword(text::kOptionsGroup, text::kTrayIcon, value);
}
int CSettingsStore::WriteTrayIcon(int value) const {
    return WriteDword(text::kOptionsGroup, text::kTrayIcon, value);
}
int CSettingsStore::ReadShowQuarvel(int &value) const {
    return ReadDword(text::kOptionsGroup, text::kShowQuarvel, value);
}
int CSettingsStore::WriteShowQuarvel(int value) const {
    return WriteDword(text::kOptionsGroup, text::kShowQuarvel, value);
}
int CSettingsStore::ReadAlwaysOnTop(int &value) const {
    return ReadDword(text::kOptionsGroup, text::kAlwaysOnTop, value);
}
int CSettingsStore::WriteAlwaysOnTop(int value) const {
    return WriteDword(text::kOptionsGroup, text::kAlwaysOnTop, value);
}

int CSettingsStore::ReadUsageReports(int &value) const {
    return ReadDword(text::kOptionsGroup, text::kUsageReports, value);
}

int CSettingsStore::WriteUsageReports(int value) const {
    return WriteDword(text::kOptionsGroup, text::kUsageReports, value);
}

int CSettingsStore::ReadNoTrayHostSaid(int &value) const {
    return ReadDword(text::kOptionsGroup, text::kNoTrayHostSaid, value);
}

int CSettingsStore::WriteNoTrayHostSaid(int value) const {
    return WriteDword(text::kOptionsGroup, text::kNoTrayHostSaid, value);
}

int CSettingsStore::ReadTrayNoteSaid(int &value) const {
    return ReadDword(text::kOptionsGroup, text::kTrayNoteSaid, value);
}

int CSettingsStore::WriteTrayNoteSaid(int value) const {
    return WriteDword(text::kOptionsGroup, text::kTrayNoteSaid, value);
}

int CSettingsStore::ReadTrayHostWaitMs(int &value) const {
    return ReadDword(text::kOptionsGroup, text::kTrayHostWait, value);
}

int CSettingsStore::WriteTrayHostWaitMs(int value) const {
    return WriteDword(text::kOptionsGroup, text::kTrayHostWait, value);
}

int CSettingsStore::ReadCurrentPlaylistId(int &value) const {
    return ReadDword(text::kPlaylistGroup, text::kCurrentPlaylistId, value);
}
int CSettingsStore::WriteCurrentPlaylistId(int value) const {
    return WriteDword(text::kPlaylistGroup, text::kCurrentPlaylistId, value);
}

// Both window rectangles live in the windows group, each under its own four side keys.
int CSettingsStore::ReadPlayerRect(ScreenRect &rect) const {
    return ReadRect(kPlayerRectNames, rect);
}
int CSettingsStore::WritePlayerRect(const ScreenRect &rect) const {
    return WriteRect(kPlayerRectNames, rect);
}
int CSettingsStore::ReadIsMini(int &value) const {
    return ReadDword(text::kWindowsGroup, text::kIsMini, value);
}
int CSettingsStore::WriteIsMini(int value) const {
    return WriteDword(text::kWindowsGroup, text::kIsMini, value);
}

int CSettingsStore::ReadSoundView(int &value) const {
    return ReadDword(text::kWindowsGroup, text::kSoundView, value);
}
int CSettingsStore::WriteSoundView(int value) const {
    return WriteDword(text::kWindowsGroup, text::kSoundView, value);
}
int CSettingsStore::ReadPlaylistRect(ScreenRect &rect) const {
    return ReadRect(kPlaylistRectNames, rect);
}
int CSettingsStore::WritePlaylistRect(const ScreenRect &rect) const {
    return WriteRect(kPlaylistRectNames, rect);
}
int CSettingsStore::ReadPLBinded(int &value) const {
    return ReadDword(text::kWindowsGroup, text::kPLBinded, value);
}
int CSettingsStore::WritePLBinded(int value) const {
    return WriteDword(text::kWindowsGroup, text::kPLBinded, value);
}
int CSettingsStore::ReadPLBottomBinded(int &value) const {
    return ReadDword(text::kWindowsGroup, text::kPLBottomBinded, value);
}
int CSettingsStore::WritePLBottomBinded(int value) const {
    return WriteDword(text::kWindowsGroup, text::kPLBottomBinded, value);
}
int CSettingsStore::ReadPLVisible(int &value) const {
    return ReadDword(text::kWindowsGroup, text::kPLVisible, value);
}
int CSettingsStore::WritePLVisible(int value) const {
    return WriteDword(text::kWindowsGroup, text::kPLVisible, value);
}

int CSettingsStore::ReadVolume(int &value) const {
    return ReadDword(text::kMiscellaneousGroup, text::kVolume, value);
}
int CSettingsStore::WriteVolume(int value) const {
    return WriteDword(text::kMiscellaneousGroup, text::kVolume, value);
}

int CSettingsStore::ReadDatabaseKey(QString &value) const {
    // Clearing first means a caller sees an empty string, not its old text, when no key is stored;
    // any stored type is converted with toString().
    value.clear();
    const QSettings settings(text::kOrganisation, text::kApplication);
    const QVariant stored = settings.value(KeyOf(text::kMiscellaneousGroup, text::kDatabaseKey));
    if (!stored.isValid()) {
        return 0;
    }
    value = stored.toString();
    return 1;
}
int CSettingsStore::WriteDatabaseKey(const QString &value) const {
    return WriteValue(text::kMiscellaneousGroup, text::kDatabaseKey, value);
}

int CSettingsStore::ReadRecordingFolder(QString &value) const {
    value.clear();
    const QSettings settings(text::kOrganisation, text::kApplication);
    const QVariant stored = settings.value(KeyOf(text::kOptionsGroup, text::kRecordingFolder));
    if (!stored.isValid()) {
        return 0;
    }
    value = stored.toString();
    return 1;
}
int CSettingsStore::WriteRecordingFolder(const QString &value) const {
    return WriteValue(text::kOptionsGroup, text::kRecordingFolder, value);
}

int CSettingsStore::ReadQuarvelUid(QString &value) const {
    value.clear();
    const QSettings settings(text::kOrganisation, text::kApplication);
    // This key has no group, so it sits at the top level of the settings file; WriteQuarvelUid
    // matches it by passing an empty group.
    const QVariant stored = settings.value(text::kQuarvelUid);
    if (!stored.isValid()) {
        return 0;
    }
    value = stored.toString();
    return 1;
}

int CSettingsStore::WriteQuarvelUid(const QString &value) const {
    return WriteValue({}, text::kQuarvelUid, value);
}

// Overload for callers that need only the program; the arguments are read and then dropped.
int CSettingsStore::ReadRunAtLogon(QString &programPath) const {
    QStringList arguments;
    return ReadRunAtLogon(programPath, arguments);
}

int CSettingsStore::ReadRunAtLogon(QString &programPath, QStringList &arguments) const {
    programPath.clear();
    arguments.clear();
    // A missing or unreadable autostart file reads as 0, with both outputs left empty.
    QFile file(AutostartFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return 0;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Only the first Exec= line is used; the text after its five characters "Exec=" is split
        // into the program and its arguments.
        if (line.startsWith(QLatin1String("Exec="))) {
            programPath = SplitExec(line.mid(5), arguments);
            return 1;
        }
    }
    return 0;
}

int CSettingsStore::WriteRunAtLogon(const QString &programPath, const QStringList &arguments) const {
    const QString path = AutostartFilePath();
    // The autostart folder may not exist yet on a new account, so it is created first.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return 0;
    }
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves any earlier entry intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return 0;
    }
    // Only the program path is quoted; the arguments are joined with single spaces as they are,
    // which is how SplitExec splits them back.
    const QString entry =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=") +
        text::kProductName +
        QStringLiteral("\n"
                       "Comment=Internet radio player\n"
                       "Exec=") +
        QuoteExec(programPath) +
        (arguments.isEmpty() ? QString() : QLatin1Char(' ') + arguments.join(QLatin1Char(' '))) +
        QStringLiteral("\n"
                       "Icon=quarvel\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n");
    // The write result is not checked here; QSaveFile records a write error, and commit() then
    // returns false.
    file.write(entry.toUtf8());
    return file.commit() ? 1 : 0;
}

int CSettingsStore::DeleteRunAtLogon() const {
    // Returns 0 also when there was no autostart file to remove.
    return QFile::remove(AutostartFilePath()) ? 1 : 0;
}

// These free functions keep their integers at the top level of the settings file, outside any
// group, through the same helpers the class uses.
int ReadUseTime(int &value) {
    return ReadDword({}, text::kUseTime, value);
}
int WriteUseTime(int value) {
    return WriteDword({}, text::kUseTime, value);
}
int ReadCovert(int &value) {
    return ReadDword({}, text::kCovert, value);
}
int WriteCovert(int value) {
    return WriteDword({}, text::kCovert, value);
}
int ReadReport(int &value) {
    return ReadDword({}, text::kReport, value);
}
int WriteReport(int value) {
    return WriteDword({}, text::kReport, value);
}

} // namespace quarvel

#include "TrayToolTip.h"

#include "AppTexts.h"

namespace quarvel {

namespace {

// Stream titles may run to kilobytes; a tool tip shows one line's worth of it.
constexpr qsizetype kMaxPlayingLine = 120;

QString Shortened(const QString &line) {
    if (line.size() <= kMaxPlayingLine) {
        return line;
    }
    qsizetype cut = kMaxPlayingLine - 1;
    if (line.at(cut - 1).isHighSurrogate()) {
        --cut; // never half a character
    }
    return line.left(cut).trimmed() + QChar(0x2026);
}

} // namespace

QString TrayToolTip(const TrayToolTipInputs &inputs) {
    QString tip = text::kTrayToolTip;
    // A station that is still connecting or has stopped is not "playing": the line would lie.
    const QString station = inputs.station.trimmed();
    const QString title = inputs.title.trimmed();
    if (inputs.playing && !station.isEmpty()) {
        tip += QLatin1Char('\n') +
               Shortened(title.isEmpty() ? station : text::kTrayToolTipPlaying.arg(station, title));
    }
    if (inputs.sleepDeadline.isValid()) {
        tip += QLatin1Char('\n') + text::kSleepToolTip.arg(inputs.sleepDeadline.toLocalTime().time().toString(
                                       QStringLiteral("HH:mm")));
    }
    return tip;
}

} // namespace quarvel

#include "TrayToolTip.h"

#include "AppTexts.h"

namespace quarvel {

QString TrayToolTip(const TrayToolTipInputs &inputs) {
    QString tip = text::kTrayToolTip;
    // A station that is still connecting or has stopped is not "playing": the line would lie.
    const QString station = inputs.station.trimmed();
    const QString title = inputs.title.trimmed();
    if (inputs.playing && !station.isEmpty()) {
        tip +=
            QLatin1Char('\n') + (title.isEmpty() ? station : text::kTrayToolTipPlaying.arg(station, title));
    }
    if (inputs.sleepDeadline.isValid()) {
        tip += QLatin1Char('\n') + text::kSleepToolTip.arg(inputs.sleepDeadline.toLocalTime().time().toString(
                                       QStringLiteral("HH:mm")));
    }
    return tip;
}

} // namespace quarvel

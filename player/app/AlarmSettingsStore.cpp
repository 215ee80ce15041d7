/*
 * Reads and writes the alarm's settings, the time it last rang and the keep-awake option through
 * QSettings, under the organisation and application names. Each function opens its own QSettings,
 * so no state is held between calls. Reads fall back to AlarmSettings' defaults on missing or
 * malformed values and then bound the result. Writes sync at once and return 1, or 0 after
 * reporting the failure.
 */
#include "AlarmSettingsStore.h"

#include "platform/ProductTexts.h"
#include "platform/SettingsGuard.h"
#include "platform/SettingsTexts.h"

#include <QSettings>

namespace quarvel::alarmstore {

namespace {
const QString kEnabled = QStringLiteral("Alarm/Enabled");
const QString kTime = QStringLiteral("Alarm/Time");
const QString kDays = QStringLiteral("Alarm/Days");
const QString kRadioId = QStringLiteral("Alarm/RadioID");
const QString kVolume = QStringLiteral("Alarm/Volume");
const QString kFadeIn = QStringLiteral("Alarm/FadeInSeconds");
const QString kStopAfter = QStringLiteral("Alarm/StopAfterMinutes");
const QString kLastRang = QStringLiteral("Alarm/LastRang");
const QString kKeepAwake = QStringLiteral("KeepAwake");
const QString kTimeFormat = QStringLiteral("HH:mm");

// toInt fails both on a missing key and on text that is not a number, so a Volume of "loud" keeps
// the fallback, 50 for a default AlarmSettings.
int ReadInt(const QSettings &settings, const QString &key, int fallback) {
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok ? value : fallback;
}

// Syncing here makes status() describe this write rather than a later one.
int Synced(QSettings &settings) {
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        ReportSettingsWriteFailure();
        return 0;
    }
    return 1;
}
} // namespace

AlarmSettings Read() {
    const QSettings settings(text::kOrganisation, text::kApplication);
    AlarmSettings alarm;
    // Any nonzero number enables the alarm; text that is not a number reads as disabled.
    alarm.enabled = ReadInt(settings, kEnabled, 0) != 0;
    // The strict "HH:mm" form matches what Write stores; the looser form is only tried when it
    // fails. When both fail, the default 7:00 stays.
    const QTime time = QTime::fromString(settings.value(kTime).toString().trimmed(), kTimeFormat);
    if (time.isValid()) {
        alarm.time = time;
    } else {
        // "7:05" as well as "07:05".
        const QTime loose =
            QTime::fromString(settings.value(kTime).toString().trimmed(), QStringLiteral("H:mm"));
        if (loose.isValid()) {
            alarm.time = loose;
        }
    }
    // QSettings reads an unquoted "Mon,Tue" as a list.
    const QVariant days = settings.value(kDays);
    // Joining the list restores the "Mon,Tue" text, so ParseDays sees one format however QSettings
    // stored it.
    const QString daysText = days.typeId() == QMetaType::QStringList
                                 ? days.toStringList().join(QLatin1Char(','))
                                 : days.toString();
    // The result is ignored: an unknown day name leaves days at 0, which makes the alarm a
    // once-only one.
    alarm::ParseDays(daysText, alarm.days);
    // Each fallback is the default already in alarm, so a missing key leaves that field unchanged.
    alarm.radioId = ReadInt(settings, kRadioId, alarm.radioId);
    alarm.volume = ReadInt(settings, kVolume, alarm.volume);
    alarm.fadeInSeconds = ReadInt(settings, kFadeIn, alarm.fadeInSeconds);
    alarm.stopAfterMinutes = ReadInt(settings, kStopAfter, alarm.stopAfterMinutes);
    // Values that parsed as numbers but lie outside their ranges are only corrected here.
    return alarm::Bounded(alarm);
}

int Write(const AlarmSettings &settings) {
    QSettings file(text::kOrganisation, text::kApplication);
    file.setValue(kEnabled, settings.enabled ? 1 : 0);
    file.setValue(kTime, settings.time.toString(kTimeFormat));
    // A once-only alarm (days 0) is written as empty text, which ParseDays reads back as 0.
    file.setValue(kDays, alarm::FormatDays(settings.days));
    file.setValue(kRadioId, settings.radioId);
    file.setValue(kVolume, settings.volume);
    file.setValue(kFadeIn, settings.fadeInSeconds);
    file.setValue(kStopAfter, settings.stopAfterMinutes);
    return Synced(file);
}

QDateTime ReadLastRang() {
    const QSettings settings(text::kOrganisation, text::kApplication);
    // Missing or unparsable text yields an invalid QDateTime, which is returned as is.
    QDateTime at = QDateTime::fromString(settings.value(kLastRang).toString(), Qt::ISODate);
    // Converting to UTC makes the returned value independent of the offset the text carried.
    return at.isValid() ? at.toUTC() : QDateTime();
}

int WriteLastRang(const QDateTime &at) {
    QSettings settings(text::kOrganisation, text::kApplication);
    // Stored as UTC, so a later time-zone or daylight-saving change does not shift the kept
    // moment.
    settings.setValue(kLastRang, at.toUTC().toString(Qt::ISODate));
    return Synced(settings);
}

// Only Enabled is touched, so the rest of the alarm stays as last written.
int WriteEnabled(bool enabled) {
    QSettings settings(text::kOrganisation, text::kApplication);
    settings.setValue(kEnabled, enabled ? 1 : 0);
    return Synced(settings);
}

bool ReadKeepAwake() {
    const QSettings settings(text::kOrganisation, text::kApplication);
    // The fallback 1 keeps the machine awake while a station plays when the option was never
    // written.
    return ReadInt(settings, text::kOptionsGroup + QLatin1Char('/') + kKeepAwake, 1) != 0;
}

int WriteKeepAwake(bool keep) {
    QSettings settings(text::kOrganisation, text::kApplication);
    settings.setValue(text::kOptionsGroup + QLatin1Char('/') + kKeepAwake, keep ? 1 : 0);
    return Synced(settings);
}

} // namespace quarvel::alarmstore

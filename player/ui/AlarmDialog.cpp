/*
 * Fills a form from AlarmSettings and reads it back in Settings, which passes the result through
 * alarm::Bounded. The repeat choice and the seven day boxes together encode the days bitmask: 0 is
 * once, alarm::kEveryDay is every day, and any other mask is the ticked days; ShowDays enables the
 * boxes only for chosen days. Test hands the current Settings to the test callback without closing
 * the dialog.
 */
#include "AlarmDialog.h"

#include "WindowTexts.h"

#include "player/app/PlaylistModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace quarvel {

namespace {
// The repeat combo's row indices, in the order its items are added below.
enum Repeat { kOnce = 0, kEveryDay = 1, kChosenDays = 2 };
// Stop-after choices in minutes; 0 is shown as never.
constexpr std::array<int, 7> kStopChoices{15, 30, 60, 120, 180, 240, 0};
} // namespace

AlarmDialog::AlarmDialog(const AlarmSettings &settings, const PlaylistModel &stations,
                         std::function<void(const AlarmSettings &)> test, QWidget *parent)
    : QDialog(parent)
    , m_test(std::move(test)) {
    setWindowTitle(text::kAlarmTitle);
    setObjectName(QStringLiteral("AlarmDialog"));
    auto *form = new QFormLayout;

    m_enabled = new QCheckBox(text::kAlarmOn, this);
    m_enabled->setChecked(settings.enabled);
    form->addRow(m_enabled);

    m_time = new QTimeEdit(settings.time, this);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_time->setAccessibleName(text::kAlarmTime);
    form->addRow(text::kAlarmTime, m_time);

    m_repeat = new QComboBox(this);
    m_repeat->addItems({text::kAlarmOnce, text::kAlarmEveryDay, text::kAlarmChosenDays});
    m_repeat->setAccessibleName(text::kAlarmDays);
    // Any mask that is neither 0 nor alarm::kEveryDay shows as chosen days, with the boxes ticked
    // from its bits below.
    m_repeat->setCurrentIndex(settings.days == 0                  ? kOnce
                              : settings.days == alarm::kEveryDay ? kEveryDay
                                                                  : kChosenDays);
    form->addRow(text::kAlarmDays, m_repeat);
    auto *dayRow = new QHBoxLayout;
    // The day names in the user's locale (the settings keep "Mon", "Tue", ...); day 0 is Monday.
    const QLocale locale;
    // Bit day of the mask is day, with day 0 as Monday; QLocale numbers Monday 1, hence day + 1.
    // Day 2, for example, is bit value 4 and named Wednesday.
    for (int day = 0; day < 7; ++day) {
        m_days[static_cast<std::size_t>(day)] =
            new QCheckBox(locale.dayName(day + 1, QLocale::ShortFormat), this);
        m_days[static_cast<std::size_t>(day)]->setChecked((settings.days & (1 << day)) != 0);
        dayRow->addWidget(m_days[static_cast<std::size_t>(day)]);
    }
    form->addRow(QString(), dayRow);
    connect(m_repeat, &QComboBox::currentIndexChanged, this, &AlarmDialog::ShowDays);
    // Called once so the boxes start enabled or disabled to match the initial repeat choice.
    ShowDays();

    m_station = new QComboBox(this);
    m_station->setAccessibleName(text::kAlarmStation);
    for (int row = 0; row < stations.RowCount(); ++row) {
        // Each item's data is the station's radio id, read back in Settings.
        m_station->addItem(stations.NameAtRow(row), stations.RadioIdAtRow(row));
    }
    const int chosen = m_station->findData(settings.radioId);
    // A radio id not in the playlist falls back to the first station.
    m_station->setCurrentIndex(chosen >= 0 ? chosen : 0);
    form->addRow(text::kAlarmStation, m_station);

    m_volume = new QSpinBox(this);
    m_volume->setRange(0, 100);
    m_volume->setSuffix(QStringLiteral(" %"));
    m_volume->setValue(settings.volume);
    m_volume->setAccessibleName(text::kAlarmVolume);
    form->addRow(text::kAlarmVolume, m_volume);

    m_fadeIn = new QSpinBox(this);
    m_fadeIn->setRange(0, alarm::kMaxFadeInSeconds / 60);
    m_fadeIn->setSuffix(text::kAlarmMinutesSuffix);
    // Shown in whole minutes: 90 seconds shows as 1 minute and comes back from Settings as 60.
    m_fadeIn->setValue(settings.fadeInSeconds / 60);
    m_fadeIn->setAccessibleName(text::kAlarmFadeIn);
    form->addRow(text::kAlarmFadeIn, m_fadeIn);

    m_stopAfter = new QComboBox(this);
    m_stopAfter->setAccessibleName(text::kAlarmStopAfter);
    for (const int minutes : kStopChoices) {
        const QString label = minutes == 0   ? text::kAlarmNever
                              : minutes < 60 ? QString::number(minutes) + text::kAlarmMinutesSuffix
                                             : QString::number(minutes / 60) + text::kAlarmHoursSuffix;
        m_stopAfter->addItem(label, minutes);
    }
    const int stop = m_stopAfter->findData(settings.stopAfterMinutes);
    // A stored value not among the choices selects row 2, the 60-minute choice.
    m_stopAfter->setCurrentIndex(stop >= 0 ? stop : 2);
    form->addRow(text::kAlarmStopAfter, m_stopAfter);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *testButton = buttons->addButton(text::kAlarmTest, QDialogButtonBox::ActionRole);
    // An action-role button, so a click rings with the dialog's current settings and leaves the
    // dialog open.
    connect(testButton, &QPushButton::clicked, this, [this] {
        if (m_test) {
            m_test(Settings());
        }
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void AlarmDialog::ShowDays() {
    const bool chosen = m_repeat->currentIndex() == kChosenDays;
    for (QCheckBox *day : m_days) {
        day->setEnabled(chosen);
    }
}

AlarmSettings AlarmDialog::Settings() const {
    AlarmSettings settings;
    settings.enabled = m_enabled->isChecked();
    settings.time = m_time->time();
    switch (m_repeat->currentIndex()) {
    case kEveryDay:
        settings.days = alarm::kEveryDay;
        break;
    case kChosenDays:
        // Only in the chosen-days case are the ticked boxes' bits OR-ed into the mask; with no box
        // ticked nothing is added.
        for (int day = 0; day < 7; ++day) {
            if (m_days[static_cast<std::size_t>(day)]->isChecked()) {
                settings.days |= 1 << day;
            }
        }
        break;
    default:
        settings.days = 0;
        break;
    }
    // With an empty playlist there is no current item, and the invalid data converts to 0.
    settings.radioId = m_station->currentData().toInt();
    settings.volume = m_volume->value();
    settings.fadeInSeconds = m_fadeIn->value() * 60;
    settings.stopAfterMinutes = m_stopAfter->currentData().toInt();
    return alarm::Bounded(settings);
}

} // namespace quarvel

#pragma once

// The wake-up alarm's dialog: on/off, time, days, station, volume, fade-in, stop after, and Test.
// It only shows and returns AlarmSettings; the command centre saves and applies them, and rings
// the alarm for Test.

#include "player/app/AlarmSchedule.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTimeEdit;

namespace quarvel {

class PlaylistModel;

class AlarmDialog final : public QDialog {
    Q_OBJECT

public:
    // stations: the playlist the station is chosen from. test: rings with the dialog's settings.
    AlarmDialog(const AlarmSettings &settings, const PlaylistModel &stations,
                std::function<void(const AlarmSettings &)> test, QWidget *parent = nullptr);

    // The settings as the dialog shows them now.
    AlarmSettings Settings() const;

private:
    void ShowDays();

    std::function<void(const AlarmSettings &)> m_test;
    QCheckBox *m_enabled = nullptr;
    QTimeEdit *m_time = nullptr;
    QComboBox *m_repeat = nullptr;
    std::array<QCheckBox *, 7> m_days{};
    QComboBox *m_station = nullptr;
    QSpinBox *m_volume = nullptr;
    QSpinBox *m_fadeIn = nullptr;
    QComboBox *m_stopAfter = nullptr;
};

} // namespace quarvel

#pragma once

// The options dialog: always on top, the tray icon (with a line saying when the desktop has no
// tray), starting with the desktop session and the usage reports. It only shows and returns an
// OptionsChoice; the command centre applies it.

#include "player/app/PlayerParts.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace quarvel {

class COptionsDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 104;
    static constexpr int kAlwaysOnTopBox = 1020;
    static constexpr int kDisableTrayBox = 1017;
    static constexpr int kStartAtLoginBox = 1038;
    static constexpr int kUsageReportsBox = 1039;
    static constexpr int kKeepAwakeBox = 1040;

    explicit COptionsDlg(const OptionsChoice &choice, QWidget *parent = nullptr);

    // The boxes as they stand now.
    OptionsChoice Choice() const;
    QCheckBox *Box(int controlId) const;
    // The greyed line under the tray box; null when the desktop has a tray host.
    QLabel *NoTrayHostHint() const { return m_noTrayHost; }
    // The recordings folder's line (empty: the default, shown greyed inside it).
    QLineEdit *RecordingFolder() const { return m_recordingFolder; }

    // Runs the dialog on choice; true (and choice updated) when it ended with OK.
    static bool Run(OptionsChoice &choice, QWidget *parent);

private:
    QCheckBox *m_alwaysOnTop = nullptr;
    QCheckBox *m_disableTray = nullptr;
    QCheckBox *m_startAtLogin = nullptr;
    QCheckBox *m_keepAwake = nullptr;
    QCheckBox *m_usageReports = nullptr;
    QLabel *m_noTrayHost = nullptr;
    QLineEdit *m_recordingFolder = nullptr;
    QString m_defaultRecordingFolder; // where recordings go while the line is empty
    bool m_noTrayHostShown = false;   // handed back by Choice() as it came
};

} // namespace quarvel

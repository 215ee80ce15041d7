#pragma once

// The station editor: the plain dialog in which the user adds a station of his own or changes
// one. It draws and forwards; StationEditor holds the rules. Ends with Accepted when the station
// was saved.

#include "player/app/StationEditor.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quarvel {

class StationAccess;

namespace editor {
inline constexpr int kStationName = 1033;
inline constexpr int kFrequency = 1023;
inline constexpr int kGenreOne = 1007;
inline constexpr int kGenreTwo = 1008;
inline constexpr int kGenreThree = 1009;
inline constexpr int kStationUrl = 1025;
inline constexpr int kStreamUrl = 1024;
inline constexpr int kStreamFormat = 1034;
inline constexpr int kLanguageOne = 1030;
inline constexpr int kLanguageTwo = 1032;
inline constexpr int kCountry = 1026;
inline constexpr int kState = 1027;
inline constexpr int kCity = 1029;
inline constexpr int kComments = 1022;
inline constexpr int kSave = 1;
inline constexpr int kCancel = 2;
} // namespace editor

class CStationEditDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 168;

    // radioId: the station to edit, StationEditor::kNewStation to add one.
    CStationEditDlg(StationAccess &stations, qint32 radioId, QWidget *parent = nullptr);

    QWidget *Control(int controlId) const { return m_controls.value(controlId); }
    const StationEditor &Editor() const { return m_editor; }

    // A new station's name and stream address filled in, as if typed (an opened address kept).
    void Prefill(const QString &name, const QString &streamUrl);

    // Save: asks its question and stores the station on Yes.
    void accept() override;

private:
    void Build();
    void Push(const StationFields &fields);
    StationFields Pull() const;
    void OnChange();
    QLineEdit *Edit(int controlId) const;
    QComboBox *Combo(int controlId) const;

    StationEditor m_editor;
    QHash<int, QWidget *> m_controls;
    QPushButton *m_save = nullptr;
    bool m_pushing = false; // while values go into the controls, their changes are not the user's
};

} // namespace quarvel

#pragma once

// "Get your favorite radio stations": the plain dialog in which the user finds stations by
// country, state and city or by genre, by name (also in the community directory online),
// test-plays them, puts them on the playlist and adds, edits
// or deletes stations. It draws and forwards; StationFinder holds the rules. Closed only by its
// Close button: Escape is ignored and the caption has no close box.

#include "player/app/FinderView.h"
#include "player/app/StationFinder.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QTreeView;

namespace quarvel {

class CKestoCommandCentre;
class StationListModel;

class StationFinderDialog final : public QDialog, public FinderView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 167;

    StationFinderDialog(CKestoCommandCentre &commandCentre, qint32 playingRadioId,
                        StationFinder::EditorRunner editor, QWidget *parent = nullptr);
    ~StationFinderDialog() override;
    StationFinderDialog(const StationFinderDialog &) = delete;
    StationFinderDialog &operator=(const StationFinderDialog &) = delete;

    StationFinder &Finder() { return m_finder; }
    // The control with a numeric id, null when there is none.
    QWidget *Control(int controlId) const { return m_controls.value(controlId); }
    QTreeView *List() const { return m_list; }
    StationListModel &Model() const { return *m_model; }

    // Escape and every other cancel: ignored.
    void reject() override;

    // FinderView
    void EnableControl(int controlId, bool enable) override;
    void ShowControl(int controlId, bool show) override;
    void SetControlText(int controlId, const QString &text) override;
    void FillCombo(int controlId, const QStringList &items) override;
    void SelectComboItem(int controlId, int index) override;
    void ShowRows(const QList<FinderRow> &rows) override;
    void ShowDirectoryRows(const QList<DirectoryRow> &rows, bool append) override;
    void SetRowOnPlaylist(int row, bool onPlaylist) override;
    void SelectRow(int row) override;
    void SetBusy(bool busy) override;
    QObject *Object() override { return this; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Build();
    void Register(QWidget *widget, int controlId, const QString &accessibleName);
    QComboBox *Combo(int controlId) const;
    void ApplyColumnWidths();

    StationFinder m_finder;
    StationListModel *m_model = nullptr; // owned by this dialog (Qt parent)
    QTreeView *m_list = nullptr;
    QLineEdit *m_search = nullptr;
    QHash<int, QWidget *> m_controls;
};

} // namespace quarvel

#pragma once

// What the station finder's rules ask of its dialog. The dialog implements it; StationFinder
// holds the rules. Control ids are the vocabulary.

#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace quarvel {

namespace finder {
inline constexpr int kCountryRadio = 1005;
inline constexpr int kGenreRadio = 1006;
inline constexpr int kMainCombo = 1012;
inline constexpr int kRefineText = 1003;
inline constexpr int kStateCombo = 1010;
inline constexpr int kCityCombo = 1011;
inline constexpr int kStationList = 1004;
inline constexpr int kPlaylistButton = 1013;
inline constexpr int kTestPlayButton = 1041;
inline constexpr int kAddButton = 1043;
inline constexpr int kEditButton = 1044;
inline constexpr int kDeleteButton = 1016;
inline constexpr int kCloseButton = 1;
inline constexpr int kFetchingText = 1026;
// Search by name, and the community directory online.
inline constexpr int kSearchField = 1050;
inline constexpr int kOnlineCheck = 1051;
inline constexpr int kSearchButton = 1052;
inline constexpr int kSearchNote = 1053;
} // namespace finder

// One line of the finder's station list.
struct FinderRow {
    qint32 radioId = 0;
    QString name;
    QString frequency;
    QString genre;
    QString country;
    QString state;
    QString city;
    bool onPlaylist = false;

    bool operator==(const FinderRow &) const = default;
};

// One line of the list while it shows the community directory's answer.
struct DirectoryRow {
    QString name;
    QString country;
    QString codec;
    int bitrate = 0;
    bool checkFailed = false;
    bool onPlaylist = false;

    bool operator==(const DirectoryRow &) const = default;
};

class FinderView {
public:
    virtual ~FinderView() = default;
    virtual void EnableControl(int controlId, bool enable) = 0;
    virtual void ShowControl(int controlId, bool show) = 0;
    virtual void SetControlText(int controlId, const QString &text) = 0;
    // Replaces a combo box's items with `items` in their order, selects item 0 and gives the box
    // the focus. An empty list only empties the box. Never reported back as a user's choice.
    virtual void FillCombo(int controlId, const QStringList &items) = 0;
    virtual void SelectComboItem(int controlId, int index) = 0;
    // Replaces every row of the station list.
    virtual void ShowRows(const QList<FinderRow> &rows) = 0;
    // The directory's stations instead of the database's; with `append`, after those shown.
    virtual void ShowDirectoryRows(const QList<DirectoryRow> &rows, bool append) = 0;
    virtual void SetRowOnPlaylist(int row, bool onPlaylist) = 0;
    // Marks a 0-based row selected and current.
    virtual void SelectRow(int row) = 0;
    // The wait cursor, shown while a search runs.
    virtual void SetBusy(bool busy) = 0;
    // The object whose lifetime bounds the finder: play notifications for a gone finder are dropped.
    virtual QObject *Object() = 0;
};

} // namespace quarvel

#pragma once

// The station editor's rules: what the form starts with, when Save may be pressed, which question
// Save asks and the station record it stores. CStationEditDlg draws and forwards.
// User-interface thread only.

#include "stationdb/CRadioSet.h"
#include "stationdb/DatabaseResult.h"

#include <QString>
#include <QStringList>

namespace quarvel {

class StationAccess;

// The form's values; the lists' values are the texts of their selected items.
struct StationFields {
    QString stationName;
    QString frequency;
    QString genreOne;
    QString genreTwo;
    QString genreThree;
    QString stationUrl;
    QString streamUrl;
    QString streamFormat;
    QString languageOne;
    QString languageTwo;
    QString country;
    QString state;
    QString city;
    QString comments;

    bool operator==(const StationFields &) const = default;
};

class StationEditor {
public:
    static constexpr qint32 kNewStation = -1;
    // The longest text a field takes: the size of the station record's text columns.
    static constexpr int kMaxFieldLength = 255;

    StationEditor(StationAccess &stations, qint32 radioId);

    // Reads the genre and country lists and, when editing, the station.
    void Load();

    bool IsAddMode() const { return m_radioId == kNewStation; }
    QString Caption() const;
    const QStringList &Genres() const { return m_genres; }       // placeholder first
    const QStringList &Countries() const { return m_countries; } // placeholder first
    const QStringList &StreamFormats() const { return m_formats; }
    // The values the form starts with; list values are always one of the list's items.
    const StationFields &Fields() const { return m_fields; }

    // A field changed: the form's values now.
    void Change(const StationFields &fields);
    bool Modified() const { return m_modified; }
    bool SaveEnabled() const { return m_saveEnabled; }

    // The question Save asks; empty when nothing changed and Save does nothing.
    QString SaveQuestion() const;
    // The record Save stores.
    CRadioSet Record() const;
    DatabaseResult Save();

    // Whether a form may be saved: the required fields filled and no placeholder chosen.
    static bool Valid(const StationFields &fields, bool addMode);
    // The item equal to `value` without regard to letter case, else the first item (the
    // placeholder). A value is never replaced by a different name that merely begins like it.
    static QString MatchItem(const QStringList &items, const QString &value);

private:
    StationAccess &m_stations;
    const qint32 m_radioId;
    QStringList m_genres;
    QStringList m_countries;
    QStringList m_formats;
    StationFields m_fields;
    QString m_storedStreamUrl;
    qint32 m_playlist = 0;
    qint32 m_active = 1;
    qint32 m_ranking = 0;
    QString m_popularity;
    QString m_directoryUuid;    // a user station from the community directory keeps its uuid
    bool m_userStation = false; // the station was added by the user, not delivered with the catalogue
    bool m_modified = false;
    bool m_saveEnabled = false;
};

} // namespace quarvel

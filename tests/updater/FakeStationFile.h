#pragma once

// A stand-in for the station database file in merge and sequence tests: the file holds, as JSON,
// the Radio columns that matter to the merge and the Playlist rows. A file named "<path>.held"
// beside it plays another program holding the database open. Writes inside a transaction reach
// the file only at Commit.

#include "updater/DatabaseMerge.h"

#include <QMap>
#include <QSet>

#include <utility>

namespace quarvel::testing {

struct FakeCatalogue {
    FakeCatalogue() = default;
    FakeCatalogue(QMap<qint32, QString> stations, QList<MergeEntry> entries)
        : genreOne(std::move(stations))
        , playlist(std::move(entries)) {}

    QMap<qint32, QString> genreOne; // RadioID -> GenreOne, one entry per station
    QList<MergeEntry> playlist;
    // Name and stream address where they differ from FakeName and FakeAddress.
    QMap<qint32, QString> names;
    QMap<qint32, QString> addresses;
    QSet<qint32> userStations; // marked as added by the user
    QSet<qint32> onPlaylist;   // the Radio column Playlist is set

    QString Name(qint32 radioId) const;
    QString Address(qint32 radioId) const;
};

// The name and address a station has unless the catalogue says otherwise.
QString FakeName(qint32 radioId);
QString FakeAddress(qint32 radioId);

// padding: extra bytes that make the file as large as a real catalogue; reading ignores them.
bool WriteFakeCatalogue(const QString &path, const FakeCatalogue &catalogue, const QByteArray &padding = {});
bool ReadFakeCatalogue(const QString &path, FakeCatalogue &catalogue);

class FakeStationFile final : public MergeDatabase {
public:
    static std::unique_ptr<MergeDatabase> Create() { return std::make_unique<FakeStationFile>(); }

    int CheckLayout(const QString &path) override;
    int Open(const QString &path) override;
    int Close() override;
    int LoadPlaylist(QList<MergeEntry> &entries) override;
    int LoadIdentities(QList<StationIdentity> &stations) override;
    int LoadUserStations(QList<CRadioSet> &stations) override;
    int Begin() override;
    int Commit() override;
    int Rollback() override;
    int AddStation(const CRadioSet &station, qint32 &radioId) override;
    int SavePlaylist(const QList<MergeEntry> &entries) override;
    int SetPlaylistFlags(const QList<qint32> &radioIds) override;

private:
    int Written();
    QString m_path;
    FakeCatalogue m_catalogue;
    FakeCatalogue m_beforeTransaction;
    bool m_open = false;
    bool m_inTransaction = false;
};

} // namespace quarvel::testing

#pragma once

// A stand-in for the station database file in merge and sequence tests: the file holds the
// Radio rows that matter to the merge (RadioID and GenreOne) and the Playlist rows as JSON. A
// file named "<path>.held" beside it plays another program holding the database open.

#include "updater/DatabaseMerge.h"

#include <QMap>

namespace quarvel::testing {

struct FakeCatalogue {
    QMap<qint32, QString> genreOne; // RadioID -> GenreOne
    QList<MergeEntry> playlist;
};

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
    int SavePlaylist(const QList<MergeEntry> &entries) override;
    int ReadGenreOne(qint32 radioId, QString &genreOne) override;
    int RemoveFirstPlaylistEntry(qint32 radioId) override;

private:
    int Write();
    QString m_path;
    FakeCatalogue m_catalogue;
    bool m_open = false;
};

} // namespace quarvel::testing

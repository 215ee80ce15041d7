#include "FakeStationFile.h"

#include "platform/Messages.h"
#include "stationdb/UserStation.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace quarvel::testing {

namespace {
constexpr int kNotOpened = 21;
constexpr int kRecordSetFailure = 46;

const QString kGenre = QStringLiteral("genre");
const QString kName = QStringLiteral("name");
const QString kAddress = QStringLiteral("address");
const QString kUser = QStringLiteral("user");
const QString kOnPlaylist = QStringLiteral("playlist");
} // namespace

// For example, radio 7 is named "Station 7" unless names overrides it.
QString FakeName(qint32 radioId) {
    return QStringLiteral("Station %1").arg(radioId);
}

QString FakeAddress(qint32 radioId) {
    return QStringLiteral("http://127.0.0.1:9/%1").arg(radioId);
}

// An entry in names wins, and otherwise FakeName supplies the default.
QString FakeCatalogue::Name(qint32 radioId) const {
    return names.value(radioId, FakeName(radioId));
}

QString FakeCatalogue::Address(qint32 radioId) const {
    return addresses.value(radioId, FakeAddress(radioId));
}

// Only stations keyed in genreOne are written; ids that appear only in userStations or onPlaylist
// are dropped. QSaveFile writes to a temporary file and replaces path only on commit, so a failed
// write leaves the earlier file as it was.
bool WriteFakeCatalogue(const QString &path, const FakeCatalogue &catalogue, const QByteArray &padding) {
    QJsonObject radio;
    for (auto it = catalogue.genreOne.begin(); it != catalogue.genreOne.end(); ++it) {
        radio.insert(QString::number(it.key()),
                     QJsonObject{{kGenre, it.value()},
                                 {kName, catalogue.Name(it.key())},
                                 {kAddress, catalogue.Address(it.key())},
                                 {kUser, catalogue.userStations.contains(it.key())},
                                 {kOnPlaylist, catalogue.onPlaylist.contains(it.key())}});
    }
    QJsonArray playlist;
    for (const MergeEntry &entry : catalogue.playlist) {
        playlist.append(QJsonArray{entry.radioId, entry.playlistId});
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QJsonObject document{{QStringLiteral("radio"), radio}, {QStringLiteral("playlist"), playlist}};
    // The padding is stored under its own key as Base64 text, and the reader never looks at it.
    if (!padding.isEmpty()) {
        document.insert(QStringLiteral("padding"), QString::fromLatin1(padding.toBase64()));
    }
    // The result of write is not checked here; commit returns false if writing failed.
    file.write(QJsonDocument(document).toJson());
    return file.commit();
}

// A missing file or a document that is not a JSON object returns false and leaves catalogue
// untouched.
bool ReadFakeCatalogue(const QString &path, FakeCatalogue &catalogue) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        return false;
    }
    // Clearing first keeps entries from a previous catalogue from surviving the read.
    catalogue = {};
    const QJsonObject radio = document[QStringLiteral("radio")].toObject();
    for (auto it = radio.begin(); it != radio.end(); ++it) {
        // A key that is not a number reads as RadioID 0.
        const qint32 radioId = it.key().toInt();
        const QJsonObject station = it.value().toObject();
        catalogue.genreOne.insert(radioId, station[kGenre].toString());
        // Names and addresses equal to the defaults are not stored, so a catalogue built without
        // overrides reads back the same.
        if (station[kName].toString() != FakeName(radioId)) {
            catalogue.names.insert(radioId, station[kName].toString());
        }
        if (station[kAddress].toString() != FakeAddress(radioId)) {
            catalogue.addresses.insert(radioId, station[kAddress].toString());
        }
        if (station[kUser].toBool()) {
            catalogue.userStations.insert(radioId);
        }
        if (station[kOnPlaylist].toBool()) {
            catalogue.onPlaylist.insert(radioId);
        }
    }
    for (const QJsonValue &row : document[QStringLiteral("playlist")].toArray()) {
        // A row missing a value reads that value as 0.
        catalogue.playlist.append({row[0].toInt(), row[1].toInt()});
    }
    return true;
}

int FakeStationFile::CheckLayout(const QString &path) {
    FakeCatalogue catalogue;
    // Only whether the file parses is checked, giving 0 or kNotOpened.
    return ReadFakeCatalogue(path, catalogue) ? 0 : kNotOpened;
}

int FakeStationFile::Open(const QString &path) {
    // The held marker is checked before reading, so a held file fails even when its JSON is valid.
    if (QFileInfo::exists(path + QStringLiteral(".held"))) {
        Messages::Inform(QStringLiteral("database is locked"));
        return kNotOpened;
    }
    if (!ReadFakeCatalogue(path, m_catalogue)) {
        Messages::Inform(QStringLiteral("file is not a database"));
        return kNotOpened;
    }
    // m_path is set only after a successful read; Written uses it for every later write.
    m_path = path;
    m_open = true;
    return 0;
}

int FakeStationFile::Close() {
    // An open transaction is rolled back, so its changes never reach the file. Close itself writes
    // nothing and returns 0 even when nothing is open.
    if (m_inTransaction) {
        Rollback();
    }
    m_open = false;
    return 0;
}

// Inside a transaction, changes stay in memory and 0 is returned. Otherwise the whole catalogue is
// rewritten without padding.
int FakeStationFile::Written() {
    if (m_inTransaction) {
        return 0;
    }
    return WriteFakeCatalogue(m_path, m_catalogue) ? 0 : kRecordSetFailure;
}

int FakeStationFile::LoadPlaylist(QList<MergeEntry> &entries) {
    if (!m_open) {
        return kNotOpened;
    }
    // Entries are appended to the caller's list, not written over it.
    entries += m_catalogue.playlist;
    return 0;
}

int FakeStationFile::LoadIdentities(QList<StationIdentity> &stations) {
    if (!m_open) {
        return kNotOpened;
    }
    // The fourth field is whether GenreOne is non-empty and the fifth is whether the station is a
    // user station.
    for (auto it = m_catalogue.genreOne.begin(); it != m_catalogue.genreOne.end(); ++it) {
        stations.append({it.key(), m_catalogue.Name(it.key()), m_catalogue.Address(it.key()),
                         !it.value().isEmpty(), m_catalogue.userStations.contains(it.key())});
    }
    return 0;
}

int FakeStationFile::LoadUserStations(QList<CRadioSet> &stations) {
    if (!m_open) {
        return kNotOpened;
    }
    for (auto it = m_catalogue.genreOne.begin(); it != m_catalogue.genreOne.end(); ++it) {
        if (m_catalogue.userStations.contains(it.key())) {
            CRadioSet station;
            station.RadioID = it.key();
            station.StationName = m_catalogue.Name(it.key());
            station.StreamURL = m_catalogue.Address(it.key());
            station.GenreOne = it.value();
            station.Playlist = m_catalogue.onPlaylist.contains(it.key()) ? 1 : 0;
            MarkUserStation(station);
            stations.append(station);
        }
    }
    return 0;
}

int FakeStationFile::Begin() {
    // A nested Begin fails, as does a Begin on a file that is not open.
    if (!m_open || m_inTransaction) {
        return kRecordSetFailure;
    }
    m_beforeTransaction = m_catalogue;
    m_inTransaction = true;
    return 0;
}

int FakeStationFile::Commit() {
    if (!m_inTransaction) {
        return kRecordSetFailure;
    }
    // The flag must be cleared before Written runs; otherwise Written would see a transaction and
    // skip the write.
    m_inTransaction = false;
    return Written();
}

int FakeStationFile::Rollback() {
    if (!m_inTransaction) {
        return kRecordSetFailure;
    }
    m_catalogue = m_beforeTransaction;
    m_inTransaction = false;
    return 0;
}

int FakeStationFile::AddStation(const CRadioSet &station, qint32 &radioId) {
    if (!m_open) {
        return kNotOpened;
    }
    const QList<qint32> ids = m_catalogue.genreOne.keys();
    // The station's own RadioID is ignored. The new id is one above the largest present, or 1 when
    // there are none; for ids {3, 10} it is 11.
    radioId = ids.isEmpty() ? 1 : *std::max_element(ids.begin(), ids.end()) + 1;
    m_catalogue.genreOne.insert(radioId, station.GenreOne);
    m_catalogue.names.insert(radioId, station.StationName);
    m_catalogue.addresses.insert(radioId, station.StreamURL);
    if (IsUserStation(station)) {
        m_catalogue.userStations.insert(radioId);
    }
    if (station.Playlist != 0) {
        m_catalogue.onPlaylist.insert(radioId);
    }
    return Written();
}

int FakeStationFile::SavePlaylist(const QList<MergeEntry> &entries) {
    if (!m_open) {
        return kNotOpened;
    }
    m_catalogue.playlist = entries;
    return Written();
}

int FakeStationFile::SetPlaylistFlags(const QList<qint32> &radioIds) {
    if (!m_open) {
        return kNotOpened;
    }
    // The flags are replaced, not merged. Ids without a station are dropped, and duplicate ids
    // collapse in the set.
    m_catalogue.onPlaylist.clear();
    for (const qint32 radioId : radioIds) {
        if (m_catalogue.genreOne.contains(radioId)) {
            m_catalogue.onPlaylist.insert(radioId);
        }
    }
    return Written();
}

} // namespace quarvel::testing

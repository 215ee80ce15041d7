#include "FakeStationFile.h"

#include "platform/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace quarvel::testing {

namespace {
constexpr int kNotOpened = 21;
constexpr int kRecordSetFailure = 46;
} // namespace

bool WriteFakeCatalogue(const QString &path, const FakeCatalogue &catalogue, const QByteArray &padding) {
    QJsonObject radio;
    for (auto it = catalogue.genreOne.begin(); it != catalogue.genreOne.end(); ++it) {
        radio.insert(QString::number(it.key()), it.value());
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
    if (!padding.isEmpty()) {
        document.insert(QStringLiteral("padding"), QString::fromLatin1(padding.toBase64()));
    }
    file.write(QJsonDocument(document).toJson());
    return file.commit();
}

bool ReadFakeCatalogue(const QString &path, FakeCatalogue &catalogue) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        return false;
    }
    catalogue = {};
    const QJsonObject radio = document[QStringLiteral("radio")].toObject();
    for (auto it = radio.begin(); it != radio.end(); ++it) {
        catalogue.genreOne.insert(it.key().toInt(), it.value().toString());
    }
    for (const QJsonValue &row : document[QStringLiteral("playlist")].toArray()) {
        catalogue.playlist.append({row[0].toInt(), row[1].toInt()});
    }
    return true;
}

int FakeStationFile::CheckLayout(const QString &path) {
    FakeCatalogue catalogue;
    return ReadFakeCatalogue(path, catalogue) ? 0 : kNotOpened;
}

int FakeStationFile::Open(const QString &path) {
    if (QFileInfo::exists(path + QStringLiteral(".held"))) {
        Messages::Inform(QStringLiteral("database is locked"));
        return kNotOpened;
    }
    if (!ReadFakeCatalogue(path, m_catalogue)) {
        Messages::Inform(QStringLiteral("file is not a database"));
        return kNotOpened;
    }
    m_path = path;
    m_open = true;
    return 0;
}

int FakeStationFile::Close() {
    m_open = false;
    return 0;
}

int FakeStationFile::Write() {
    return WriteFakeCatalogue(m_path, m_catalogue) ? 0 : kRecordSetFailure;
}

int FakeStationFile::LoadPlaylist(QList<MergeEntry> &entries) {
    if (!m_open) {
        return kNotOpened;
    }
    entries += m_catalogue.playlist;
    return 0;
}

int FakeStationFile::SavePlaylist(const QList<MergeEntry> &entries) {
    if (!m_open) {
        return kNotOpened;
    }
    m_catalogue.playlist = entries;
    return Write();
}

int FakeStationFile::ReadGenreOne(qint32 radioId, QString &genreOne) {
    if (!m_open) {
        return kNotOpened;
    }
    genreOne = m_catalogue.genreOne.value(radioId);
    return 0;
}

int FakeStationFile::RemoveFirstPlaylistEntry(qint32 radioId) {
    if (!m_open) {
        return kNotOpened;
    }
    for (qsizetype i = 0; i < m_catalogue.playlist.size(); ++i) {
        if (m_catalogue.playlist[i].radioId == radioId) {
            m_catalogue.playlist.removeAt(i);
            return Write();
        }
    }
    return 0;
}

} // namespace quarvel::testing

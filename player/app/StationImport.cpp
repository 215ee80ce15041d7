/*
 * Imports stations into the database inside a single transaction. Start opens it and reads the
 * stored addresses, and for a playlist also the playlist's size, highest position and addresses.
 * Step then adds stations in batches through AddOne, and Finish commits. Any database failure goes
 * through Fail, which rolls back and sets added to 0. Duplicates are matched on the trimmed stream
 * address, against both stored stations and those added earlier in the same import.
 * ImportReportText turns the resulting ImportOutcome into the text shown to the user.
 */
#include "StationImport.h"

#include "AppTexts.h"
#include "FinderTexts.h"
#include "ImportText.h"

#include "stationdb/StationDatabase.h"
#include "stationdb/StationDbTexts.h"
#include "stationdb/UserStation.h"

#include <algorithm>

namespace quarvel {

namespace {
// The report names this many reasons; the rest are counted.
constexpr int kReportedReasons = 20;
} // namespace

QString ImportReportText(const ImportOutcome &outcome) {
    if (!outcome.error.isEmpty()) {
        return outcome.error;
    }
    // A set error replaces the summary entirely.
    QString report = text::kImportSummary.arg(outcome.added).arg(outcome.skipped.size());
    QList<playlistfile::Skipped> sorted = outcome.skipped;
    // The reader's skips and AddOne's skips are merged by their place in the file; a stable sort
    // keeps equal numbers in the order they were recorded.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const playlistfile::Skipped &a, const playlistfile::Skipped &b) { return a.number < b.number; });
    // With 25 skipped, the report gives 20 reasons and then "...".
    for (qsizetype i = 0; i < sorted.size() && i < kReportedReasons; ++i) {
        report += QLatin1Char('\n') + text::kImportEntry.arg(sorted.at(i).number).arg(sorted.at(i).reason);
    }
    if (sorted.size() > kReportedReasons) {
        report += QStringLiteral("\n...");
    }
    return report;
}

CRadioSet UserStationFor(const QString &name, const QString &address) {
    CRadioSet station;
    // With no name, the address itself becomes the name.
    station.StationName = name.isEmpty() ? import::FieldText(address) : import::FieldText(name);
    station.StreamURL = address;
    station.GenreOne = station.GenreTwo = station.GenreThree = text::kNoneDefined;
    station.StreamFormat = text::kStreamFormatWmp;
    station.Active = 1;
    MarkUserStation(station);
    return station;
}

StationImport::StationImport(StationDatabase &database, QList<CRadioSet> stations, Target target,
                             QList<playlistfile::Skipped> skipped, QList<int> numbers, int playlistLimit)
    : m_database(database)
    , m_stations(std::move(stations))
    , m_numbers(std::move(numbers))
    , m_target(target)
    , m_playlistLimit(playlistLimit) {
    // AddOne appends its own skips to the reader's.
    m_outcome.skipped = std::move(skipped);
}

StationImport::~StationImport() {
    Cancel();
}

bool StationImport::Fail() {
    // The error is set before Cancel, so Cancel keeps it rather than writing the cancel text.
    m_outcome.error = text::kImportDatabaseFailed;
    Cancel();
    m_outcome.added = 0;
    return false;
}

bool StationImport::Start() {
    if (m_database.BeginTransaction() != kDbSuccess) {
        return Fail();
    }
    // Set right after the transaction opens, so every later failure rolls it back.
    m_open = true;
    if (m_database.GetStreamUrls(m_storedAddresses) != kDbSuccess) {
        return Fail();
    }
    if (m_target == Target::PlaylistEnd) {
        PlaylistEntries entries;
        if (m_database.LoadPlaylist(entries) != kDbSuccess) {
            return Fail();
        }
        m_playlistCount = static_cast<int>(entries.size());
        for (const CPlaylistSet &entry : std::as_const(entries)) {
            // New entries go after the highest position, not after the count: with PlaylistIDs 1,
            // 2 and 5, m_nextPosition is 6 while m_playlistCount is 3.
            m_nextPosition = std::max(m_nextPosition, entry.PlaylistID + 1);
            CRadioSet station;
            if (m_database.GetStation(entry.RadioID, station) != kDbSuccess) {
                return Fail();
            }
            m_playlistAddresses.insert(station.StreamURL.trimmed());
        }
    }
    return true;
}

bool StationImport::Step(int count) {
    // False before Start and after Fail or Finish.
    if (!m_open) {
        return false;
    }
    for (int i = 0; i < count && !AtEnd(); ++i) {
        // Without a place given, the 1-based index is used: m_next 0 reports as 1.
        const int number = m_next < m_numbers.size() ? m_numbers.at(m_next) : static_cast<int>(m_next) + 1;
        if (!AddOne(m_stations.at(m_next), number)) {
            return Fail();
        }
        ++m_next;
    }
    return true;
}

// Returns false only when the database fails; a skipped station counts as success.
bool StationImport::AddOne(const CRadioSet &station, int number) {
    const QString address = station.StreamURL.trimmed();
    if (m_target == Target::Catalogue) {
        if (m_storedAddresses.contains(address)) {
            m_outcome.skipped.append({number, text::kImportDuplicate});
            return true;
        }
        qint32 radioId = 0;
        if (m_database.AddStation(station, radioId) != kDbSuccess) {
            return false;
        }
        // A country the catalogue did not know is added, so that the finder and the editor offer it.
        if (!station.Country.isEmpty() && m_database.AddCountry(station.Country) != kDbSuccess) {
            return false;
        }
        m_storedAddresses.insert(address, radioId);
        ++m_outcome.added;
        return true;
    }

    // The duplicate check comes before the limit, so a repeated address is reported as a duplicate
    // even when the playlist is full.
    if (m_playlistAddresses.contains(address)) {
        m_outcome.skipped.append({number, text::kImportDuplicate});
        return true;
    }
    // With a limit of 1000 and 998 entries, two more stations are added and each later one is
    // skipped with the limit reason.
    if (m_playlistCount >= m_playlistLimit) {
        m_outcome.skipped.append({number, text::kImportLimit});
        return true;
    }
    // Already a station (the catalogue's or the user's): that one goes on the playlist.
    qint32 radioId = m_storedAddresses.value(address);
    // A stored station with this address is put on the playlist instead of adding a copy.
    if (radioId != 0) {
        CRadioSet stored;
        if (m_database.GetStation(radioId, stored) != kDbSuccess) {
            return false;
        }
        stored.Playlist = 1;
        if (m_database.UpdateStation(stored) != kDbSuccess) {
            return false;
        }
    } else {
        CRadioSet added = station;
        added.Playlist = 1;
        if (m_database.AddStation(added, radioId) != kDbSuccess) {
            return false;
        }
        m_storedAddresses.insert(address, radioId);
    }
    if (m_database.AddPlaylistEntry(CPlaylistSet{radioId, m_nextPosition}) != kDbSuccess) {
        return false;
    }
    ++m_nextPosition;
    ++m_playlistCount;
    m_playlistAddresses.insert(address);
    ++m_outcome.added;
    return true;
}

bool StationImport::Finish() {
    if (!m_open) {
        // When there is nothing open, success means no earlier error was recorded.
        return m_outcome.error.isEmpty();
    }
    m_open = false;
    if (m_database.CommitTransaction() != kDbSuccess) {
        m_outcome.added = 0;
        m_outcome.error = text::kImportDatabaseFailed;
        return false;
    }
    return true;
}

void StationImport::Cancel() {
    if (m_open) {
        m_database.RollbackTransaction();
        m_open = false;
        m_outcome.added = 0;
        // An error recorded earlier, for example by Fail, is kept.
        if (m_outcome.error.isEmpty()) {
            m_outcome.error = text::kImportCancelled;
        }
    }
}

} // namespace quarvel

#include "updater/DatabaseMerge.h"

#include "FailingMergeDatabase.h"
#include "FakeStationFile.h"
#include "MergeCases.h"
#include "platform/MessageRecorder.h"
#include "tests/support/IsolatedFolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace quarvel {
namespace {

using testing::FakeCatalogue;

// Every playlist row's radioId is also put in onPlaylist, so the Playlist column agrees with the
// playlist rows.
FakeCatalogue FakeFile(const QList<testing::CaseStation> &stations, const QList<MergeEntry> &playlist) {
    FakeCatalogue catalogue;
    for (const testing::CaseStation &station : stations) {
        catalogue.genreOne.insert(station.radioId, station.genreOne);
        catalogue.names.insert(station.radioId, station.Name());
        catalogue.addresses.insert(station.radioId, station.Address());
        if (station.user) {
            catalogue.userStations.insert(station.radioId);
        }
    }
    catalogue.playlist = playlist;
    for (const MergeEntry &entry : playlist) {
        catalogue.onPlaylist.insert(entry.radioId);
    }
    return catalogue;
}

// Playlist rows become name, address and playlistId, and their radioIds are collected in order.
// Stations marked as user stations are listed with a zero third field. All other stations go to
// catalogue with their id, name, address, whether GenreOne is non-empty, and false.
testing::MergedFile Merged(const FakeCatalogue &catalogue) {
    testing::MergedFile merged;
    for (const MergeEntry &entry : catalogue.playlist) {
        merged.playlist.append(
            {catalogue.Name(entry.radioId), catalogue.Address(entry.radioId), entry.playlistId});
        merged.playlistIds.append(entry.radioId);
    }
    for (auto it = catalogue.genreOne.begin(); it != catalogue.genreOne.end(); ++it) {
        if (catalogue.userStations.contains(it.key())) {
            merged.userStations.append({catalogue.Name(it.key()), catalogue.Address(it.key()), 0});
        } else {
            merged.catalogue.append({it.key(), catalogue.Name(it.key()), catalogue.Address(it.key()),
                                     !it.value().isEmpty(), false});
        }
    }
    // A QSet has no fixed order, so the flagged ids are sorted before comparison.
    merged.flagged = catalogue.onPlaylist.values();
    std::sort(merged.flagged.begin(), merged.flagged.end());
    return merged;
}

QString Path(const char *name) {
    return testing::IsolatedFolders::Current().Root() + QLatin1Char('/') + QString::fromLatin1(name);
}

QByteArray Bytes(const QString &path) {
    QFile file(path);
    // An unreadable file reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MergeTable : public ::testing::TestWithParam<testing::MergeCase> {};

TEST_P(MergeTable, NewFileHoldsTheUserStationsAndTheirPlaylist) {
    const testing::MergeCase &param = GetParam();
    ASSERT_TRUE(WriteFakeCatalogue(Path("quarvel.dat"), FakeFile(param.oldStations, param.oldPlaylist)));
    ASSERT_TRUE(
        WriteFakeCatalogue(Path("newquarvel.dat"), FakeFile(param.newStations, param.newDeliveredPlaylist)));
    const QByteArray old = Bytes(Path("quarvel.dat"));
    QList<int> progress;

    EXPECT_EQ(DatabaseMerge::Merge(&testing::FakeStationFile::Create, Path("quarvel.dat"),
                                   Path("newquarvel.dat"),
                                   [&progress](int position) { progress << position; }),
              1);

    FakeCatalogue merged;
    ASSERT_TRUE(ReadFakeCatalogue(Path("newquarvel.dat"), merged));
    ExpectMerged(param, Merged(merged));
    EXPECT_EQ(Bytes(Path("quarvel.dat")), old);
    // A successful merge reports progress exactly once, at 94.
    EXPECT_EQ(progress, QList<int>{94});
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeTable, ::testing::ValuesIn(testing::MergeCases()),
                         [](const ::testing::TestParamInfo<testing::MergeCase> &caseInfo) {
                             return std::string(caseInfo.param.label);
                         });

TEST(MergeFailures, OldFileHeldElsewhereFailsWithTheEngineMessageAndTouchesNothing) {
    ASSERT_TRUE(WriteFakeCatalogue(Path("quarvel.dat"), FakeFile(testing::OldCatalogue(), {{10, 1}})));
    ASSERT_TRUE(WriteFakeCatalogue(Path("newquarvel.dat"), FakeFile(testing::NewCatalogue(), {{20, 1}})));
    const QByteArray delivered = Bytes(Path("newquarvel.dat"));
    // The open handle itself is not needed: the fake only checks whether "<path>.held" exists, and
    // it then fails Open with the "database is locked" message.
    QFile held(Path("quarvel.dat.held"));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    MessageRecorder recorder;
    bool progressed = false;

    EXPECT_EQ(DatabaseMerge::Merge(&testing::FakeStationFile::Create, Path("quarvel.dat"),
                                   Path("newquarvel.dat"), [&progressed](int) { progressed = true; }),
              0);
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("database is locked")});
    EXPECT_FALSE(progressed);
    EXPECT_EQ(Bytes(Path("newquarvel.dat")), delivered);
}

TEST(MergeFailures, MissingNewFileFailsAfterTheOldPlaylistWasRead) {
    ASSERT_TRUE(WriteFakeCatalogue(Path("quarvel.dat"), FakeFile(testing::OldCatalogue(), {{10, 1}})));
    MessageRecorder recorder;
    QList<int> progress;
    EXPECT_EQ(DatabaseMerge::Merge(&testing::FakeStationFile::Create, Path("quarvel.dat"),
                                   Path("newquarvel.dat"),
                                   [&progress](int position) { progress << position; }),
              0);
    // Progress 94 is still reported even though the new file is missing, and exactly one message
    // is shown.
    EXPECT_EQ(progress, QList<int>{94});
    EXPECT_EQ(recorder.Shown().size(), 1);
}

// A factory that yields an empty pointer makes Merge return 0. No callback is given here.
TEST(MergeFailures, NoDatabaseObjectFails) {
    EXPECT_EQ(DatabaseMerge::Merge([] { return std::unique_ptr<MergeDatabase>(); }, Path("quarvel.dat"),
                                   Path("newquarvel.dat"), {}),
              0);
}

// A failure at step k of the merge, for every k: the merge fails, the old file keeps every byte,
// and the new file stays as delivered, unless the one failing step was the last close, after
// the commit.
TEST(MergeFailures, AFailureAtAnyStepLeavesTheOldFileWholeAndTheNewOneAsDelivered) {
    // Checking the label as well as the index makes a reordering of MergeCases fail here instead
    // of silently testing a different case.
    const testing::MergeCase sample = testing::MergeCases().at(7);
    ASSERT_STREQ(sample.label, "userStationSurvivesALargerCatalogueHoldingItsRadioId");
    const auto prepare = [&sample] {
        return WriteFakeCatalogue(Path("quarvel.dat"), FakeFile(sample.oldStations, sample.oldPlaylist)) &&
               WriteFakeCatalogue(Path("newquarvel.dat"),
                                  FakeFile(sample.newStations, sample.newDeliveredPlaylist));
    };
    // One counter is shared by every file the wrapping factory opens, so steps are numbered across
    // all of them.
    auto steps = std::make_shared<testing::MergeSteps>();
    ASSERT_TRUE(prepare());
    // With failAt 0 nothing fails. This run only counts the operations and records the fully
    // merged new file.
    ASSERT_EQ(
        DatabaseMerge::Merge(testing::FailingMergeDatabase::Factory(&testing::FakeStationFile::Create, steps),
                             Path("quarvel.dat"), Path("newquarvel.dat"), {}),
        1);
    const QByteArray complete = Bytes(Path("newquarvel.dat"));
    const int total = steps->count;
    ASSERT_GE(total, 12); // reading and writing, with a user station to add

    // With failLater false only step k fails. With it true, step k and every later operation fail,
    // including any rollback and close.
    for (const bool failLater : {false, true}) {
        for (int k = 1; k <= total; ++k) {
            SCOPED_TRACE(::testing::Message() << "step " << k << (failLater ? " and later" : ""));
            ASSERT_TRUE(prepare());
            const QByteArray old = Bytes(Path("quarvel.dat"));
            const QByteArray delivered = Bytes(Path("newquarvel.dat"));
            *steps = {k, failLater, 0};
            MessageRecorder recorder;

            EXPECT_EQ(DatabaseMerge::Merge(
                          testing::FailingMergeDatabase::Factory(&testing::FakeStationFile::Create, steps),
                          Path("quarvel.dat"), Path("newquarvel.dat"), {}),
                      0);
            EXPECT_FALSE(recorder.Shown().isEmpty());
            EXPECT_EQ(Bytes(Path("quarvel.dat")), old);
            // complete is the new file as the counting run left it.
            EXPECT_EQ(Bytes(Path("newquarvel.dat")), k == total ? complete : delivered);
        }
    }
}

} // namespace
} // namespace quarvel

#include "updater/DatabaseMerge.h"

#include "FakeStationFile.h"
#include "MergeCases.h"
#include "platform/MessageRecorder.h"
#include "tests/support/IsolatedFolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel {
namespace {

using testing::FakeCatalogue;

class MergeTable : public ::testing::TestWithParam<testing::MergeCase> {
protected:
    QString Path(const char *name) const {
        return testing::IsolatedFolders::Current().Root() + QLatin1Char('/') + QString::fromLatin1(name);
    }
};

TEST_P(MergeTable, NewFileHoldsTheOldPlaylistWithoutMissingStations) {
    const testing::MergeCase &param = GetParam();
    // The old file's own stations (one the user added among them) must not matter.
    ASSERT_TRUE(WriteFakeCatalogue(Path("quarvel.dat"),
                                   FakeCatalogue{testing::MergeOldStations(), param.oldPlaylist}));
    ASSERT_TRUE(WriteFakeCatalogue(Path("newquarvel.dat"),
                                   FakeCatalogue{param.newStations, param.newDeliveredPlaylist}));
    QList<int> progress;

    EXPECT_EQ(DatabaseMerge::Merge(&testing::FakeStationFile::Create, Path("quarvel.dat"),
                                   Path("newquarvel.dat"),
                                   [&progress](int position) { progress << position; }),
              1);

    FakeCatalogue merged;
    ASSERT_TRUE(ReadFakeCatalogue(Path("newquarvel.dat"), merged));
    EXPECT_EQ(merged.playlist, param.expected);
    EXPECT_EQ(merged.genreOne, param.newStations); // the new Radio table is used as delivered
    FakeCatalogue old;
    ASSERT_TRUE(ReadFakeCatalogue(Path("quarvel.dat"), old));
    EXPECT_EQ(old.playlist, param.oldPlaylist);
    EXPECT_EQ(progress, QList<int>{94});
}

const QMap<qint32, QString> kNewStations = testing::MergeNewStations();

INSTANTIATE_TEST_SUITE_P(Cases, MergeTable, ::testing::ValuesIn(testing::MergeCases()),
                         [](const ::testing::TestParamInfo<testing::MergeCase> &caseInfo) {
                             return std::string(caseInfo.param.label);
                         });

class MergeFailures : public MergeTable {};

TEST_F(MergeFailures, OldFileHeldElsewhereFailsWithTheEngineMessageAndTouchesNothing) {
    ASSERT_TRUE(
        WriteFakeCatalogue(Path("quarvel.dat"), FakeCatalogue{{{10, QStringLiteral("Rock")}}, {{10, 1}}}));
    ASSERT_TRUE(WriteFakeCatalogue(Path("newquarvel.dat"), FakeCatalogue{kNewStations, {{20, 1}}}));
    QFile held(Path("quarvel.dat.held"));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    MessageRecorder recorder;
    bool progressed = false;

    EXPECT_EQ(DatabaseMerge::Merge(&testing::FakeStationFile::Create, Path("quarvel.dat"),
                                   Path("newquarvel.dat"), [&progressed](int) { progressed = true; }),
              0);
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("database is locked")});
    EXPECT_FALSE(progressed);
    FakeCatalogue untouched;
    ASSERT_TRUE(ReadFakeCatalogue(Path("newquarvel.dat"), untouched));
    EXPECT_EQ(untouched.playlist, (QList<MergeEntry>{{20, 1}}));
}

TEST_F(MergeFailures, MissingNewFileFailsAfterTheOldPlaylistWasRead) {
    ASSERT_TRUE(
        WriteFakeCatalogue(Path("quarvel.dat"), FakeCatalogue{{{10, QStringLiteral("Rock")}}, {{10, 1}}}));
    MessageRecorder recorder;
    QList<int> progress;
    EXPECT_EQ(DatabaseMerge::Merge(&testing::FakeStationFile::Create, Path("quarvel.dat"),
                                   Path("newquarvel.dat"),
                                   [&progress](int position) { progress << position; }),
              0);
    EXPECT_EQ(progress, QList<int>{94});
    EXPECT_EQ(recorder.Shown().size(), 1);
}

TEST_F(MergeFailures, NoDatabaseObjectFails) {
    EXPECT_EQ(DatabaseMerge::Merge([] { return std::unique_ptr<MergeDatabase>(); }, Path("quarvel.dat"),
                                   Path("newquarvel.dat"), {}),
              0);
}

} // namespace
} // namespace quarvel

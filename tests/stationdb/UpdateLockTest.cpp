// The updater's lock against the player and imports, as a table of who holds it and who asks.

#include "stationdb/UpdateLock.h"

#include "tests/support/IsolatedFolders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel {
namespace {

using Mode = UpdateLock::Mode;

// One table row: the mode the first object holds, the mode a second object on the same file asks
// for, and whether that request must succeed.
struct LockCase {
    const char *name;
    Mode held;
    Mode asked;
    bool granted;
};

// Lets gtest print a case by its name alone.
void PrintTo(const LockCase &c, std::ostream *out) {
    *out << c.name;
}

class UpdateLockTest : public ::testing::TestWithParam<LockCase> {
protected:
    QString Database() const {
        return testing::IsolatedFolders::Current().Root() + QStringLiteral("/data/quarvel.dat");
    }
};

// Both objects point at the same database path; after the holder unlocks, the asker must get its
// mode in every case.
TEST_P(UpdateLockTest, GrantsWhatTheHolderAllows) {
    UpdateLock holder(Database());
    ASSERT_TRUE(holder.TryLock(GetParam().held));
    UpdateLock asker(Database());
    EXPECT_EQ(asker.TryLock(GetParam().asked), GetParam().granted);
    holder.Unlock();
    EXPECT_TRUE(asker.TryLock(GetParam().asked)); // free once the holder lets go
}

// Only two shared holders coexist; any pairing with Exclusive is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateLockTest,
    ::testing::Values(LockCase{"TwoPlayersOrImports", Mode::Shared, Mode::Shared, true},
                      LockCase{"UpdaterWhilePlayerRuns", Mode::Shared, Mode::Exclusive, false},
                      LockCase{"PlayerDuringTheUpdate", Mode::Exclusive, Mode::Shared, false},
                      LockCase{"SecondUpdater", Mode::Exclusive, Mode::Exclusive, false}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(UpdateLockLifetimeTest, GoesWithItsObjectAndLeavesNothingInTheFolder) {
    const QString folder = testing::IsolatedFolders::Current().Root() + QStringLiteral("/data");
    const QString database = folder + QStringLiteral("/quarvel.dat");
    {
        UpdateLock updater(database);
        ASSERT_TRUE(updater.TryLock(Mode::Exclusive));
    }
    UpdateLock player(database);
    EXPECT_TRUE(player.TryLock(Mode::Shared));
    // Hidden entries are listed too, so even while the player holds its lock nothing is left in
    // the data folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

} // namespace
} // namespace quarvel

/*
 * Tests DatabaseCopy::Copy, which returns 1 when the source has replaced the target and 0 on
 * failure. Each test gets a data folder and a tmp folder under the isolated root. The old target
 * holds 300000 'o' bytes and the source holds 700000 'n' bytes, so the contents show which file
 * ended up where. FailingRename overrides Replace to capture both files at the moment of the
 * rename and then report failure.
 */
#include "updater/DatabaseCopy.h"

#include "tests/support/IsolatedFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

QByteArray Contents(const QString &path) {
    QFile file(path);
    // A missing file reads as a marker that equals neither m_old nor m_new.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool Write(const QString &path, const QByteArray &data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

class DatabaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString root = testing::IsolatedFolders::Current().Root();
        m_dataFolder = root + QStringLiteral("/data");
        ASSERT_TRUE(QDir().mkpath(m_dataFolder));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/tmp")));
        m_target = m_dataFolder + QStringLiteral("/quarvel.dat");
        m_source = root + QStringLiteral("/tmp/newquarvel.dat");
        m_old = QByteArray(300000, 'o');
        m_new = QByteArray(700000, 'n');
        ASSERT_TRUE(Write(m_target, m_old));
        ASSERT_TRUE(Write(m_source, m_new));
    }
    QStringList DataFiles() const {
        // Hidden files are listed too, so a temporary copy whose name starts with a dot would
        // still show up as an extra entry.
        return QDir(m_dataFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString m_dataFolder, m_target, m_source;
    QByteArray m_old, m_new;
};

TEST_F(DatabaseCopyTest, ReplacesTheTargetAndRemovesTheSource) {
    DatabaseCopy copy;
    EXPECT_EQ(copy.Copy(m_source, m_target), 1);
    EXPECT_EQ(Contents(m_target), m_new);
    EXPECT_FALSE(QFile::exists(m_source));
    // Only the target remains in the data folder: no temporary copy is left beside it.
    EXPECT_EQ(DataFiles(), QStringList{QStringLiteral("quarvel.dat")});
}

TEST_F(DatabaseCopyTest, WorksWithoutAnOldFile) {
    ASSERT_TRUE(QFile::remove(m_target));
    DatabaseCopy copy;
    EXPECT_EQ(copy.Copy(m_source, m_target), 1);
    EXPECT_EQ(Contents(m_target), m_new);
}

// The moment between the complete copy and the rename: the old file is still whole there, and a
// failure at that point leaves it so, with the source kept and no temporary copy left behind.
class FailingRename final : public DatabaseCopy {
public:
    QByteArray targetAtRename;
    QByteArray copyAtRename;

protected:
    // Records what the temporary copy and the target hold just before the rename. Returning false
    // makes Copy take its failure path.
    bool Replace(const QString &temporaryPath, const QString &targetPath) override {
        targetAtRename = Contents(targetPath);
        copyAtRename = Contents(temporaryPath);
        return false;
    }
};

TEST_F(DatabaseCopyTest, AFailureBeforeTheRenameLeavesTheOldFileWhole) {
    FailingRename copy;
    EXPECT_EQ(copy.Copy(m_source, m_target), 0);
    EXPECT_EQ(copy.copyAtRename, m_new);
    EXPECT_EQ(copy.targetAtRename, m_old);
    EXPECT_EQ(Contents(m_target), m_old);
    EXPECT_EQ(Contents(m_source), m_new);
    EXPECT_EQ(DataFiles(), QStringList{QStringLiteral("quarvel.dat")});
}

TEST_F(DatabaseCopyTest, ATargetFolderThatCannotTakeTheCopyFailsAndKeepsTheSource) {
    DatabaseCopy copy;
    // The folder named gone is never created, so no copy can be placed next to this target.
    EXPECT_EQ(copy.Copy(m_source, m_dataFolder + QStringLiteral("/gone/quarvel.dat")), 0);
    EXPECT_EQ(Contents(m_source), m_new);
    EXPECT_EQ(Contents(m_target), m_old);
}

TEST_F(DatabaseCopyTest, AMissingSourceFails) {
    ASSERT_TRUE(QFile::remove(m_source));
    DatabaseCopy copy;
    EXPECT_EQ(copy.Copy(m_source, m_target), 0);
    EXPECT_EQ(Contents(m_target), m_old);
}

} // namespace
} // namespace quarvel

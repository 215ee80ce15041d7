/*
 * Tests PackageUnpacker::Unpack and IsDatabaseEntry on archives built in the isolated folder. Each
 * fixture places the package under pkg and unpacks it into area/tmp, then lists every file under
 * area, so anything written beside or above the target shows up. Parameterized suites cover zips
 * that must yield exactly the top-level newquarvel.dat, and zips and other formats that must yield
 * nothing and return 0. Single tests cover the size limit, truncation, a planted link and name
 * matching.
 */
#include "updater/PackageUnpacker.h"

#include "ArchiveFiles.h"
#include "tests/support/IsolatedFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel {
namespace {

using testing::ArchiveEntry;
using testing::ArchiveKind;

QByteArray Database() {
    // The content is the header text followed by 200000 bytes, 200015 bytes in all, so it can be
    // compared byte for byte after unpacking.
    QByteArray data("SQLite format 3");
    data += QByteArray(200000, 'q'); // more than one read block
    return data;
}

// Every file under root, relative to it: nothing may appear beyond what a case expects.
QStringList FilesUnder(const QString &root) {
    QStringList files;
    // Hidden and System widen the listing, so a dot-file or special file that the unpacker leaves
    // behind also counts.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(root).relativeFilePath(it.next());
    }
    // Sorted so that comparisons do not depend on directory order.
    files.sort();
    return files;
}

class PackageUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString root = testing::IsolatedFolders::Current().Root();
        m_package = root + QStringLiteral("/pkg/quarveldb.exe");
        // The target sits one level below area, so a "../" entry in the package would show up
        // under area instead of outside the watched tree.
        m_outside = root + QStringLiteral("/area");
        m_target = m_outside + QStringLiteral("/tmp");
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/pkg")));
        ASSERT_TRUE(QDir().mkpath(m_target));
    }
    QString m_package;
    QString m_outside; // the temporary folder's parent: a "../" entry would land here
    QString m_target;  // the temporary folder
};

struct GoodCase {
    const char *label;
    ArchiveKind kind;
    // Bytes handed to WriteArchive as its stub: empty for a plain zip, and 70000 bytes for the
    // self-extracting case.
    QByteArray stub;
    QList<ArchiveEntry> others; // written before the database entry
    const char *entryName;
    friend void PrintTo(const GoodCase &value, std::ostream *out) { *out << value.label; }
};

class GoodPackages : public PackageUnpackerTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodPackages, OnlyTheTopLevelDatabaseIsWritten) {
    const GoodCase &param = GetParam();
    QList<ArchiveEntry> entries = param.others;
    // The database entry comes last, after the decoys, so the unpacker must pass over them rather
    // than stop at the first entry.
    entries.append({param.entryName, Database(), {}});
    ASSERT_TRUE(testing::WriteArchive(m_package, param.kind, entries, param.stub));

    // Returns 1 even with "../" and nested decoys present: such entries are passed over, whereas
    // BadPackages shows that the same entry alone makes the result 0.
    EXPECT_EQ(PackageUnpacker::Unpack(m_package, m_target), 1);
    QFile unpacked(m_target + QStringLiteral("/newquarvel.dat"));
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    EXPECT_EQ(unpacked.readAll(), Database());
    // Exactly one file under area: no decoy was written, whether inside the target or one level
    // above it.
    EXPECT_EQ(FilesUnder(m_outside), QStringList{QStringLiteral("tmp/newquarvel.dat")});
}

// Two of these carry the database's name in the wrong place, a subfolder and the parent folder,
// and must be ignored.
const QList<ArchiveEntry> kDecoys{{"readme.txt", "hello", {}},
                                  {"../escape.dat", "out", {}},
                                  {"sub/newquarvel.dat", "nested", {}},
                                  {"../newquarvel.dat", "parent", {}}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, GoodPackages,
    ::testing::Values(GoodCase{"zip", ArchiveKind::Zip, {}, {}, "newquarvel.dat"},
                      GoodCase{"selfExtractingZip", ArchiveKind::Zip, QByteArray(70000, '\x90'), kDecoys,
                               "newquarvel.dat"},
                      GoodCase{"dotSlashName", ArchiveKind::Zip, {}, kDecoys, "./newquarvel.dat"}),
    [](const ::testing::TestParamInfo<GoodCase> &caseInfo) { return std::string(caseInfo.param.label); });

struct BadCase {
    const char *label;
    QList<ArchiveEntry> entries;
    friend void PrintTo(const BadCase &value, std::ostream *out) { *out << value.label; }
};

class BadPackages : public PackageUnpackerTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPackages, FailWithoutWritingAnything) {
    // Each case has no acceptable top-level database entry, so Unpack must return 0 and leave area
    // empty.
    ASSERT_TRUE(testing::WriteArchive(m_package, ArchiveKind::Zip, GetParam().entries));
    EXPECT_EQ(PackageUnpacker::Unpack(m_package, m_target), 0);
    EXPECT_EQ(FilesUnder(m_outside), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadPackages,
    ::testing::Values(BadCase{"noDatabase", {{"readme.txt", "hello", {}}}}, BadCase{"emptyArchive", {}},
                      BadCase{"parentFolder", {{"../newquarvel.dat", "x", {}}}},
                      BadCase{"absolutePath", {{"/newquarvel.dat", "x", {}}}},
                      BadCase{"inAFolder", {{"data/newquarvel.dat", "x", {}}}},
                      BadCase{"symbolicLink", {{"newquarvel.dat", {}, "../../etc/passwd"}}}),
    [](const ::testing::TestParamInfo<BadCase> &caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(PackageUnpackerTest, AFileThatIsNoArchiveFails) {
    QFile file(m_package);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Text shaped like an error page a server might send in place of the package.
    file.write("<html><body>Not Found</body></html>\n");
    file.close();
    EXPECT_EQ(PackageUnpacker::Unpack(m_package, m_target), 0);
    // A path that does not exist must also give 0 rather than an error of another kind.
    EXPECT_EQ(PackageUnpacker::Unpack(m_package + QStringLiteral(".missing"), m_target), 0);
    EXPECT_EQ(FilesUnder(m_outside), QStringList{});
}

// Only the formats we ship are read: a tar holding a perfect database is refused like any
// other file that is not a zip.
class OtherFormats : public PackageUnpackerTest, public ::testing::WithParamInterface<ArchiveKind> {};

TEST_P(OtherFormats, AreRefused) {
    ASSERT_TRUE(testing::WriteArchive(m_package, GetParam(), {{"newquarvel.dat", Database(), {}}}));
    EXPECT_EQ(PackageUnpacker::Unpack(m_package, m_target), 0);
    EXPECT_EQ(FilesUnder(m_outside), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, OtherFormats,
                         ::testing::Values(ArchiveKind::Tar, ArchiveKind::TarGz, ArchiveKind::TarXz));

// A megabyte of zeros packs into a few kilobytes: past the limit, nothing is written.
TEST_F(PackageUnpackerTest, AnEntryOverTheLimitLeavesNoFile) {
    ASSERT_TRUE(testing::WriteArchive(m_package, ArchiveKind::Zip,
                                      {{"newquarvel.dat", QByteArray(1 << 20, '\0'), {}}}));
    // 1<<20 is 1048576 bytes against a limit of 65536, so the entry is refused, even though the
    // packed archive is small.
    EXPECT_EQ(PackageUnpacker::Unpack(m_package, m_target, 64 * 1024), 0);
    EXPECT_EQ(FilesUnder(m_outside), QStringList{});
    // With a limit of 2<<20, 2097152 bytes, the same archive succeeds, so the earlier refusal came
    // from the limit alone.
    EXPECT_EQ(PackageUnpacker::Unpack(m_package, m_target, 2 << 20), 1);
}

TEST_F(PackageUnpackerTest, ATruncatedArchiveLeavesNoFile) {
    ASSERT_TRUE(testing::WriteArchive(m_package, ArchiveKind::Zip, {{"newquarvel.dat", Database(), {}}}));
    QFile file(m_package);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Keeps the first third of the archive, which cuts into the entry's data; no partial file may
    // remain.
    ASSERT_TRUE(file.resize(file.size() / 3));
    file.close();
    EXPECT_EQ(PackageUnpacker::Unpack(m_package, m_target), 0);
    EXPECT_EQ(FilesUnder(m_outside), QStringList{});
}

TEST_F(PackageUnpackerTest, ALinkPlantedAtTheTargetNameIsReplacedNotFollowed) {
    const QString victim = m_outside + QStringLiteral("/victim");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    // A link already sits at the output name, pointing outside the target, before unpacking
    // starts.
    ASSERT_TRUE(QFile::link(victim, m_target + QStringLiteral("/newquarvel.dat")));
    ASSERT_TRUE(testing::WriteArchive(m_package, ArchiveKind::Zip, {{"newquarvel.dat", Database(), {}}}));

    EXPECT_EQ(PackageUnpacker::Unpack(m_package, m_target), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The victim still holds "keep", so the unpacker did not write through the link.
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(m_target + QStringLiteral("/newquarvel.dat")).isSymLink());
}

TEST(PackageUnpackerNames, OnlyTheTopLevelNameCounts) {
    EXPECT_TRUE(PackageUnpacker::IsDatabaseEntry(QStringLiteral("newquarvel.dat")));
    EXPECT_TRUE(PackageUnpacker::IsDatabaseEntry(QStringLiteral("./newquarvel.dat")));
    // Matching is exact and case-sensitive: a single leading "./" is the only prefix accepted, and
    // a trailing slash or suffix is rejected.
    for (const char *name : {"../newquarvel.dat", "/newquarvel.dat", "a/newquarvel.dat", "NEWQUARVEL.DAT",
                             "newquarvel.dat/", "newquarvel.dat.part", ".//../newquarvel.dat"}) {
        EXPECT_FALSE(PackageUnpacker::IsDatabaseEntry(QString::fromUtf8(name))) << name;
    }
}

} // namespace
} // namespace quarvel

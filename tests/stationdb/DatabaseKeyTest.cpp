// The kept raw key: it opens the file it belongs to without the derivation, and whatever is kept
// (nothing, another file's key, a wrong key) the file still opens, or fails as it always did. The
// downloaded-database check with a raw key judges as the password's check does.

#include "StationFixture.h"

#include "platform/MessageRecorder.h"
#include "stationdb/DatabaseCheck.h"
#include "stationdb/DatabaseKey.h"
#include "stationdb/KeyDerivation.h"
#include "stationdb/StationDatabase.h"

#include <QFile>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <thread>

namespace quarvel {
namespace {

using testing::StationFixture;

// The key a successful open with nothing kept offers to keep.
DatabaseKey KeyOf(const QString &path) {
    // With an empty kept key the key is derived, and the raw key Prepare offers for keeping is
    // returned; the Prepared object is dropped without an Open.
    std::unique_ptr<StationDatabase::Prepared> prepared = StationDatabase::Prepare(path, DatabaseKey());
    return prepared->KeyToKeep();
}

TEST(DatabaseKeyTest, WithNothingKeptTheFileOpensAndOffersItsKey) {
    const QString path = StationFixture::Build();
    ASSERT_FALSE(path.isEmpty());
    MessageRecorder messages;
    std::unique_ptr<StationDatabase::Prepared> prepared;
    // Prepare runs on another thread and hands back its result by unique_ptr; join makes the
    // assignment visible here before it is used.
    std::thread worker([&] { prepared = StationDatabase::Prepare(path, DatabaseKey()); });
    worker.join();
    // The key is read before Open, because the Prepared object is moved into the database and
    // cannot be reached afterwards.
    const DatabaseKey key = prepared->KeyToKeep();
    StationDatabase database;
    ASSERT_EQ(database.Open(std::move(prepared)), kDbSuccess);
    EXPECT_TRUE(messages.Texts().isEmpty());
    ASSERT_FALSE(key.IsEmpty());
    // A key carries the salt it was made for; Fits compares it with the salt ReadSalt takes from
    // the file.
    EXPECT_TRUE(key.Fits(DatabaseKey::ReadSalt(path)));
    // ToText and FromText round-trip: the text form parses back to an equal key.
    EXPECT_EQ(DatabaseKey::FromText(key.ToText()), key);
}

TEST(DatabaseKeyTest, TheKeptKeyOpensItsFileAndNothingNewIsOffered) {
    const QString path = StationFixture::Build();
    ASSERT_FALSE(path.isEmpty());
    const DatabaseKey kept = KeyOf(path);
    ASSERT_FALSE(kept.IsEmpty());
    MessageRecorder messages;
    std::unique_ptr<StationDatabase::Prepared> prepared = StationDatabase::Prepare(path, kept);
    // A kept key that opens the file leaves nothing new to keep, so KeyToKeep is empty.
    EXPECT_TRUE(prepared->KeyToKeep().IsEmpty());
    StationDatabase database;
    ASSERT_EQ(database.Open(std::move(prepared)), kDbSuccess);
    EXPECT_TRUE(messages.Texts().isEmpty());
    CRadioSet station;
    // Reading a station shows the file opened with the kept key is really readable.
    ASSERT_EQ(database.GetStation(StationFixture::Stations().first().RadioID, station), kDbSuccess);
    EXPECT_EQ(station.StationName, StationFixture::Stations().first().StationName);
}

TEST(DatabaseKeyTest, TheKeyKeptForAnotherCatalogueGivesWayToTheNewFilesKey) {
    const QString path = StationFixture::Build();
    ASSERT_FALSE(path.isEmpty());
    const DatabaseKey old = KeyOf(path);
    ASSERT_FALSE(old.IsEmpty());
    // A new catalogue in its place: another salt.
    ASSERT_FALSE(StationFixture::Build().isEmpty());
    // Building the fixture again put a file with another salt at the same path, so the old key no
    // longer fits it.
    ASSERT_FALSE(old.Fits(DatabaseKey::ReadSalt(path)));
    MessageRecorder messages;
    std::unique_ptr<StationDatabase::Prepared> prepared = StationDatabase::Prepare(path, old);
    const DatabaseKey fresh = prepared->KeyToKeep();
    StationDatabase database;
    ASSERT_EQ(database.Open(std::move(prepared)), kDbSuccess);
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Prepare falls back to the derivation and offers a key that fits the new salt.
    EXPECT_TRUE(fresh.Fits(DatabaseKey::ReadSalt(path)));
}

TEST(DatabaseKeyTest, AWrongKeptKeyForTheRightFileIsReplaced) {
    const QString path = StationFixture::Build();
    ASSERT_FALSE(path.isEmpty());
    const DatabaseKey right = KeyOf(path);
    // The file's own salt with a key of repeated 0x55 bytes: it fits the file but cannot open it.
    const DatabaseKey wrong(DatabaseKey::ReadSalt(path), QByteArray(DatabaseKey::kKeyBytes, '\x55'));
    ASSERT_TRUE(wrong.Fits(DatabaseKey::ReadSalt(path)));
    MessageRecorder messages;
    std::unique_ptr<StationDatabase::Prepared> prepared = StationDatabase::Prepare(path, wrong);
    // Prepare finds the kept key does not open the file, derives the real one and offers it, equal
    // to what KeyOf gets.
    EXPECT_EQ(prepared->KeyToKeep(), right);
    StationDatabase database;
    ASSERT_EQ(database.Open(std::move(prepared)), kDbSuccess);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(DatabaseKeyTest, MalformedTextIsNoKey) {
    // A key of fixed bytes at the declared sizes, whose text form is then cut or extended to make
    // the malformed cases.
    const DatabaseKey key(QByteArray(DatabaseKey::kSaltBytes, '\1'),
                          QByteArray(DatabaseKey::kKeyBytes, '\2'));
    EXPECT_EQ(DatabaseKey::FromText(key.ToText()), key);
    // Empty text, too few parts, non-hex words, text missing its last two characters and text with
    // an extra part each give an empty key.
    for (const QString &text : {QString(), QStringLiteral("00:11"), QStringLiteral("no key"),
                                key.ToText().chopped(2), QString(key.ToText() + QStringLiteral(":00"))}) {
        EXPECT_TRUE(DatabaseKey::FromText(text).IsEmpty()) << qPrintable(text);
    }
}

TEST(DatabaseKeyTest, AFileTooShortForASaltHasNone) {
    const QString path = StationFixture::Path() + QStringLiteral(".short");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("short");
    file.close();
    // Five bytes are fewer than a salt, so ReadSalt gives empty; a missing file also gives empty.
    EXPECT_TRUE(DatabaseKey::ReadSalt(path).isEmpty());
    EXPECT_TRUE(DatabaseKey::ReadSalt(path + QStringLiteral(".missing")).isEmpty());
}

// RFC 6070's vectors, and the library's general routine for the lengths and counts used here.
TEST(KeyDerivationTest, MatchesTheStandardAndTheLibrary) {
    // The arguments are password, salt, iteration count and output length in bytes.
    EXPECT_EQ(keys::Pbkdf2HmacSha1("password", "salt", 1, 20).toHex(),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(keys::Pbkdf2HmacSha1("password", "salt", 4096, 20).toHex(),
              "4b007901b765489abead49d926f721d065a429c1");
    // 25 bytes is longer than one 20-byte SHA-1 output, so a second block of the derived key is
    // checked.
    EXPECT_EQ(
        keys::Pbkdf2HmacSha1("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25)
            .toHex(),
        "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    const QByteArray longPassword(100, 'p');
    // Each password and count is compared with OpenSSL's PKCS5_PBKDF2_HMAC with SHA-1 and 32 bytes
    // of output; the 100-byte password is longer than SHA-1's 64-byte block, so HMAC must first
    // hash the key.
    for (const QByteArray &password : {QByteArray("QR58TN36VK"), longPassword}) {
        for (const int iterations : {1, 2, 3, 1000, 64000}) {
            const QByteArray salt("0123456789abcdef");
            QByteArray expected(32, '\0');
            ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                        reinterpret_cast<const unsigned char *>(salt.constData()),
                                        static_cast<int>(salt.size()), iterations, EVP_sha1(), 32,
                                        reinterpret_cast<unsigned char *>(expected.data())),
                      1);
            EXPECT_EQ(keys::Pbkdf2HmacSha1(password, salt, iterations, 32), expected) << iterations;
        }
    }
    // An iteration count of 0 gives an empty result instead of a key.
    EXPECT_TRUE(keys::Pbkdf2HmacSha1("password", "salt", 0, 20).isEmpty());
}

TEST(DatabaseKeyTest, TheCheckWithTheFilesRawKeyJudgesAsWithThePassword) {
    const QString path = StationFixture::Build();
    ASSERT_FALSE(path.isEmpty());
    const DatabaseKey key = KeyOf(path);
    ASSERT_FALSE(key.IsEmpty());
    EXPECT_TRUE(IsStationDatabase(path));
    // The check with the file's raw key must reach the same verdict as the check without one, and
    // a fitting but wrong key must fail.
    EXPECT_TRUE(IsStationDatabase(path, key));
    const DatabaseKey wrong(DatabaseKey::ReadSalt(path), QByteArray(DatabaseKey::kKeyBytes, '\x55'));
    EXPECT_FALSE(IsStationDatabase(path, wrong));

    // A file cut short fails either way.
    QFile file(path);
    // Halving the file must make both forms of the check report false.
    ASSERT_TRUE(file.resize(file.size() / 2));
    EXPECT_FALSE(IsStationDatabase(path));
    EXPECT_FALSE(IsStationDatabase(path, key));
}

} // namespace
} // namespace quarvel

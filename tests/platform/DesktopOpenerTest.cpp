// Handing addresses to the desktop's opener: a stand-in xdg-open on PATH says what a real one
// says when it finds a program, finds none, or is not installed.

#include "platform/DesktopLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel {
namespace {

struct OpenerCase {
    const char *name;
    const char *script; // the stand-in's body, or nullptr for no xdg-open at all
    bool failed;
};

void PrintTo(const OpenerCase &c, std::ostream *out) {
    *out << c.name;
}

class DesktopOpenerTest : public ::testing::TestWithParam<OpenerCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bin.isValid());
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }
    void TearDown() override { qputenv("PATH", m_path); }

    void WriteOpener(const char *body) {
        QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The stand-in keeps what it was given, so the test sees the address arrive whole.
        script.write(QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/given\"\n") + body + '\n');
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QByteArray Given() const {
        QFile given(m_bin.filePath(QStringLiteral("given")));
        return given.open(QIODevice::ReadOnly) ? given.readAll() : QByteArray();
    }

    QTemporaryDir m_bin;
    QByteArray m_path;
};

TEST_P(DesktopOpenerTest, SaysWhenNothingOpenedTheAddress) {
    if (GetParam().script != nullptr) {
        WriteOpener(GetParam().script);
    }
    bool failed = false;
    const QUrl address(QStringLiteral("http://127.0.0.1/help page?a=1&b=2"));
    OpenWithDesktop(address, [&failed] { failed = true; });
    if (GetParam().failed) {
        EXPECT_TRUE(QTest::qWaitFor([&failed] { return failed; }, 10000));
    } else {
        // The stand-in ends at once; what it said has arrived once its address was written and
        // the event loop had a moment more.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Given().isEmpty(); }, 10000));
        QTest::qWait(300);
        EXPECT_FALSE(failed);
    }
    if (GetParam().script != nullptr) {
        EXPECT_EQ(QUrl(QString::fromUtf8(Given())), address);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopOpenerTest,
                         ::testing::Values(OpenerCase{"AProgramTookIt", "exit 0", false},
                                           // What xdg-open says when no program is found for it.
                                           OpenerCase{"NoProgramForIt", "exit 3", true},
                                           OpenerCase{"TheOpenerCrashed", "kill -SEGV $$", true},
                                           OpenerCase{"NoOpenerInstalled", nullptr, true}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(DesktopOpenerAddressTest, AnInvalidAddressFailsAtOnce) {
    bool failed = false;
    OpenWithDesktop(QUrl(), [&failed] { failed = true; });
    EXPECT_TRUE(failed);
}

} // namespace
} // namespace quarvel

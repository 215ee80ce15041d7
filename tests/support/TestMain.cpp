// The main of every unit and component test: Qt on the offscreen platform unless told otherwise,
// one QApplication for the process, and fresh folders for each test.

#include "IsolatedFolders.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FolderPerTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo &) override {
        m_folders = std::make_unique<quarvel::testing::IsolatedFolders>();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { m_folders.reset(); }

private:
    std::unique_ptr<quarvel::testing::IsolatedFolders> m_folders;
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QUARVEL_SOURCE_DIR")) {
        qputenv("QUARVEL_SOURCE_DIR", QUARVEL_TEST_SOURCE_DIR);
    }
    if (qEnvironmentVariableIsEmpty("QUARVEL_BIN_DIR")) {
        qputenv("QUARVEL_BIN_DIR", QUARVEL_TEST_BIN_DIR);
    }
    // The tests read English texts and C-locale formats whatever the developer's locale; a test that
    // wants another language sets it itself (UserLanguage).
    qputenv("LC_ALL", "C");
    qunsetenv("LANGUAGE");
    // A session bus that a test did not start itself must never be reached by accident.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FolderPerTest);
    return RUN_ALL_TESTS();
}

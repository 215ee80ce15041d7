// Where the file dialogs start: home first, then where the user last chose a file.

#include "player/ui/FileDialogFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

TEST(FileDialogFolderTest, HomeFirstThenTheLastChosenFilesFolderWhileItExists) {
    FileDialogFolder folder;
    EXPECT_EQ(folder.Start(), QDir::homePath()); // not the folder the player was started from

    auto chosen = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(chosen->isValid());
    folder.Remember(chosen->filePath(QStringLiteral("stations.m3u")));
    EXPECT_EQ(folder.Start(), chosen->path());

    folder.Remember(QString()); // a cancelled dialog
    EXPECT_EQ(folder.Start(), chosen->path());

    chosen.reset(); // the folder is gone
    EXPECT_EQ(folder.Start(), QDir::homePath());
}

} // namespace
} // namespace quarvel

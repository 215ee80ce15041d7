// The status line's rules that need no window: how much of a stream title it shows.

#include "player/ui/StatusTextRules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel {
namespace {

struct TitleCase {
    const char *name;
    QString title;
    QString shown;
};

void PrintTo(const TitleCase &c, std::ostream *out) {
    *out << c.name;
}

const QString kEllipsis = QStringLiteral("\u2026");
// A family emoji: seven code units, one character on screen.
const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
// "e" and a combining acute accent: two code units, one character.
const QString kAccented = QStringLiteral("e\u0301");

class ShownTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ShownTitleTest, CutsLongTitlesOnACharacterBoundary) {
    EXPECT_EQ(ShownTitle(GetParam().title), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTitleTest,
    ::testing::Values(
        TitleCase{"Empty", {}, {}},
        TitleCase{"Short", QStringLiteral("Artist - Title"), QStringLiteral("Artist - Title")},
        TitleCase{"ExactlyTheLimit", QString(200, u'a'), QString(200, u'a')},
        TitleCase{"OneOver", QString(201, u'a'), QString(200, u'a') + kEllipsis},
        TitleCase{"FourThousand", QString(4000, u'x'), QString(200, u'x') + kEllipsis},
        // 199 letters then an emoji: 206 code units but 200 characters, all shown.
        TitleCase{"EmojiAtTheLimitIsWhole", QString(199, u'a') + kFamily, QString(199, u'a') + kFamily},
        // The 200th character is an emoji and more follow: it stays whole.
        TitleCase{"EmojiBeforeTheCutIsWhole", QString(199, u'a') + kFamily + QStringLiteral("bc"),
                  QString(199, u'a') + kFamily + kEllipsis},
        TitleCase{"AccentNotSeparated", QString(199, u'a') + kAccented + QStringLiteral("z"),
                  QString(199, u'a') + kAccented + kEllipsis}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(StatusTextTest, ShowsTheCutTitleAfterTheStation) {
    PlaybackSnapshot state;
    state.selectedPosition = 1;
    state.playing = true;
    state.playingPosition = 1;
    state.streamTitle = QString(300, u'x');
    const std::optional<QString> text = StatusTextFor(state, QStringLiteral("Radio"));
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QString(200, u'x') + kEllipsis));
    EXPECT_FALSE(text->contains(QString(201, u'x')));
}

} // namespace
} // namespace quarvel

/*
 * Checks how CHyperLink turns a link kind, target and subject into the address for the desktop,
 * and what it does when opening fails. BuildHyperlinkCommand is tested directly on a table of
 * cases. The other tests give a link an opener callback that either records the URL or calls the
 * failure callback it is handed, and a MessageRecorder that collects the messages shown. OpenLink
 * is expected to return true when it reaches the opener, even if the opener then reports failure.
 */
#include "player/skin/CHyperLink.h"

#include "platform/DesktopTexts.h"
#include "platform/MessageRecorder.h"
#include "player/skin/SkinTexts.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// One row of the command table. The expected texts show that a scheme already present in any
// letter case is kept and a missing one is added. A subject is appended unencoded to mail
// addresses only.
struct CommandCase {
    LinkKind kind;
    const char *target;
    const char *subject;
    const char *expected;
};

class HyperlinkCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(HyperlinkCommandTest, BuildsTheCommandForTheDesktop) {
    const CommandCase &c = GetParam();
    EXPECT_EQ(BuildHyperlinkCommand(c.kind, QString::fromLatin1(c.target), QString::fromLatin1(c.subject)),
              QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HyperlinkCommandTest,
    ::testing::Values(
        CommandCase{LinkKind::Mail, "help@example.org", "", "mailto:help@example.org"},
        CommandCase{LinkKind::Mail, "MAILTO:help@example.org", "", "MAILTO:help@example.org"},
        CommandCase{LinkKind::Mail, "MailTo:help@example.org", "Hi", "MailTo:help@example.org?subject=Hi"},
        CommandCase{LinkKind::Mail, "help@example.org", "Quarvel support",
                    "mailto:help@example.org?subject=Quarvel support"},
        CommandCase{LinkKind::Web, "www.example.org", "", "http://www.example.org"},
        CommandCase{LinkKind::Web, "HTTP://www.example.org", "", "HTTP://www.example.org"},
        CommandCase{LinkKind::Web, "http://www.example.org/a", "ignored", "http://www.example.org/a"},
        CommandCase{LinkKind::Document, "/opt/quarvel/Help/qstart.html", "", "/opt/quarvel/Help/qstart.html"},
        CommandCase{LinkKind::None, "www.example.org", "", ""}));

TEST(HyperLinkTest, OpensTheBuiltAddressThroughTheDesktop) {
    CHyperLink link(QStringLiteral("support"));
    QList<QUrl> opened;
    // The opener only records the address and never calls the failure callback, so no message may
    // appear.
    link.SetOpener([&opened](const QUrl &url, const std::function<void()> &) { opened.append(url); });
    link.SetLink(LinkKind::Web, QStringLiteral("www.example.org"));
    MessageRecorder recorder;
    EXPECT_TRUE(link.OpenLink());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("http://www.example.org")));
    EXPECT_TRUE(recorder.Shown().isEmpty());
}

struct FailureCase {
    LinkKind kind;
    const text::UiText *message;
    const char *address; // as the message shows it, to copy
};

class HyperLinkFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HyperLinkFailureTest, FailureShowsTheKindsMessage) {
    CHyperLink link(QStringLiteral("link"));
    // This opener reports failure at once, so the link must show the kind's message followed by
    // the address to copy.
    link.SetOpener([](const QUrl &, const std::function<void()> &failed) { failed(); });
    link.SetLink(GetParam().kind, QStringLiteral("someone@example.org"));
    MessageRecorder recorder;
    EXPECT_TRUE(link.OpenLink());
    EXPECT_EQ(recorder.Texts(), QStringList{*GetParam().message +
                                            QStringLiteral("\n\nYou can copy the address from "
                                                           "here:\n") +
                                            QLatin1String(GetParam().address)});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HyperLinkFailureTest,
    ::testing::Values(FailureCase{LinkKind::Mail, &text::kNoMailProgram, "someone@example.org"},
                      FailureCase{LinkKind::Web, &text::kNoBrowser, "http://someone@example.org"},
                      FailureCase{LinkKind::Document, &text::kNoBrowser, "someone@example.org"}));

TEST(HyperLinkTest, UnknownKindOpensNothingAndSaysNothing) {
    CHyperLink link(QStringLiteral("link"));
    bool called = false;
    link.SetOpener([&called](const QUrl &, const std::function<void()> &) { called = true; });
    MessageRecorder recorder;
    // Without a SetLink call the link has no kind, so OpenLink returns false before the opener is
    // reached.
    EXPECT_FALSE(link.OpenLink());
    EXPECT_FALSE(called);
    EXPECT_TRUE(recorder.Shown().isEmpty());
}

} // namespace
} // namespace quarvel

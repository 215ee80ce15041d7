/*
 * Runs the whole update dialog against a local test server. Each test publishes a package and an
 * update page in a site folder, starts the server with switches that shape its answers, and builds
 * a CUpdateDlg whose environment points at isolated folders and the fake player. It then clicks
 * Start and pumps events until the run ends. Status and progress signals and the player's calls
 * all go, in order, into the one list m_events, which tests compare with expected sequences. The
 * server's request logs, the installed catalogue and the data folder's contents show what the run
 * did.
 */
#include "updater/CDatabaseDownloader.h"
#include "updater/CUpdateDlg.h"
#include "updater/DatabaseCopy.h"
#include "updater/UpdateServer.h"

#include "ArchiveFiles.h"
#include "FakeStationFile.h"
#include "LocalUpdateServer.h"
#include "platform/CSettingsStore.h"
#include "platform/MessageRecorder.h"
#include "stationdb/UpdateLock.h"
#include "tests/support/IsolatedFolders.h"
#include "tests/support/LoopbackCertificate.h"
#include "updater/UpdaterTexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace quarvel {
namespace {

using testing::FakeCatalogue;

// Written to the settings in SetUp and expected at the start of every reported user agent.
const QString kUid = QStringLiteral("6f1c2a7e-93b4-4d6e-8a0f-2b5c7d9e1f30");
// Package path under the site folder, and the path content the update page announces.
const QString kPackagePath = QStringLiteral("quarveldb/quarveldb.exe");

// Polls done while handling events for at most 20 ms at a time, so replies, timers and queued
// signals reach the dialog. It returns false once the deadline passes instead of hanging the
// suite; the default is 20 seconds.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Finds a dialog child by its "controlId" property, returning the first match in findChildren
// order or nullptr when none carries the id.
template <typename Widget> Widget *Control(QWidget *dialog, int id) {
    for (Widget *widget : dialog->findChildren<Widget *>()) {
        if (widget->property("controlId").toInt() == id) {
            return widget;
        }
    }
    return nullptr;
}

// The running player as the sequence meets it: what it is asked goes into the events, in order.
class FakePlayer final : public PlayerHandOver {
public:
    // The list is held by reference and must outlive the player; the fixture declares m_events
    // before m_player, so it exists when the player is built.
    explicit FakePlayer(QStringList &events)
        : m_events(events) {}
    // Answers with running as the closed flag, so a player that was not running reports that
    // nothing was closed. With answerLater the answer is kept in pending for the test to give
    // later.
    void Close(std::function<void(bool closed)> done) override {
        m_events << QStringLiteral("player: close");
        if (answerLater) {
            pending = std::move(done);
            return;
        }
        done(running);
    }
    // Always reports a successful start.
    bool Start() override {
        m_events << QStringLiteral("player: start");
        return true;
    }
    // What Close reports; false stands for no player running.
    bool running = true;
    bool answerLater = false;
    // The held Close answer, set only while answerLater is true.
    std::function<void(bool closed)> pending;

private:
    QStringList &m_events;
};

// Same texts the fake player records, for matching events.
const QString kPlayerClosed = QStringLiteral("player: close");
const QString kPlayerStarted = QStringLiteral("player: start");

// The prefixes let status and progress share one list; WithoutDownloadProgress tells them apart by
// "S:".
QString S(const QString &status) {
    return QStringLiteral("S:") + status;
}
QString P(int position) {
    return QStringLiteral("P:") + QString::number(position);
}

class UpdateSequenceTest : public ::testing::Test {
protected:
    // Proxy variables are cleared so every request goes straight to the loopback server; only the
    // proxy test sets one again.
    void SetUp() override {
        for (const char *name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            qunsetenv(name);
        }
        const QString root = testing::IsolatedFolders::Current().Root();
        m_site = root + QStringLiteral("/site");
        m_temp = root + QStringLiteral("/tmp/");
        m_data = testing::IsolatedFolders::Current().DataFolder();
        // The package path needs the quarveldb subfolder in the site.
        ASSERT_TRUE(QDir().mkpath(m_site + QStringLiteral("/quarveldb")));
        ASSERT_TRUE(QDir().mkpath(m_temp));
        ASSERT_TRUE(QDir().mkpath(m_data));
        ASSERT_TRUE(CSettingsStore().WriteQuarvelUid(kUid));

        // Old catalogue: the user's playlist holds stations 10, 500 and 20. Station 500 is missing
        // from the new catalogue, so a merged install is expected to keep {10,1} and {20,3} and
        // drop {500,2}. The new catalogue's own playlist entry {30,1} does not appear in the
        // merged result.
        m_old = FakeCatalogue{
            {{10, QStringLiteral("Rock")}, {20, QStringLiteral("Jazz")}, {500, QStringLiteral("Mine")}},
            {{10, 1}, {500, 2}, {20, 3}}};
        ASSERT_TRUE(WriteFakeCatalogue(DatabasePath(), m_old));
        m_new = FakeCatalogue{
            {{10, QStringLiteral("Rock")}, {20, QStringLiteral("Jazz")}, {30, QStringLiteral("News")}},
            {{30, 1}}};
        ASSERT_TRUE(PublishPackage(m_new, testing::ArchiveKind::Zip));
    }

    QString DatabasePath() const { return m_data + QStringLiteral("/quarvel.dat"); }
    QString PackageFile() const { return m_site + QLatin1Char('/') + kPackagePath; }

    // The new catalogue, made about 200 KB large so that the download takes many reads.
    bool PublishPackage(const FakeCatalogue &catalogue, testing::ArchiveKind kind) {
        // Built outside the site folder, so only the archive is served.
        const QString built = testing::IsolatedFolders::Current().Root() + QStringLiteral("/built.dat");
        // 150000 bytes of seeded random padding: the same bytes every run, and not shrunk by
        // compression, so the package stays large. 150000 / 4 = 37500 quint32 values fill the
        // buffer exactly.
        QByteArray padding(150000, '\0');
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32 *>(padding.data()), padding.size() / 4);
        QFile file(built);
        if (!WriteFakeCatalogue(built, catalogue, padding) || !file.open(QIODevice::ReadOnly)) {
            return false;
        }
        // The archive holds a single entry, newquarvel.dat, with the built catalogue's bytes.
        return testing::WriteArchive(PackageFile(), kind, {{"newquarvel.dat", file.readAll(), {}}});
    }

    std::unique_ptr<CUpdateDlg> MakeDialog(const testing::LocalUpdateServer &server,
                                           const QString &localVersion,
                                           qint64 maxPackageBytes = CDatabaseDownloader::kMaxPackageBytes) {
        return MakeDialog(server.BaseAddress(), localVersion, maxPackageBytes);
    }
    std::unique_ptr<CUpdateDlg> MakeDialog(const QString &baseAddress, const QString &localVersion,
                                           qint64 maxPackageBytes = CDatabaseDownloader::kMaxPackageBytes) {
        // Unless a test has set m_copy before calling this, the copy factory is empty. The player
        // is shared with the fixture, so its events land in m_events.
        UpdateEnvironment environment;
        environment.localVersion = localVersion;
        environment.baseAddress = baseAddress;
        environment.databasePath = DatabasePath();
        environment.packageFolder = m_data;
        environment.mergeDatabase = &testing::FakeStationFile::Create;
        environment.databaseCopy = m_copy;
        environment.waitMs = 100;
        environment.maxPackageBytes = maxPackageBytes;
        environment.player = m_player;
        auto dialog = std::make_unique<CUpdateDlg>(std::move(environment));
        // The dialog is the connection context, so the lambdas stop with it; they capture the
        // fixture to append to m_events.
        QObject::connect(dialog.get(), &CUpdateDlg::StatusChanged, dialog.get(),
                         [this](const QString &status) { m_events << S(status); });
        QObject::connect(dialog.get(), &CUpdateDlg::ProgressChanged, dialog.get(),
                         [this](int position) { m_events << P(position); });
        return dialog;
    }

    // Clicks Start Update and waits until the run has ended.
    bool RunToEnd(CUpdateDlg &dialog) {
        Control<QPushButton>(&dialog, CUpdateDlg::kStartUpdateId)->click();
        // Returns false if the run has not ended within WaitFor's default timeout.
        return WaitFor([&dialog] { return !dialog.IsBusy(); });
    }

    // The events with the download's own progress moves taken out (checked separately).
    QStringList WithoutDownloadProgress(QList<int> &downloadPositions) const {
        QStringList kept;
        bool downloading = false;
        for (const QString &event : m_events) {
            if (event == S(text::kStatusDownloading)) {
                downloading = true;
            } else if (event.startsWith(QStringLiteral("S:"))) {
                downloading = false;
            } else if (downloading) {
                downloadPositions << event.mid(2).toInt();
                continue;
            }
            kept << event;
        }
        return kept;
    }

    // The state after a failed run: not busy, Start enabled again, and Cancel enabled with the
    // Close label.
    void ExpectReset(CUpdateDlg &dialog) const {
        EXPECT_FALSE(dialog.IsBusy());
        EXPECT_TRUE(Control<QPushButton>(&dialog, CUpdateDlg::kStartUpdateId)->isEnabled());
        QPushButton *cancel = Control<QPushButton>(&dialog, CUpdateDlg::kCancelUpdateId);
        EXPECT_TRUE(cancel->isEnabled());
        EXPECT_EQ(cancel->text(), text::kCloseUpdates);
    }

    // Reads the installed database back; a failed read is recorded as a test failure and an empty
    // catalogue is returned.
    FakeCatalogue Installed() const {
        FakeCatalogue catalogue;
        EXPECT_TRUE(ReadFakeCatalogue(DatabasePath(), catalogue));
        return catalogue;
    }

    QString m_site, m_temp, m_data;
    FakeCatalogue m_old, m_new;
    // Factory handed to the environment; tests replace it with refusing or slow copies.
    std::function<std::unique_ptr<DatabaseCopy>()> m_copy;
    QStringList m_events;
    // Built after m_events, which it references, and shared with every dialog the fixture makes.
    std::shared_ptr<FakePlayer> m_player = std::make_shared<FakePlayer>(m_events);
};

// A fresh dialog: Ready status, position 0, bar disabled, and Start as the enabled default button;
// no request is made.
TEST_F(UpdateSequenceTest, DialogOpensReady) {
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("12"));
    EXPECT_EQ(dialog->windowTitle(), text::kUpdateDialogCaption);
    EXPECT_FALSE(dialog->windowIcon().pixmap(16, 16).isNull());
    EXPECT_FALSE(dialog->windowIcon().pixmap(32, 32).isNull());
    EXPECT_EQ(dialog->StatusText(), text::kStatusReady);
    EXPECT_EQ(dialog->ProgressPosition(), 0);
    EXPECT_FALSE(Control<QProgressBar>(dialog.get(), CUpdateDlg::kProgressId)->isEnabled());
    QPushButton *start = Control<QPushButton>(dialog.get(), CUpdateDlg::kStartUpdateId);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(start->isDefault());
    EXPECT_EQ(start->text(), text::kStartUpdate);
    EXPECT_EQ(Control<QPushButton>(dialog.get(), CUpdateDlg::kCancelUpdateId)->text(), text::kCancelUpdate);
    EXPECT_NE(Control<QLabel>(dialog.get(), CUpdateDlg::kStatusLabelId), nullptr);
}

TEST_F(UpdateSequenceTest, EqualVersionNeedsNoUpdate) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(m_site);
    ASSERT_TRUE(server.IsRunning());
    auto dialog = MakeDialog(server, QStringLiteral("12"));

    ASSERT_TRUE(RunToEnd(*dialog));
    // Starting moves the bar to 3 and 5, and each check attempt moves it through 7, 11, 15 and 18.
    // Equal versions jump to 100.
    EXPECT_EQ(m_events, (QStringList{S(text::kStatusStarting), P(3), P(5), S(text::kStatusChecking), P(7),
                                     P(11), P(15), P(18), P(100), S(text::kStatusAlreadyLatest)}));
    EXPECT_EQ(dialog->ProgressPosition(), 100);
    // Unlike after a failure, Start stays disabled when nothing is left to do.
    EXPECT_FALSE(Control<QPushButton>(dialog.get(), CUpdateDlg::kStartUpdateId)->isEnabled());
    QPushButton *cancel = Control<QPushButton>(dialog.get(), CUpdateDlg::kCancelUpdateId);
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_EQ(cancel->text(), text::kCloseUpdates);
    // One check and neither report nor package requests: equal versions end the run before both.
    EXPECT_EQ(server.Requests(QStringLiteral("check")).size(), 1);
    EXPECT_TRUE(server.Requests(QStringLiteral("report")).isEmpty());
    EXPECT_TRUE(server.Requests(QStringLiteral("package")).isEmpty());
    EXPECT_EQ(Installed().playlist, m_old.playlist);
}

TEST_F(UpdateSequenceTest, NewerVersionIsDownloadedMergedAndInstalled) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(m_site);
    ASSERT_TRUE(server.IsRunning());
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    QList<int> downloadPositions;
    // The full order with the download's own moves taken out: the player is asked to close only
    // after the download completed. The install then moves the bar through 92, 94, 96 and 100.
    EXPECT_EQ(WithoutDownloadProgress(downloadPositions), (QStringList{S(text::kStatusStarting),
                                                                       P(3),
                                                                       P(5),
                                                                       S(text::kStatusChecking),
                                                                       P(7),
                                                                       P(11),
                                                                       P(15),
                                                                       P(18),
                                                                       S(text::kStatusUpdatesAvailable),
                                                                       P(20),
                                                                       S(text::kStatusInitializingDownload),
                                                                       P(24),
                                                                       S(text::kStatusDownloading),
                                                                       S(text::kStatusDownloadCompleted),
                                                                       kPlayerClosed,
                                                                       P(92),
                                                                       P(94),
                                                                       P(96),
                                                                       P(100),
                                                                       S(text::kStatusUpdateCompleted)}));
    // The server sent the length: the bar moved in proportion, from 24 up to 90.
    ASSERT_GE(downloadPositions.size(), 10);
    // Moves never go back, start above the Initializing position 24, and end at 90.
    EXPECT_TRUE(std::is_sorted(downloadPositions.begin(), downloadPositions.end()));
    EXPECT_GT(downloadPositions.first(), 24);
    EXPECT_EQ(downloadPositions.last(), 90);

    const QList<QJsonObject> reports = server.Requests(QStringLiteral("report"));
    ASSERT_EQ(reports.size(), 1);
    // Local version 11 and server version 12 fill the numbers in the user agent.
    EXPECT_EQ(reports[0][QStringLiteral("user_agent")].toString(),
              kUid + QStringLiteral("/QVDB:11-12 [Linux]"));
    ASSERT_EQ(server.Requests(QStringLiteral("package")).size(), 1);
    // The server logged the package as fully sent.
    EXPECT_TRUE(server.Requests(QStringLiteral("package"))[0][QStringLiteral("complete")].toBool());

    // The new catalogue with the user's playlist, less the station that is gone.
    const FakeCatalogue installed = Installed();
    EXPECT_EQ(installed.genreOne, m_new.genreOne);
    // The merged playlist traced in SetUp: station 500 is gone from the new catalogue.
    EXPECT_EQ(installed.playlist, (QList<MergeEntry>{{10, 1}, {20, 3}}));
    // Only the database remains in the data folder: no package and no working folder.
    EXPECT_EQ(QDir(m_data).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quarvel.dat")});
    EXPECT_FALSE(QFile::exists(m_temp + text::kNewDatabaseFileName));
    EXPECT_FALSE(Control<QPushButton>(dialog.get(), CUpdateDlg::kStartUpdateId)->isEnabled());
    EXPECT_EQ(Control<QPushButton>(dialog.get(), CUpdateDlg::kCancelUpdateId)->text(), text::kCloseUpdates);

    // The player it closed is started again when the updater ends, once.
    EXPECT_FALSE(m_events.contains(kPlayerStarted));
    // Closing the finished dialog starts the player it closed, exactly once and as the last event.
    Control<QPushButton>(dialog.get(), CUpdateDlg::kCancelUpdateId)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m_events.count(kPlayerStarted), 1);
    EXPECT_EQ(m_events.last(), kPlayerStarted);
}

// How a run ends decides nothing about the player: whenever this updater closed it, it starts it
// again as it ends; a run that never came to the install left it playing.
struct HandOverCase {
    const char *name;
    // Version the update page announces, against local version 11.
    const char *serverVersion; // null: no server answers
    bool playerRunning;
    // A .held file beside the database makes the fake merge fail.
    bool mergeFails;
    // Whether the player is asked to close during the run.
    bool closed;
    // Whether the player is started once the dialog is rejected.
    bool started;
};

void PrintTo(const HandOverCase &c, std::ostream *out) {
    *out << c.name;
}

class PlayerHandOverSequenceTest : public UpdateSequenceTest,
                                   public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(PlayerHandOverSequenceTest, ClosedOnlyForTheInstallAndStartedAgainAtTheEnd) {
    const HandOverCase &c = GetParam();
    m_player->running = c.playerRunning;
    // The file only needs to exist; it closes when this block ends.
    if (c.mergeFails) {
        QFile held(DatabasePath() + QStringLiteral(".held"));
        ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<testing::LocalUpdateServer> server;
    QString base;
    if (c.serverVersion != nullptr) {
        ASSERT_TRUE(testing::WriteUpdatePage(
            m_site, testing::UpdatePageLines(QString::fromLatin1(c.serverVersion), kPackagePath)));
        server = std::make_unique<testing::LocalUpdateServer>(m_site);
        base = server->BaseAddress();
    } else {
        // A server started and destroyed at once leaves a base address where nobody listens.
        const testing::LocalUpdateServer gone(m_site);
        base = gone.BaseAddress(); // nobody listens there once it has gone
    }
    auto dialog = MakeDialog(base, QStringLiteral("11"));
    // Catches the messages the run shows, such as the merge failure.
    MessageRecorder recorder;
    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(m_events.contains(kPlayerClosed), c.closed);
    EXPECT_FALSE(m_events.contains(kPlayerStarted)); // not while the dialog is open
    // Ending the idle dialog is what starts a closed player again.
    dialog->reject();
    EXPECT_EQ(m_events.count(kPlayerStarted), c.started ? 1 : 0);
}

// Traced cases: a failed check or equal versions never reach the install, so nothing is closed or
// started. A failing merge comes after the close, so the player is still started again. A player
// that was not running reports nothing closed, so none is started.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerHandOverSequenceTest,
                         ::testing::Values(HandOverCase{"CheckFails", nullptr, true, false, false, false},
                                           HandOverCase{"AlreadyLatest", "11", true, false, false, false},
                                           HandOverCase{"MergeFails", "12", true, true, true, true},
                                           HandOverCase{"Installed", "12", true, false, true, true},
                                           HandOverCase{"NoPlayerWasRunning", "12", false, false, true,
                                                        false}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(UpdateSequenceTest, AQuitWhileThePlayerIsClosingStartsItAgainAndInstallsNothing) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    QFile oldFile(DatabasePath());
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    const QByteArray before = oldFile.readAll();
    oldFile.close();
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    // Close keeps its answer, so the run waits at the hand-over.
    m_player->answerLater = true;
    Control<QPushButton>(dialog.get(), CUpdateDlg::kStartUpdateId)->click();
    // Waits until the run has asked the player to close.
    ASSERT_TRUE(WaitFor([this] { return static_cast<bool>(m_player->pending); }));

    // The player goes a moment after the user has quit.
    QTimer::singleShot(200, [this] { std::exchange(m_player->pending, nullptr)(true); });
    MessageRecorder recorder;
    // The scripted Yes answers the quit question.
    recorder.ScriptAnswers({MessageAnswer::Yes});
    dialog->reject();
    EXPECT_EQ(recorder.Texts(), QStringList{text::kQuitQuestion});
    // By the time reject returns, the player has been started once.
    EXPECT_EQ(m_events.count(kPlayerStarted), 1);
    // Lets queued work run before the old file is compared byte for byte.
    QCoreApplication::processEvents();
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(oldFile.readAll(), before);
}

// Another user's link at the name the package used to be unpacked to in the shared temporary
// folder: the update neither follows it nor removes it, and still completes.
TEST_F(UpdateSequenceTest, ALinkPlantedAtTheOldTemporaryNameIsLeftAlone) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    const QString victim = m_temp + QStringLiteral("victim.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    // Old temporary name in the shared temp folder, made a link to the victim file.
    const QString planted = m_temp + text::kNewDatabaseFileName;
    ASSERT_TRUE(QFile::link(victim, planted));
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kStatusUpdateCompleted);
    // The link still points at the victim, and the victim's content is unchanged.
    EXPECT_EQ(QFileInfo(planted).symLinkTarget(), victim);
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
    EXPECT_EQ(Installed().genreOne, m_new.genreOne);
    // Nothing but the database remains, hidden folders included.
    EXPECT_EQ(QDir(m_data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("quarvel.dat")})
        << "the private working folder goes when the update is done";
}

TEST_F(UpdateSequenceTest, WithoutALengthTheBarStepsByOneForEverySecondRead) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    // The server leaves out the package length, so the bar cannot move in proportion.
    testing::LocalUpdateServer server(m_site, {QStringLiteral("--no-length")});
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kStatusUpdateCompleted);
    QList<int> downloadPositions;
    WithoutDownloadProgress(downloadPositions);
    ASSERT_GE(downloadPositions.size(), 3);
    // takeLast removes the final 90 so the loop checks only the steps.
    EXPECT_EQ(downloadPositions.takeLast(), 90); // the package-ready position
    // The first step is one above the Initializing position 24, and each later one is one more.
    int expected = 25;
    for (int position : downloadPositions) {
        EXPECT_EQ(position, expected++);
    }
    EXPECT_LE(downloadPositions.size(), 56); // at most one step for every second of the first 112 reads
}

// A 404 on every check: each of the three attempts moves the bar 7 to 18 again, with a retry
// status between attempts. The run then ends with the check error and the dialog reset.
TEST_F(UpdateSequenceTest, CheckRefusedThreeTimesFailsAndResets) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(m_site, {QStringLiteral("--check-status"), QStringLiteral("404")});
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(m_events, (QStringList{S(text::kStatusStarting), P(3), P(5), S(text::kStatusChecking), P(7),
                                     P(11), P(15), P(18), S(text::kStatusCheckRetryDirect), P(7), P(11),
                                     P(15), P(18), S(text::kStatusCheckRetryProxy), P(7), P(11), P(15), P(18),
                                     S(text::kCheckError)}));
    EXPECT_EQ(server.Requests(QStringLiteral("check")).size(), 3);
    ExpectReset(*dialog);

    // A second run repeats the whole sequence.
    m_events.clear();
    ASSERT_TRUE(RunToEnd(*dialog));
    // The second run makes three more checks, six in all.
    EXPECT_EQ(server.Requests(QStringLiteral("check")).size(), 6);
    EXPECT_EQ(dialog->StatusText(), text::kCheckError);
}

// The three attempts go through the system's proxy settings, then directly, then through the proxy
// that the environment names. Here the environment names a proxy that refuses everything.
TEST_F(UpdateSequenceTest, AttemptsTrySystemProxyThenDirectThenTheNamedProxy) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(m_site, {QStringLiteral("--check-status"), QStringLiteral("404")});
    // A second server started with --proxy stands in for the proxy the environment names.
    testing::LocalUpdateServer proxy(m_site, {QStringLiteral("--proxy")});
    ASSERT_TRUE(proxy.IsRunning());
    qputenv("http_proxy", proxy.BaseAddress().toUtf8());
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    // Kept so the variable is removed again even when the run times out, before anything can stop
    // the test.
    const bool ended = RunToEnd(*dialog);
    qunsetenv("http_proxy");

    ASSERT_TRUE(ended);
    EXPECT_EQ(dialog->StatusText(), text::kCheckError);
    // One attempt reached the server itself; the other two went to the proxy.
    EXPECT_EQ(server.Requests(QStringLiteral("check")).size(), 1);
    const QList<QJsonObject> proxied = proxy.Requests(QStringLiteral("proxied"));
    ASSERT_EQ(proxied.size(), 2);
    for (const QJsonObject &request : proxied) {
        // A proxied request names the full check address as its path.
        EXPECT_EQ(request[QStringLiteral("path")].toString(), CheckAddress(server.BaseAddress()));
    }
}

// An error answer is never read as the update page, whatever it holds.
TEST_F(UpdateSequenceTest, BadRequestAnswerFailsTheCheck) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    // The answer carries the page but has status 400.
    testing::LocalUpdateServer server(m_site, {QStringLiteral("--check-status"), QStringLiteral("400")});
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kCheckError);
    EXPECT_TRUE(server.Requests(QStringLiteral("package")).isEmpty());
}

// 64 KiB is far more than any update page: a longer answer (here one endless line before the
// version lines) fails the check instead of growing without limit.
TEST_F(UpdateSequenceTest, AnOverlongAnswerFailsTheCheck) {
    QStringList lines = testing::UpdatePageLines(QStringLiteral("12"), kPackagePath);
    // 70 * 1024 = 71680 characters in one line, above the 64 KiB limit.
    lines.prepend(QString(70 * 1024, QLatin1Char('x')));
    ASSERT_TRUE(testing::WriteUpdatePage(m_site, lines));
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kCheckError);
    EXPECT_TRUE(server.Requests(QStringLiteral("package")).isEmpty());
}

// The package address answers 302 first: the downloader follows it and judges the final answer.
TEST_F(UpdateSequenceTest, ARedirectedPackageIsFollowed) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(m_site, {QStringLiteral("--redirect-package")});
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kStatusUpdateCompleted);
    // One redirect answer, then one package request at its target.
    EXPECT_EQ(server.Requests(QStringLiteral("redirect")).size(), 1);
    EXPECT_EQ(server.Requests(QStringLiteral("package")).size(), 1);
}

TEST_F(UpdateSequenceTest, VersionWithoutPathFailsWithoutFurtherAttempts) {
    // An empty path leaves the page with a version and no package line.
    ASSERT_TRUE(testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), QString())));
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kCheckError);
    // A page without a path fails at once: one request and no retry status.
    EXPECT_EQ(server.Requests(QStringLiteral("check")).size(), 1);
    EXPECT_FALSE(m_events.contains(S(text::kStatusCheckRetryDirect)));
    ExpectReset(*dialog);
}

TEST_F(UpdateSequenceTest, NoServerAtAllFailsTheCheckAfterThreeAttempts) {
    QString deadBase;
    {
        testing::LocalUpdateServer server(m_site);
        deadBase = server.BaseAddress(); // nobody listens there once the server has gone
    }
    // Built directly with only a base and a folder, without the fixture's connections, so m_events
    // stays empty.
    UpdateEnvironment environment;
    environment.baseAddress = deadBase;
    environment.packageFolder = m_data;
    environment.waitMs = 10;
    CUpdateDlg dialog(std::move(environment));
    ASSERT_TRUE(RunToEnd(dialog));
    EXPECT_EQ(dialog.StatusText(), text::kCheckError);
    ExpectReset(dialog);
}

struct DownloadFailure {
    const char *label;
    // Server switches that make the package download fail.
    QStringList switches;
    // Fewest package requests the run must make.
    int packageRequests;
    // A connection cut early can reach the client before the headers it carried; it is then one
    // more failed connection and tried again, up to the three attempts.
    int maxPackageRequests;
    friend void PrintTo(const DownloadFailure &value, std::ostream *out) { *out << value.label; }
};

class DownloadFailures : public UpdateSequenceTest, public ::testing::WithParamInterface<DownloadFailure> {};

TEST_P(DownloadFailures, ShowTheDownloadErrorAndLeaveNoPackage) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(m_site, GetParam().switches);
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kDownloadError);
    ExpectReset(*dialog);
    const qsizetype requests =
        server.Requests(QStringLiteral("package")).size() + server.Requests(QStringLiteral("missing")).size();
    EXPECT_GE(requests, GetParam().packageRequests);
    EXPECT_LE(requests, GetParam().maxPackageRequests);
    // A failed download leaves no package beside the database, and the old playlist stays.
    EXPECT_EQ(QDir(m_data).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quarvel.dat")});
    EXPECT_EQ(Installed().playlist, m_old.playlist);
}

INSTANTIATE_TEST_SUITE_P(
    Server, DownloadFailures,
    ::testing::Values(
        DownloadFailure{"packageRefused", {QStringLiteral("--package-status"), QStringLiteral("404")}, 1, 1},
        DownloadFailure{
            "connectionDropped", {QStringLiteral("--drop-after"), QStringLiteral("40000")}, 1, 3}),
    [](const ::testing::TestParamInfo<DownloadFailure> &caseInfo) {
        return std::string(caseInfo.param.label);
    });

// A package larger than the limit fails, whether the server announces its length (refused before
// the body) or not (cut off where it passes the limit).
class PackageLimits : public UpdateSequenceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PackageLimits, APackageOverTheLimitFailsTheDownload) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    const QStringList switches = GetParam() ? QStringList() : QStringList{QStringLiteral("--no-length")};
    testing::LocalUpdateServer server(m_site, switches);
    // A 2048-byte limit, far below the package of about 150000 bytes.
    auto dialog = MakeDialog(server, QStringLiteral("11"), 2048);

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kDownloadError);
    EXPECT_EQ(QDir(m_data).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quarvel.dat")});
    EXPECT_EQ(Installed().playlist, m_old.playlist);
}

INSTANTIATE_TEST_SUITE_P(Server, PackageLimits, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &caseInfo) {
                             return std::string(caseInfo.param ? "withLength" : "withoutLength");
                         });

TEST_F(UpdateSequenceTest, QuitDuringASlowDownloadStopsItAndRemovesTheTemporaryFiles) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    // The --slow-ms switch slows the server's sending so there is time to quit mid-download.
    testing::LocalUpdateServer server(m_site, {QStringLiteral("--slow-ms"), QStringLiteral("40")});
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    dialog->show();
    auto *downloader = dialog->findChild<CDatabaseDownloader *>();
    ASSERT_NE(downloader, nullptr);
    // Records the downloader's end, which comes after the dialog has already closed.
    QSignalSpy finished(downloader, &CDatabaseDownloader::DownloadFinished);

    // The dialog keeps handling events throughout the download.
    QElapsedTimer clock;
    // Longest gap between ticks of a 10 ms timer; a blocked event loop would make it large.
    qint64 longestGap = 0;
    qint64 lastTick = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    clock.start();
    ticker.start(10);

    Control<QPushButton>(dialog.get(), CUpdateDlg::kStartUpdateId)->click();
    ASSERT_TRUE(WaitFor([&] { return m_events.contains(S(text::kStatusDownloading)); }));
    ASSERT_TRUE(WaitFor([&] { return dialog->ProgressPosition() > 30; }));
    // The package on its way lies in a folder of the run's own, which only the user can enter.
    const QStringList during = QDir(m_data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // During the download the data folder holds the database and one run folder.
    ASSERT_EQ(during.size(), 2) << during.join(QLatin1Char(' ')).toStdString();
    // The run folder is whichever of the two entries is not the database.
    const QString runFolder = during.at(during.at(0) == QStringLiteral("quarvel.dat") ? 1 : 0);
    EXPECT_TRUE(runFolder.startsWith(QStringLiteral(".quarvelsync-")));
    // No group or other permission bit is set on the run folder.
    EXPECT_EQ(QFileInfo(m_data + QLatin1Char('/') + runFolder).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    MessageRecorder recorder;
    // The first quit question is answered No, the second Yes.
    recorder.ScriptAnswers({MessageAnswer::No, MessageAnswer::Yes});
    dialog->reject(); // No: everything goes on
    EXPECT_TRUE(dialog->IsBusy());
    EXPECT_TRUE(dialog->isVisible());
    const int positionAfterNo = dialog->ProgressPosition();
    // The download keeps moving the bar after the No.
    ASSERT_TRUE(WaitFor([&] { return dialog->ProgressPosition() > positionAfterNo; }));

    dialog->reject(); // Yes
    // Two questions were shown; the second is the quit question with the application's name as
    // caption and Yes/No buttons.
    ASSERT_EQ(recorder.Shown().size(), 2);
    EXPECT_EQ(recorder.Shown()[1].text, text::kQuitQuestion);
    EXPECT_EQ(recorder.Shown()[1].caption, ApplicationName());
    EXPECT_EQ(recorder.Shown()[1].buttons, MessageButtons::YesNo);
    // After the Yes, the dialog is idle, hidden and rejected at once, without waiting for the
    // downloader.
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }, 5000)); // at the next read
    // The second argument of the finished signal is 0 for the stopped download.
    EXPECT_EQ(finished[0][1].toInt(), 0);
    ticker.stop();
    EXPECT_LT(longestGap, 1000);
    // The run folder is gone, and the old playlist stays.
    EXPECT_EQ(QDir(m_data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("quarvel.dat")});
    EXPECT_EQ(Installed().playlist, m_old.playlist);
    EXPECT_TRUE(WaitFor(
        [&] {
            const QList<QJsonObject> packages = server.Requests(QStringLiteral("package"));
            // The server logs the package as sent only in part.
            return packages.size() == 1 && !packages[0][QStringLiteral("complete")].toBool();
        },
        10000));
}

// A player that does not let go of the database (it did not go when asked, or was started again
// meanwhile) stops the run before anything is touched, with the reason in words; one that lets
// go in time only delays it.
TEST_F(UpdateSequenceTest, APlayerHoldingTheDatabaseStopsTheRunInWords) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(m_site);
    // A shared lock on the database stands in for a running player.
    UpdateLock player(DatabasePath());
    ASSERT_TRUE(player.TryLock(UpdateLock::Mode::Shared));
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    ASSERT_TRUE(RunToEnd(*dialog));
    // The first run stops with the player-still-running status and leaves the old playlist.
    EXPECT_EQ(dialog->StatusText(), text::kPlayerStillRunning);
    ExpectReset(*dialog);
    EXPECT_EQ(Installed().playlist, m_old.playlist);

    // Again, with the player going a moment after the close.
    QTimer::singleShot(1000, [&player] { player.Unlock(); });
    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kStatusUpdateCompleted);
}

// What an updater killed during a run left behind goes when the next one starts; nothing else.
TEST_F(UpdateSequenceTest, AKilledRunsLeftoversGoWhenTheUpdaterStarts) {
    // A run folder like the ones runs make, with an unpacked subfolder, left as if by a killed
    // run.
    const QString runFolder = m_data + QStringLiteral("/.quarvelsync-Ab12Cd");
    ASSERT_TRUE(QDir().mkpath(runFolder + QStringLiteral("/unpacked")));
    // Files inside the run folder and beside the database: a package and a suffixed copy of it,
    // plus an unrelated file that must stay.
    const QStringList files{
        runFolder + QStringLiteral("/quarveldb.exe"), m_data + QStringLiteral("/quarveldb.exe"),
        m_data + QStringLiteral("/quarveldb.exe.Xy12Zq"), m_data + QStringLiteral("/notes.txt")};
    for (const QString &path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    // Merely building the dialog removes the leftovers: only notes.txt and the database remain.
    EXPECT_EQ(QDir(m_data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("quarvel.dat")}));
}

TEST_F(UpdateSequenceTest, CancelWhileIdleClosesWithoutAQuestion) {
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    dialog->show();
    MessageRecorder recorder;
    Control<QPushButton>(dialog.get(), CUpdateDlg::kCancelUpdateId)->click();
    EXPECT_FALSE(dialog->isVisible());
    // An idle dialog closes on Cancel without showing any message.
    EXPECT_TRUE(recorder.Shown().isEmpty());
}

TEST_F(UpdateSequenceTest, PackageThatIsNoArchiveFailsTheExtraction) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    QFile package(PackageFile());
    ASSERT_TRUE(package.open(QIODevice::WriteOnly | QIODevice::Truncate));
    package.write(QByteArray(5000, 'x'));
    package.close();
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kExtractError);
    ExpectReset(*dialog);
    EXPECT_EQ(Installed().playlist, m_old.playlist);
    // Nothing is written at the old temporary name either.
    EXPECT_FALSE(QFile::exists(m_temp + text::kNewDatabaseFileName));
}

TEST_F(UpdateSequenceTest, ArchiveWithoutTheDatabaseFailsTheExtraction) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    ASSERT_TRUE(
        testing::WriteArchive(PackageFile(), testing::ArchiveKind::Zip,
                              {{"../newquarvel.dat", "escaped", {}}, {"/newquarvel.dat", "rooted", {}}}));
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kExtractError);
    // Nothing is written in the temp folder, above it or at the filesystem root.
    EXPECT_EQ(QDir(m_temp).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_FALSE(QFile::exists(QDir(m_temp).filePath(QStringLiteral("../newquarvel.dat"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/newquarvel.dat")));
}

TEST_F(UpdateSequenceTest, DatabaseHeldByAnotherProgramFailsTheMergeAndKeepsTheOldFile) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    // Only the file's existence matters; it is closed at once.
    QFile held(DatabasePath() + QStringLiteral(".held"));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    held.close();
    QFile oldFile(DatabasePath());
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    const QByteArray before = oldFile.readAll();
    oldFile.close();
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    MessageRecorder recorder;

    ASSERT_TRUE(RunToEnd(*dialog));
    // The fake merge's own message is shown to the user.
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("database is locked")});
    EXPECT_EQ(dialog->StatusText(), text::kMergeError);
    ExpectReset(*dialog);
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(oldFile.readAll(), before);
    // The merge falls between positions 92 and 94: 92 is reached, 94 never is.
    EXPECT_TRUE(m_events.contains(P(92)));
    EXPECT_FALSE(m_events.contains(P(94)));
}

class RefusingCopy final : public DatabaseCopy {
protected:
    // Always fails the replace, so the copy step reports an error.
    bool Replace(const QString &, const QString &) override { return false; }
};

TEST_F(UpdateSequenceTest, FailedCopyShowsTheCopyErrorAndKeepsTheOldFile) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    // Set before MakeDialog, which hands the factory to the environment.
    m_copy = [] { return std::make_unique<RefusingCopy>(); };
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kCopyError);
    ExpectReset(*dialog);
    EXPECT_EQ(Installed().playlist, m_old.playlist);
    // The unpacked database went with the run's private folder; the package and old file stay.
    EXPECT_EQ(QDir(m_data).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// A copy that takes a second and a half, as on a slow disk.
class SlowCopy final : public DatabaseCopy {
protected:
    bool Replace(const QString &temporaryPath, const QString &targetPath) override {
        // Blocks the thread running the copy for 1.5 seconds before the usual replace.
        QThread::msleep(1500);
        return DatabaseCopy::Replace(temporaryPath, targetPath);
    }
};

// Unpacking, merging and copying run off the window's thread: its events keep flowing throughout
// and the bar still reaches 100 in order.
TEST_F(UpdateSequenceTest, TheWindowKeepsHandlingEventsWhileThePackageIsInstalled) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    m_copy = [] { return std::make_unique<SlowCopy>(); };
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    QElapsedTimer clock;
    qint64 longestGap = 0;
    qint64 lastTick = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    clock.start();
    ticker.start(10);

    ASSERT_TRUE(RunToEnd(*dialog));
    ticker.stop();
    EXPECT_EQ(dialog->StatusText(), text::kStatusUpdateCompleted);
    // A gap under 1 second while a copy takes 1.5 seconds shows that the copy ran on another
    // thread.
    EXPECT_LT(longestGap, 1000) << "the window's thread waited for the copy";
    // From Download completed on, the install steps come in order to 100.
    EXPECT_EQ(m_events.mid(m_events.indexOf(S(text::kStatusDownloadCompleted))),
              (QStringList{S(text::kStatusDownloadCompleted), kPlayerClosed, P(92), P(94), P(96), P(100),
                           S(text::kStatusUpdateCompleted)}));
}

// A logout during the install: the run ends as after a confirmed Cancel, without the question;
// the file is the old one or the new one, never half of either; no player is started.
TEST_F(UpdateSequenceTest, TheSessionEndingDuringTheInstallLeavesAWholeDatabaseAndNoPlayer) {
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    m_copy = [] { return std::make_unique<SlowCopy>(); };
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    MessageRecorder recorder;
    Control<QPushButton>(dialog.get(), CUpdateDlg::kStartUpdateId)->click();
    // Waits until the slow copy is under way.
    ASSERT_TRUE(WaitFor([this] { return m_events.contains(P(96)); })); // copying now
    // Ends the run without the quit question, as when the session ends.
    dialog->QuitAtOnce();
    EXPECT_FALSE(dialog->isVisible());
    // Destroying the dialog waits for the running copy first.
    dialog.reset(); // the copy in hand is finished first
    EXPECT_TRUE(recorder.Shown().isEmpty());
    EXPECT_TRUE(m_events.contains(kPlayerClosed));
    EXPECT_FALSE(m_events.contains(kPlayerStarted));
    const FakeCatalogue installed = Installed();
    // The catalogue is whole, either the new one or the old one.
    EXPECT_TRUE(installed.genreOne == m_new.genreOne || installed.genreOne == m_old.genreOne);
}

// A server whose certificate no trusted authority signed is not asked for anything: the check
// fails after its attempts as against a server that is not there.
TEST_F(UpdateSequenceTest, AnUntrustedCertificateFailsTheCheck) {
    const testing::LoopbackCertificate made =
        testing::MakeLoopbackCertificate(testing::IsolatedFolders::Current().Root());
    ASSERT_FALSE(made.certificate.isEmpty()) << made.error.toStdString();
    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(
        m_site, {QStringLiteral("--cert"), made.certificate, QStringLiteral("--key"), made.key});
    ASSERT_TRUE(server.IsRunning());
    auto dialog = MakeDialog(server, QStringLiteral("11"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kCheckError);
    // No request reached the server at all.
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_FALSE(m_events.contains(S(text::kStatusDownloadCompleted)));
    ExpectReset(*dialog);
}

TEST_F(UpdateSequenceTest, HttpsServesAsWellAsHttp) {
    const testing::LoopbackCertificate made =
        testing::MakeLoopbackCertificate(testing::IsolatedFolders::Current().Root());
    ASSERT_FALSE(made.certificate.isEmpty()) << made.error.toStdString();
    const QString &certificate = made.certificate;
    const QString &key = made.key;
    // Trust the test's own certificate for this test only.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    trusting.addCaCertificates(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);

    ASSERT_TRUE(
        testing::WriteUpdatePage(m_site, testing::UpdatePageLines(QStringLiteral("12"), kPackagePath)));
    testing::LocalUpdateServer server(m_site,
                                      {QStringLiteral("--cert"), certificate, QStringLiteral("--key"), key});
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.BaseAddress().startsWith(QStringLiteral("https://")));
    auto dialog = MakeDialog(server, QStringLiteral("11"));
    const bool ended = RunToEnd(*dialog);
    // Restored before any assertion can stop the test, so later tests trust only the usual
    // authorities.
    QSslConfiguration::setDefaultConfiguration(original);

    ASSERT_TRUE(ended);
    EXPECT_EQ(dialog->StatusText(), text::kStatusUpdateCompleted);
    EXPECT_EQ(server.Requests(QStringLiteral("report")).size(), 1);
    // Over https the run reports once and installs the same merged playlist.
    EXPECT_EQ(Installed().playlist, (QList<MergeEntry>{{10, 1}, {20, 3}}));
}

TEST_F(UpdateSequenceTest, SelfExtractingPackageBuiltByTheServerToolInstalls) {
    const QString root = testing::IsolatedFolders::Current().Root();
    const QString built = root + QStringLiteral("/catalogue.dat");
    ASSERT_TRUE(WriteFakeCatalogue(built, m_new));
    // A 4096-byte stub file handed to the tool with --stub.
    QFile stub(root + QStringLiteral("/stub"));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write(QByteArray(4096, '\x7f'));
    stub.close();
    QProcess tool;
    // The server tool writes the package and update page for version 13 into the site folder.
    tool.start(QStringLiteral("python3"),
               {testing::SourceDir() + QStringLiteral("/tools/updateserver/make-update.py"),
                QStringLiteral("--database"), built, QStringLiteral("--version"), QStringLiteral("13"),
                QStringLiteral("--out"), m_site, QStringLiteral("--stub"), stub.fileName()});
    ASSERT_TRUE(tool.waitForFinished(20000));
    // The tool's error output is shown if it fails.
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server, QStringLiteral("12"));

    ASSERT_TRUE(RunToEnd(*dialog));
    EXPECT_EQ(dialog->StatusText(), text::kStatusUpdateCompleted);
    EXPECT_EQ(Installed().playlist, (QList<MergeEntry>{{10, 1}, {20, 3}}));
    // Local 12 and the tool's version 13 fill the numbers in the user agent.
    EXPECT_EQ(server.Requests(QStringLiteral("report"))[0][QStringLiteral("user_agent")].toString(),
              kUid + QStringLiteral("/QVDB:12-13 [Linux]"));
}

} // namespace
} // namespace quarvel

/*
 * Runs the File menu's open, import and export commands on top of the command centre. Each command
 * asks for a file or an address and remembers the chosen folder in the shared FileDialogFolder. It
 * then reads and parses the file through the playlist or station-list readers and reports through
 * Messages. An import runs through a StationImport that RunImportSteps advances in chunks between
 * turns of the event loop. A station list is parsed first on a worker thread while a local event
 * loop keeps the window answering. Opening an address plays it, and once the player reports it
 * opened, offers to keep it as a station.
 */
#include "ImportDialogs.h"

#include "CStationEditDlg.h"
#include "FileDialogFolder.h"
#include "WindowTexts.h"

#include "platform/Messages.h"
#include "player/app/AppTexts.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/ImportText.h"
#include "player/app/MenuEntries.h"
#include "player/app/PlaylistFiles.h"
#include "player/app/StationImport.h"
#include "player/app/StationListFile.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace quarvel {

namespace {

// Rows added per turn of the event loop: small enough that the window keeps answering.
constexpr int kRowsPerStep = 500;

bool IsLocalPath(const QString &address) {
    const QUrl url(address);
    return url.scheme().isEmpty() || url.isLocalFile();
}

QString LocalPath(const QString &address) {
    const QUrl url(address);
    return url.isLocalFile() ? url.toLocalFile() : address;
}

// The address and name to play for what the user gave: a playlist file's first usable entry, or
// the address itself.
bool ResolveAddress(const QString &given, QString &address, QString &name) {
    // Trimmed so that pasted spaces do not become part of the path or the URL.
    const QString trimmed = given.trimmed();
    if (IsLocalPath(trimmed)) {
        const QString path = LocalPath(trimmed);
        // An unknown file type is refused before anything is read.
        const std::optional<playlistfile::Format> format = playlistfile::FormatOf(path);
        if (!format) {
            Messages::Inform(text::kImportUnknownType);
            return false;
        }
        QByteArray bytes;
        QString error;
        if (!import::ReadImportFile(path, bytes, error)) {
            Messages::Inform(error);
            return false;
        }
        const playlistfile::Parsed parsed = playlistfile::Parse(*format, bytes);
        // A parse error takes priority over "no entries" in the message.
        if (!parsed.error.isEmpty() || parsed.entries.isEmpty()) {
            Messages::Inform(parsed.error.isEmpty() ? text::kImportNoEntries : parsed.error);
            return false;
        }
        // Only the first entry is played; the others are ignored.
        address = parsed.entries.constFirst().address;
        name = parsed.entries.constFirst().name;
        return true;
    }
    // A remote playlist is followed by the stream player itself, off this thread.
    if (const QString problem = import::AddressProblem(trimmed); !problem.isEmpty()) {
        Messages::Inform(trimmed + QStringLiteral(": ") + problem);
        return false;
    }
    address = trimmed;
    // An empty name makes the caller show and compare the address instead.
    name.clear();
    return true;
}

// Runs the import's steps between turns of the event loop behind a progress dialog; true when it
// was committed.
bool RunImportSteps(StationImport &import, QWidget *parent) {
    // When Start fails, no progress dialog appears and nothing is committed.
    if (!import.Start()) {
        return false;
    }
    QProgressDialog progress(text::kImportProgress, text::kCancel, 0, import.Total(), parent);
    progress.setWindowTitle(text::kImportCaption);
    progress.setAccessibleName(text::kImportProgress);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the import takes longer than half a second.
    progress.setMinimumDuration(500);
    while (!import.AtEnd()) {
        if (progress.wasCanceled()) {
            import.Cancel();
            return false;
        }
        // A failed step ends the import without Finish, so nothing is committed.
        if (!import.Step(kRowsPerStep)) {
            return false;
        }
        progress.setValue(import.Done());
        // Lets the dialog repaint and deliver Cancel clicks; without this call wasCanceled would
        // never turn true during the loop.
        QCoreApplication::processEvents();
    }
    progress.setValue(import.Total());
    return import.Finish();
}

void ImportPlaylist(CKestoCommandCentre &centre, QWidget *parent) {
    const QString path =
        QFileDialog::getOpenFileName(parent, text::kMenuImportPlaylist.Translated().chopped(3),
                                     FileDialogFolder::Shared().Start(), text::kPlaylistFileFilter);
    // Called before the empty check; a cancelled dialog gives an empty path, which changes
    // nothing.
    FileDialogFolder::Shared().Remember(path);
    if (path.isEmpty()) {
        return;
    }
    const std::optional<playlistfile::Format> format = playlistfile::FormatOf(path);
    if (!format) {
        Messages::Inform(text::kImportUnknownType);
        return;
    }
    QByteArray bytes;
    QString error;
    if (!import::ReadImportFile(path, bytes, error)) {
        Messages::Inform(error);
        return;
    }
    const playlistfile::Parsed parsed = playlistfile::Parse(*format, bytes);
    // Unlike ResolveAddress, an empty entry list is not refused here: the import and its report
    // deal with it.
    if (!parsed.error.isEmpty()) {
        Messages::Inform(parsed.error);
        return;
    }
    QList<CRadioSet> stations;
    for (const playlistfile::Entry &entry : parsed.entries) {
        stations.append(UserStationFor(entry.name, entry.address));
    }
    const std::unique_ptr<StationImport> import =
        centre.NewImport(stations, StationImport::Target::PlaylistEnd, parsed.skipped, parsed.numbers);
    // The playlist views are refreshed only after a committed import.
    if (RunImportSteps(*import, parent)) {
        centre.RefreshAfterPlaylistChange();
    }
    // The report is given whether the import was committed, cancelled or failed.
    Messages::Inform(ImportReportText(import->Outcome()));
}

void ExportPlaylist(CKestoCommandCentre &centre, QWidget *parent) {
    QString filter;
    // filter receives the file-type filter the user picked, which decides the format when the name
    // does not.
    QString path = QFileDialog::getSaveFileName(
        parent, text::kExportCaption, FileDialogFolder::Shared().Start(), text::kExportFileFilter, &filter);
    FileDialogFolder::Shared().Remember(path);
    if (path.isEmpty()) {
        return;
    }
    std::optional<playlistfile::Format> format = playlistfile::FormatOf(path);
    // A name with no known extension, or an .asx name, gets its format from the filter, checked
    // for "pls" then "xspf", with M3U otherwise. The matching extension is appended:
    // "stations.asx" with the M3U filter becomes "stations.asx.m3u".
    if (!format || *format == playlistfile::Format::Asx) {
        format = filter.contains(QLatin1String("pls"))    ? playlistfile::Format::Pls
                 : filter.contains(QLatin1String("xspf")) ? playlistfile::Format::Xspf
                                                          : playlistfile::Format::M3u;
        path += format == playlistfile::Format::Pls    ? QStringLiteral(".pls")
                : format == playlistfile::Format::Xspf ? QStringLiteral(".xspf")
                                                       : QStringLiteral(".m3u");
    }
    QList<playlistfile::Entry> out;
    // When the command centre gives no playlist, nothing is written and nothing is reported from
    // here.
    if (!centre.PlaylistForExport(out)) {
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(playlistfile::Write(*format, out)) < 0 ||
        !file.commit()) {
        Messages::Inform(text::kImportCannotWrite.arg(path, file.errorString()));
    }
}

void ImportStationList(CKestoCommandCentre &centre, QWidget *parent) {
    const QString path =
        QFileDialog::getOpenFileName(parent, text::kMenuImportStationList.Translated().chopped(3),
                                     FileDialogFolder::Shared().Start(), text::kStationListFilter);
    FileDialogFolder::Shared().Remember(path);
    if (path.isEmpty()) {
        return;
    }
    const std::optional<stationlist::Format> format = stationlist::FormatOf(path);
    if (!format) {
        Messages::Inform(text::kImportUnknownType);
        return;
    }
    // The lookups are taken here, on this thread, because the worker thread does not use the
    // database.
    const stationlist::Lookups lookups = centre.StationListLookups();

    // Reading and checking a large list takes a while: a worker thread does it, with no database.
    auto parsed = std::make_shared<stationlist::Parsed>();
    QThread *worker = QThread::create([path, format, lookups, parsed] {
        QByteArray bytes;
        QString error;
        if (!import::ReadImportFile(path, bytes, error)) {
            parsed->error = error;
            return;
        }
        *parsed = stationlist::Parse(*format, bytes, lookups);
    });
    // A null cancel text gives no Cancel button, and a 0..0 range shows a busy indicator in place
    // of a percentage.
    QProgressDialog waiting(text::kImportProgress, QString(), 0, 0, parent);
    waiting.setWindowTitle(text::kImportCaption);
    waiting.setAccessibleName(text::kImportProgress);
    waiting.setWindowModality(Qt::WindowModal);
    waiting.setMinimumDuration(500);
    QEventLoop loop;
    // Connected before start, so even a very short parse ends the loop.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // Keeps the window painting until the worker thread finishes.
    loop.exec();
    // Waits until the thread has fully ended, so deleting it is not done while it runs.
    worker->wait();
    delete worker;
    waiting.close();

    if (!parsed->error.isEmpty()) {
        Messages::Inform(parsed->error);
        return;
    }
    const std::unique_ptr<StationImport> import =
        centre.NewImport(std::move(parsed->stations), StationImport::Target::Catalogue,
                         std::move(parsed->skipped), std::move(parsed->numbers));
    // The return value is not needed, because the report below covers every outcome and a
    // catalogue import needs no playlist refresh.
    RunImportSteps(*import, parent);
    Messages::Inform(ImportReportText(import->Outcome()));
}

} // namespace

OpenAddressDialog::OpenAddressDialog(QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("OpenAddressDialog"));
    setWindowTitle(text::kOpenAddressCaption);
    auto *label = new QLabel(text::kOpenAddressLabel, this);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("Address"));
    m_address->setAccessibleName(text::kOpenAddressFieldName);
    // Caps the typed address at 4096 characters.
    m_address->setMaxLength(4096);
    m_address->setMinimumWidth(360);
    label->setBuddy(m_address);
    auto *browse = new QPushButton(text::kOpenAddressBrowse, this);
    browse->setObjectName(QStringLiteral("Browse"));
    browse->setAccessibleName(text::kOpenAddressBrowseName);
    // Not auto-default, so Enter in the line goes to Play and never to Browse.
    browse->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(this);
    m_play = buttons->addButton(text::kOpenAddressPlay, QDialogButtonBox::AcceptRole);
    m_play->setObjectName(QStringLiteral("Play"));
    m_play->setAccessibleName(text::kOpenAddressPlayName);
    m_play->setDefault(true);
    // Stays disabled until the line holds something other than spaces, so a blank address cannot
    // be accepted.
    m_play->setEnabled(false);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setAccessibleName(text::kCancel);

    auto *row = new QHBoxLayout;
    row->addWidget(m_address, 1);
    row->addWidget(browse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(buttons);

    connect(m_address, &QLineEdit::textChanged, this,
            [this](const QString &address) { m_play->setEnabled(!address.trimmed().isEmpty()); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, text::kOpenAddressCaption, FileDialogFolder::Shared().Start(), text::kPlaylistFileFilter);
        // The folder is remembered even on cancel; an empty path changes nothing.
        FileDialogFolder::Shared().Remember(path);
        if (!path.isEmpty()) {
            m_address->setText(path);
        }
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString OpenAddressDialog::Address() const {
    // Trimmed, as ResolveAddress trims it again.
    return m_address->text().trimmed();
}

void OpenAndOfferToKeep(CKestoCommandCentre &centre, const QString &given, QWidget *parent) {
    QString address;
    QString name;
    if (!ResolveAddress(given, address, name)) {
        return;
    }
    if (centre.PlayAddress(address, name, centre.MainView()) != kCommandOk) {
        return; // the main window says that it failed
    }
    // The offer waits for the open to come out: an address that cannot be opened is not worth
    // keeping, and the main window says that it failed.
    const QString shown = name.isEmpty() ? address : name;
    // A shared handle lets the slot disconnect itself, so it runs for the first PlayOpened only;
    // the lambda's copy keeps the handle alive.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&centre, &CKestoCommandCentre::PlayOpened, &centre,
                             [&centre, address, shown, once, owner = QPointer<QWidget>(parent)](bool opened) {
                                 QObject::disconnect(*once);
                                 // A station played since then is not this address.
                                 if (!opened || centre.PlayingName() != shown) {
                                     return;
                                 }
                                 if (Messages::Ask(text::kAskKeepAddress.arg(shown), MessageButtons::YesNo,
                                                   MessageAnswer::No) != MessageAnswer::Yes) {
                                     return;
                                 }
                                 CStationEditDlg editor(centre.Stations(), StationEditor::kNewStation,
                                                        owner.data());
                                 editor.Prefill(shown, address);
                                 editor.exec(); // the editor marks a station it adds as the user's own
                             });
}

// An unknown command id does nothing.
void RunFileCommand(CKestoCommandCentre &centre, int commandId, QWidget *parent) {
    switch (commandId) {
    case menu::kOpenAddress: {
        OpenAddressDialog dialog(parent);
        if (dialog.exec() == QDialog::Accepted) {
            OpenAndOfferToKeep(centre, dialog.Address(), parent);
        }
        break;
    }
    case menu::kImportPlaylist:
        ImportPlaylist(centre, parent);
        break;
    case menu::kExportPlaylist:
        ExportPlaylist(centre, parent);
        break;
    case menu::kImportStationList:
        ImportStationList(centre, parent);
        break;
    default:
        break;
    }
}

} // namespace quarvel

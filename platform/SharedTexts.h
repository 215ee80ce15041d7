/*
 * Holds the fixed texts as inline const QString objects in quarvel::text, one object per text for
 * every translation unit that includes the header. Some texts are built from others by
 * concatenation, such as the product name in captions or kTryLater in the updater's errors. This
 * needs each part to be defined above its user, because inline variables defined earlier are
 * initialized first. Texts with %1 and %2 take their values through QString::arg. Texts with a
 * leading or trailing blank are one half of a sentence that is joined around a station name or a
 * path.
 */
#pragma once

// The fixed texts of both programs: messages, settings names, file names, bus names. Every source
// file takes its texts from here, so a text is changed in one place. Each area keeps its own block.

#include <QString>

namespace quarvel::text {

// --- Product and settings layout ---------------------------------------------------------------
inline const QString kProductName = QStringLiteral("Quarvel");
// These two pick the settings file, as in QSettings(kOrganisation, kApplication) in
// ConfiguredDirectoryServers. On Linux that file is ~/.config/<organisation>/<application>.conf,
// so changing either text makes the programs read a different file, with every saved setting
// unset.
inline const QString kOrganisation = QStringLiteral("Tolvane Global");
inline const QString kApplication = QStringLiteral("Quarvel");
// The application id: the installed desktop entry's and icon's base name (QUARVEL_APP_ID).
inline const QString kDesktopEntryName = QStringLiteral("net.tolvaneglobal.Quarvel");

// Group names: QSettings stores a key inside a group as "group/key", so the same key in another
// group is a different setting.
inline const QString kOptionsGroup = QStringLiteral("Options");
inline const QString kWindowsGroup = QStringLiteral("Windows");
inline const QString kPlaylistGroup = QStringLiteral("Playlist");
inline const QString kMiscellaneousGroup = QStringLiteral("Miscellaneous");

// Keys are stored exactly as written, blanks and case included. A key with a changed spelling
// reads back as unset and falls back to its default.
inline const QString kTrayIcon = QStringLiteral("TrayIcon");
inline const QString kShowQuarvel = QStringLiteral("Show Quarvel");
inline const QString kAlwaysOnTop = QStringLiteral("AlwaysOnTop");
inline const QString kCurrentPlaylistId = QStringLiteral("Current Playlist ID");
// A window's rectangle is kept as four keys, one per edge, not as one geometry value. The playlist
// window has its own four.
inline const QString kPlayerLeft = QStringLiteral("Player Left");
inline const QString kPlayerTop = QStringLiteral("Player Top");
inline const QString kPlayerRight = QStringLiteral("Player Right");
inline const QString kPlayerBottom = QStringLiteral("Player Bottom");
inline const QString kIsMini = QStringLiteral("IsMini");
inline const QString kPlaylistLeft = QStringLiteral("Playlist Left");
inline const QString kPlaylistTop = QStringLiteral("Playlist Top");
inline const QString kPlaylistRight = QStringLiteral("Playlist Right");
inline const QString kPlaylistBottom = QStringLiteral("Playlist Bottom");
inline const QString kPLBinded = QStringLiteral("PLBinded");
inline const QString kPLBottomBinded = QStringLiteral("PLBottomBinded");
inline const QString kPLVisible = QStringLiteral("PLVisible");
inline const QString kVolume = QStringLiteral("Volume");
inline const QString kQuarvelUid = QStringLiteral("Quarvel UID");
inline const QString kUseTime = QStringLiteral("UseTime");
inline const QString kCovert = QStringLiteral("Covert");
inline const QString kReport = QStringLiteral("Report");
// The run-at-logon entry: an XDG autostart file in the user's autostart folder.
inline const QString kAutostartFileName = QStringLiteral("quarvel.desktop");

// --- Files and folders --------------------------------------------------------------------------
inline const QString kDatabaseFileName = QStringLiteral("quarvel.dat");
inline const QString kNewDatabaseFileName = QStringLiteral("newquarvel.dat");
inline const QString kUpdaterProgram = QStringLiteral("quarvelsync");
inline const QString kUpdatePackageFileName = QStringLiteral("quarveldb.exe");
inline const QString kHelpPage = QStringLiteral("Help/qstart.html");
// The program icon beside the program in a build tree.
inline const QString kProgramIconFile = QStringLiteral("quarvel.png");
// Set by tests and portable installs: the folder that holds the writable quarvel.dat.
inline const QString kDataDirEnv = QStringLiteral("QUARVEL_DATA_DIR");

// --- Automation on the session bus --------------------------------------------------------------
inline const QString kPlayerBusName = QStringLiteral("Kesto.Application");
// The two programs' service names on the session bus. The method names below are only names, and
// each belongs to one of these services.
inline const QString kUpdaterBusName = QStringLiteral("KestoDBUpdate.Application");
inline const QString kAutomationPath = QStringLiteral("/");
inline const QString kShowKestoMethod = QStringLiteral("ShowKesto");
// Method names are matched exactly on the bus, case included, so each must stay the same in caller
// and callee.
inline const QString kCloseKestoMethod = QStringLiteral("CloseKesto");
inline const QString kShowKestoDBUpdateMethod = QStringLiteral("ShowKestoDBUpdate");

// --- Player application core --------------------------------------------------------------------
inline const QString kRegisterFailed = QStringLiteral("Failed to Register Application - Quarvel");
inline const QString kRegistryWriteFailed = QStringLiteral("Failed to write to Windows registry");
// Gives "Failed to load " + product name + " tray icon". It needs kProductName, which is defined
// above it and so is initialized first.
inline const QString kTrayIconFailed =
    QStringLiteral("Failed to load ") + kProductName + QStringLiteral(" tray icon");
inline const QString kOptionsSaveFailed =
    QStringLiteral("Failed to save ") + kProductName + QStringLiteral(" options");
inline const QString kNoBrowser = QStringLiteral("We are unable to locate your default browser.");
inline const QString kInsufficientOfMemory = QStringLiteral("Insufficient of Memory");
// The status is kTuningTo + station name + kPleaseWait, for example "Tuning to Jazz FM, please
// wait...". The trailing blank here and the leading comma there join the two halves around the
// name.
inline const QString kTuningTo = QStringLiteral("Tuning to ");
inline const QString kPleaseWait = QStringLiteral(", please wait...");
// The trailing blank keeps the station name that follows it apart from the text.
inline const QString kFailedToConnect = QStringLiteral("Failed to Connect to Station ");
inline const QString kYouAreTunedTo = QStringLiteral("You are tuned to ");
// Between the station's name and what the stream says is playing.
inline const QString kTitleSeparator = QStringLiteral(" \u2014 ");
// kReconnectingTo and kReconnectingEnd wrap a station name in the same way: "Reconnecting to " +
// name + "...".
inline const QString kReconnectingTo = QStringLiteral("Reconnecting to ");
inline const QString kReconnectingEnd = QStringLiteral("...");
// Keeps the scrolling status text apart from its own repetition.
inline const QString kStatusGap = QString(20, QLatin1Char(' '));
// The version is written straight after this text, as one argument, for example "-v:12".
// kUpdaterUsage describes the same form as "-v:VERSION".
inline const QString kVersionArgument = QStringLiteral("-v:");

// --- Station database (stationdb/) -----------------------------------------------------------
// The key of every station database file, the same in both programs.
inline const QString kDatabasePassword = QStringLiteral("QR58TN36VK");
// The only stream format that station searches list.
inline const QString kStreamFormatWmp = QStringLiteral("WMP");
// The two texts differ only in the case of "memory", so each keeps its own constant.
inline const QString kDbInsufficientMemory = QStringLiteral("Insufficient memory");
inline const QString kDbInsufficientMemoryPlaylist = QStringLiteral("Insufficient Memory");
inline const QString kFailedToOpenRecordset = QStringLiteral("Failed to open database recordset");
// Shown when an operation is asked of a closed database, and after the path of a file that opens
// with the right key but lacks the station tables.
inline const QString kDatabaseNotOpen = QStringLiteral("The station database is not open");
// The leading blank joins it to a path that comes before it, for example "/home/u/x.dat is not a
// station database".
inline const QString kNotStationDatabase = QStringLiteral(" is not a station database");


// --- Stream player (player/stream/) ------------------------------------------------------------
// (stream player texts go here)


// --- Skin toolkit and controls (player/skin/) ---------------------------------------------------
// (skin texts go here)
inline const QString kNoMailProgram = QStringLiteral("We are unable to locate your default e-mail program.");


// --- Player windows (player/ui/) ----------------------------------------------------------------
inline const QString kIdleStatus = QStringLiteral("Quarvel - 100% Pure Radio");
// Both begin with a blank and follow a station name. The Switch text is for when a station is
// already chosen and the TuneIn text is for when none is, as their wording shows.
inline const QString kSelectedSwitch = QStringLiteral(" selected, press Play to switch station.");
inline const QString kSelectedTuneIn = QStringLiteral(" selected, press Play to tune-in.");
// The trailing blank keeps what follows apart from the word.
inline const QString kBuffering = QStringLiteral("Buffering ");
inline const QString kStatusFontFamily = QStringLiteral("ARIAL");
// Main window buttons: window names and tool tips.
inline const QString kTipPresetOne = QStringLiteral("Preset One");
inline const QString kTipPresetTwo = QStringLiteral("Preset Two");
inline const QString kTipPresetThree = QStringLiteral("Preset Three");
inline const QString kTipPresetFour = QStringLiteral("Preset Four");
inline const QString kTipPresetFive = QStringLiteral("Preset Five");
inline const QString kTipPresetSix = QStringLiteral("Preset Six");
inline const QString kTipPlay = QStringLiteral("Play");
inline const QString kTipStop = QStringLiteral("Stop");
inline const QString kTipInfo = QStringLiteral("Radio Info");
inline const QString kTipOpenPlaylist = QStringLiteral("Open Playlist");
inline const QString kTipPrevious = QStringLiteral("Previous Station");
inline const QString kTipNext = QStringLiteral("Next Station");
inline const QString kTipCenter = QStringLiteral("Go to Playing Station");
inline const QString kTipMenu = QStringLiteral("Menu");
inline const QString kTipMinimize = QStringLiteral("Minimize");
inline const QString kTipMinibar = QStringLiteral("Minibar");
inline const QString kTipMainView = QStringLiteral("Main View");
inline const QString kTipExit = QStringLiteral("Exit Quarvel");
// Playlist window.
inline const QString kPlaylistWindowTitle = QStringLiteral("Quarvel Playlist");
// The playlist window's column headers. The finder has its own set further down, with different
// spellings.
inline const QString kColumnId = QStringLiteral("ID#");
inline const QString kColumnName = QStringLiteral("Name");
inline const QString kColumnFreq = QStringLiteral("Freq");
inline const QString kColumnGenre = QStringLiteral("Genre");
inline const QString kTipClosePlaylist = QStringLiteral("Close Playlist");
inline const QString kTipAddStation = QStringLiteral("Add Station...");
inline const QString kTipEditStation = QStringLiteral("Edit this Station");
inline const QString kTipRemoveStation = QStringLiteral("Remove this Station");
inline const QString kTipMoveUp = QStringLiteral("Move Station up the list");
inline const QString kTipMoveDown = QStringLiteral("Move Station down the list");


// --- Station finder and station editor (player/ui/) ---------------------------------------------
inline const QString kFinderCaption = QStringLiteral("Get your favorite radio stations");
inline const QString kFinderGroup = QStringLiteral("Find your Radio Stations or add your own");
// The explicit "\n" breaks the prompt into two lines in its label.
inline const QString kFinderHowTo =
    QStringLiteral("Select how you wish to search for radio stations,\neither by Country or Genre:");
inline const QString kFinderRefine =
    QStringLiteral("You can select the State and/or City to refine your search:");
inline const QString kFinderCountry = QStringLiteral("Country");
inline const QString kFinderGenre = QStringLiteral("Genre");
inline const QString kAddToPlaylist = QStringLiteral("Add to Playlist");
inline const QString kRemoveFromPlaylist = QStringLiteral("Remove from Playlist");
inline const QString kTestPlay = QStringLiteral("Test Play");
inline const QString kConnecting = QStringLiteral("Connecting...");
inline const QString kBufferingButton = QStringLiteral("Buffering...");
inline const QString kStopPlay = QStringLiteral("Stop Play");
inline const QString kFailedToPlay = QStringLiteral("Failed to Play");
inline const QString kAddNewStation = QStringLiteral("Add new Station");
inline const QString kEditThisStation = QStringLiteral("Edit this Station");
inline const QString kDeleteThisStation = QStringLiteral("Delete this Station");
inline const QString kClose = QStringLiteral("Close");
inline const QString kFetchingStation = QStringLiteral("Fetching Station...Please wait...");
inline const QString kFinderColumnId = QStringLiteral("ID");
// The finder's headers keep their trailing periods ("Name.", "Freq."), which is why they do not
// share kColumnName and kColumnFreq.
inline const QString kFinderColumnName = QStringLiteral("Name.");
inline const QString kFinderColumnFreq = QStringLiteral("Freq.");
inline const QString kFinderColumnGenre = QStringLiteral("Genre");
inline const QString kFinderColumnCountry = QStringLiteral("Country");
inline const QString kFinderColumnState = QStringLiteral("State");
inline const QString kFinderColumnCity = QStringLiteral("City");
inline const QString kFinderColumnOnPlaylist = QStringLiteral("On Playlist");
inline const QString kYes = QStringLiteral("Yes");
inline const QString kFinderStationList = QStringLiteral("Stations");
inline const QString kFinderStateBox = QStringLiteral("State");
inline const QString kFinderCityBox = QStringLiteral("City");
inline const QString kFinderChoiceBox = QStringLiteral("Country or Genre");
// Combo-box prompts: the leading blank sorts them before every name.
inline const QString kSelectGenre = QStringLiteral(" Select a Genre here");
inline const QString kSelectCountry = QStringLiteral(" Select a Country here");
inline const QString kSelectState = QStringLiteral(" Select a State here");
inline const QString kSelectCity = QStringLiteral(" Select a City here");
inline const QString kPlaylistStationPlaying =
    QStringLiteral("Unable to change Playlist status, station is currently playing.");
inline const QString kTestPlayRefused =
    QStringLiteral("Unable to Test Play, already playing another station.");
inline const QString kFailedToConnectStation = QStringLiteral("Failed to connect to Station");
// The "\n" puts the warning on a second line of the confirmation.
inline const QString kConfirmDelete =
    QStringLiteral("Confirm to delete Radio Station,\nthis cannot be undone!");
inline const QString kDeletePlaying = QStringLiteral("Unable to delete, station is currently playing");
// Station editor.
inline const QString kEditorCaption = QStringLiteral("Add/Edit Station Details");
// Two captions for one editor: one for adding a station and one for changing one.
inline const QString kEditorAddCaption = QStringLiteral("Add a Station");
inline const QString kEditorEditCaption = QStringLiteral("Edit the Station");
inline const QString kEditorGroup = QStringLiteral("Station Details");
// The "(Req)" in a label is text only and checks nothing; the required fields are marked by these
// labels alone.
inline const QString kLabelStationName = QStringLiteral("Station Name: (Req)");
inline const QString kLabelFrequency = QStringLiteral("Frequency:");
inline const QString kLabelGenreOne = QStringLiteral("Genre 1: (Req)");
inline const QString kLabelGenreTwo = QStringLiteral("Genre 2: ");
inline const QString kLabelGenreThree = QStringLiteral("Genre 3");
inline const QString kLabelStationUrl = QStringLiteral("Station URL");
inline const QString kLabelStreamUrl = QStringLiteral("Streaming URL (Req)");
inline const QString kLabelStreamFormat = QStringLiteral("Stream Format (Req)");
inline const QString kLabelLanguageOne = QStringLiteral("Language One (Req)");
inline const QString kLabelLanguageTwo = QStringLiteral("Language Two");
inline const QString kLabelCountry = QStringLiteral("Country (Req)");
inline const QString kLabelState = QStringLiteral("State");
inline const QString kLabelCity = QStringLiteral("City");
inline const QString kLabelComments = QStringLiteral("User Comments");
inline const QString kSave = QStringLiteral("Save");
inline const QString kCancel = QStringLiteral("Cancel");
// Stored as a genre or country value when nothing else is chosen; kept as it stands.
inline const QString kNoneDefined = QStringLiteral(" None Defined");
// It has a leading blank like kNoneDefined, so in an ordinal sort it comes before every name that
// starts with a letter or digit.
inline const QString kNotFound = QStringLiteral(" Not Found");

// Opening an address, importing and exporting playlists and station lists.
inline const QString kMenuOpenAddress = QStringLiteral("Open Stream Address...");
inline const QString kMenuImportPlaylist = QStringLiteral("Import Playlist...");
inline const QString kMenuExportPlaylist = QStringLiteral("Export Playlist...");
inline const QString kMenuImportStationList = QStringLiteral("Import Station List...");
inline const QString kOpenAddressCaption = QStringLiteral("Open Stream Address");
// The "&" marks the next letter as the Qt mnemonic, so "&Stream" is reached with Alt+S. The same
// holds for the Browse and Play buttons.
inline const QString kOpenAddressLabel =
    QStringLiteral("&Stream address (http, https or mms), or a playlist file:");
inline const QString kOpenAddressBrowse = QStringLiteral("&Browse...");
inline const QString kOpenAddressPlay = QStringLiteral("&Play");
inline const QString kAskKeepAddress = QStringLiteral("Keep %1 as a station of your own?");
// %1 is the file and %2 the reason, filled in that order by two arg calls. The write text below
// has the same form.
inline const QString kImportCannotRead = QStringLiteral("Cannot read %1: %2");
inline const QString kImportCannotWrite = QStringLiteral("Cannot write %1: %2");
// For example, arg("big.m3u").arg(4) gives "big.m3u is larger than 4 MiB and is not read.".
inline const QString kImportTooLarge = QStringLiteral("%1 is larger than %2 MiB and is not read.");
inline const QString kImportBadEncoding = QStringLiteral(
    "The file's text is not valid UTF-8 or UTF-16 (with a byte-order mark); nothing was imported.");
// %1 names the format, for example arg("XSPF") gives "The file is not a valid XSPF file; nothing
// was imported.".
inline const QString kImportNotFormat =
    QStringLiteral("The file is not a valid %1 file; nothing was imported.");
// For example, arg("illegal value").arg(17) gives "(illegal value at byte 17)" inside the
// sentence.
inline const QString kImportBadJson =
    QStringLiteral("The file is not valid JSON (%1 at byte %2); nothing was imported.");
inline const QString kImportNoEntries = QStringLiteral("The file holds no stations; nothing was imported.");
// The extensions named here must match kPlaylistFileFilter and kStationListFilter, or the message
// and the file dialog disagree.
inline const QString kImportUnknownType = QStringLiteral(
    "Only .m3u, .m3u8, .pls, .xspf and .asx playlists and .json and .csv station lists can be read.");
// The reasons are lowercase fragments that fit the %2 of kImportEntry.
inline const QString kImportNoAddress = QStringLiteral("no stream address");
inline const QString kImportBadAddress = QStringLiteral("not an http, https or mms address");
// The 255 is part of the text and follows no constant, so a change to the length allowed must
// change this text as well.
inline const QString kImportAddressTooLong = QStringLiteral("address longer than 255 characters");
inline const QString kImportDuplicate = QStringLiteral("duplicate address");
inline const QString kImportLimit = QStringLiteral("the playlist is full");
// For example, arg(12).arg(3) gives "12 added, 3 skipped".
inline const QString kImportSummary = QStringLiteral("%1 added, %2 skipped");
// For example, arg(3).arg(kImportDuplicate) gives "entry 3: duplicate address".
inline const QString kImportEntry = QStringLiteral("entry %1: %2");
inline const QString kImportDatabaseFailed =
    QStringLiteral("The station database could not be changed; nothing was imported.");
// It names the menu entry by its words, so a change to kMenuImportStationList must change this
// text too.
inline const QString kImportDatabaseBusy = QStringLiteral(
    "The station database is in use: close Quarvel and import again, or use Import Station List... "
    "in its menu.");
inline const QString kImportCancelled = QStringLiteral("The import was cancelled; nothing was imported.");
inline const QString kImportProgress = QStringLiteral("Importing stations...");
inline const QString kImportCaption = QStringLiteral("Import");
inline const QString kExportCaption = QStringLiteral("Export Playlist");
// ";;" separates the filters of a Qt file dialog, and each pattern list sits in parentheses.
// Import offers five extensions and then all files.
inline const QString kPlaylistFileFilter =
    QStringLiteral("Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx);;All files (*)");
// Export offers three formats and no "All files" entry, so the chosen filter decides the format.
inline const QString kExportFileFilter =
    QStringLiteral("M3U playlist (*.m3u);;PLS playlist (*.pls);;XSPF playlist (*.xspf)");
inline const QString kStationListFilter = QStringLiteral("Station lists (*.json *.csv);;All files (*)");
inline const QString kAskAddStation = QStringLiteral("Would you like to add this Radio Station?");
inline const QString kAskSaveChanges = QStringLiteral("Save the changes made before exit?");
// Built from four literals. The "\n\n" leaves a blank line before the question.
inline const QString kAskStreamUrlChanged =
    QStringLiteral("You have made changes to the Streaming URL.\n") +
    QStringLiteral("If the URL is incorrect, it may render the station not usable.\n") +
    QStringLiteral("Leave the Streaming URL field empty for no modifications.\n\n") +
    QStringLiteral("Do you wish to save the changes?");
// --- Pop-up menu, About box, options, tray icon and usage reports ------------------------------
// Menu entries, in their order.
inline const QString kMenuPlay = QStringLiteral("Play");
inline const QString kMenuStop = QStringLiteral("Stop");
inline const QString kMenuStationInfo = QStringLiteral("Station Info");
inline const QString kMenuNextStation = QStringLiteral("Next Station");
inline const QString kMenuPrevStation = QStringLiteral("Prev Station");
inline const QString kMenuShowPlaylist = QStringLiteral("Show Playlist");
inline const QString kMenuSwitchToMinibar = QStringLiteral("Switch to Minibar");
inline const QString kMenuAlwaysOnTop = QStringLiteral("Always on top");
// Gives the same words as kOptionsCaption, but the two are separate constants, for the menu entry
// and for the dialog.
inline const QString kMenuOptions = kProductName + QStringLiteral(" Options");
inline const QString kMenuUpdateDatabase = QStringLiteral("Update Station Database");
// Gives "Visit " + product name + " Website", built from kProductName, which is defined above it.
inline const QString kMenuVisitWebsite = QStringLiteral("Visit ") + kProductName + QStringLiteral(" Website");
inline const QString kMenuOnlineHelp = QStringLiteral("Online Help");
inline const QString kMenuAbout = QStringLiteral("About");
inline const QString kMenuExit = QStringLiteral("Exit");
// The "\n" starts the second sentence on a new line, and kUpdaterProgram puts the program's file
// name into the text.
inline const QString kUpdaterNotStarted =
    QStringLiteral("Unable to start Updates Program.\nMake sure the path to file ") + kUpdaterProgram +
    QStringLiteral(" is correct.");
// Paths on the maker's web server.
inline const QString kProductPagePath = QStringLiteral("/products/quarvel/");
// Both page paths begin and end with "/", so they name folders on the server.
inline const QString kSupportPagePath = QStringLiteral("/support/");
// Options dialog.
inline const QString kOptionsCaption = kProductName + QStringLiteral(" Options");
inline const QString kOptionsProgramGroup = QStringLiteral("Program Settings");
inline const QString kOptionsDesktopGroup = QStringLiteral("Desktop");
// All three option texts are built around kProductName in the same way.
inline const QString kOptionsAlwaysOnTop =
    QStringLiteral("Always have ") + kProductName + QStringLiteral(" on top of other applications");
inline const QString kOptionsDisableTray =
    QStringLiteral("Disable ") + kProductName + QStringLiteral(" Tray Icon");
inline const QString kOptionsStartAtLogin =
    QStringLiteral("Start ") + kProductName + QStringLiteral(" when I log in");
inline const QString kOptionsUsageReports =
    QStringLiteral("Send the two usage reports (installation id, version, system name)");
inline const QString kOk = QStringLiteral("OK");
// The setting behind the usage-report check box (Options group; 1 = send, the default).
inline const QString kUsageReports = QStringLiteral("SendUsageReports");
// Tray icon.
inline const QString kTrayToolTip = kProductName;
// Usage reports: the two pages asked for, and the channel this build was distributed through.
inline const QString kHitPath = QStringLiteral("/quarvelhits.shtml");
// Both report paths begin with "/", unlike kUpdateCheckPath.
inline const QString kUseReportPath = QStringLiteral("/quarveluse.shtml");
inline const QString kDistributionTag = QStringLiteral("(simtel)");
// About box.
inline const QString kAboutCaption = QStringLiteral("About");
// The blank before the colon is part of the label's text.
inline const QString kAboutSupport = QStringLiteral("Support :");
inline const QString kAboutCopyright = QStringLiteral("Copyright \u00A9 2026 Tolvane Global");
inline const QString kAboutRights =
    QStringLiteral("All rights reserved. Station names belong to their broadcasters.");
inline const QString kAboutNotice =
    QStringLiteral("Quarvel is built on free libraries, each under its own licence:");
// One licence per line: adjacent string pieces make a single literal, and the "\n" at each piece's
// end breaks the lines.
inline const QString kAboutLicences =
    QStringLiteral("Qt 6: GNU LGPL version 3\n"
                   "FFmpeg: GNU LGPL 2.1 or later (GNU GPL 2 or later as Debian builds it)\n"
                   "SQLCipher: BSD-style licence of Zetetic LLC\n"
                   "libarchive: BSD 2-clause licence\n"
                   "PulseAudio client library: GNU LGPL 2.1 or later");


// --- Updater (updater/) -------------------------------------------------------------------------
inline const QString kUpdaterRegisterFailed =
    QStringLiteral("Failed to Register Application - Quarvel DB Update");
inline const QString kUpdateDialogCaption = QStringLiteral("Quarvel Database Update");
inline const QString kStartUpdate = QStringLiteral("Start Update");
inline const QString kCancelUpdate = QStringLiteral("Cancel Update");
inline const QString kCloseUpdates = QStringLiteral("Close Updates");
inline const QString kStatusLabel = QStringLiteral("Status:");
inline const QString kIdling = QStringLiteral("Idling");
// The "\n" splits the introduction from the sentence about the server.
inline const QString kUpdateIntro = QStringLiteral(
    "You have selected to update the station database for Quarvel.\nThe update will connect to our "
    "server, check for any newer versions and if found, it will be updated to your computer.");
// Three sentences, each started on its own line by "\n".
inline const QString kUpdateClosesPlayer = QStringLiteral(
    "The update will close off Quarvel when updating the database. But it will restart it once the "
    "update is done.\nIf you wish to proceed with the update, click on Start Update.\nOtherwise "
    "click on Cancel Update to return to Quarvel.");
inline const QString kStatusReady = QStringLiteral("Ready");
inline const QString kStatusStarting = QStringLiteral("Starting Update Sequence");
inline const QString kStatusChecking = QStringLiteral("Checking for Updates");
inline const QString kStatusCheckRetryDirect =
    QStringLiteral("Connection error, Trying to Check for Updates again");
inline const QString kStatusCheckRetryProxy =
    QStringLiteral("Proxy error, Trying to Check for Updates again");
inline const QString kStatusUpdatesAvailable =
    QStringLiteral("Updates Available, Starting Download Sequence");
inline const QString kStatusInitializingDownload = QStringLiteral("Initializing Database Download");
inline const QString kStatusDownloading = QStringLiteral("Downloading Database");
inline const QString kStatusDownloadRetryDirect =
    QStringLiteral("Connection error, Trying to Download Database again");
inline const QString kStatusDownloadRetryProxy =
    QStringLiteral("Proxy error, Trying to Download Database again");
inline const QString kStatusDownloadCompleted =
    QStringLiteral("Database Download Completed, Starting Merge Sequence");
inline const QString kStatusAlreadyLatest =
    QStringLiteral("Database is Already Latest, No Updates Required!");
inline const QString kStatusUpdateCompleted =
    QStringLiteral("Database Update Completed. You may now start Quarvel");
inline const QString kTryLater = QStringLiteral("Please Check your Connection or Try Again Later.");
inline const QString kCloseManually = QStringLiteral("If Quarvel is opened, Please Close it Manually.");
// Built from kTryLater, which is defined above it, so the text reads "ERROR: Unable to Check for
// Updates. Please Check your Connection or Try Again Later.". kDownloadError ends the same way,
// while the merge and copy errors end with kCloseManually.
inline const QString kCheckError = QStringLiteral("ERROR: Unable to Check for Updates. ") + kTryLater;
inline const QString kDownloadError = QStringLiteral("ERROR: Unable to Download Database. ") + kTryLater;
inline const QString kExtractError = QStringLiteral("ERROR: Unable to Extract Database. Please Try Again.");
inline const QString kMergeError = QStringLiteral("ERROR: Unable to Merge the Database. ") + kCloseManually;
inline const QString kCopyError = QStringLiteral("ERROR: Unable to Copy the new Database. ") + kCloseManually;
// The "\n\n" leaves a blank line before the question.
inline const QString kQuitQuestion =
    QStringLiteral("Database update is still in progress.\nIf you quit now, the database will not be "
                   "updated\n\nDo you want to Quit?");
// The update server: check page, report page, and the setting that overrides the compiled-in base.
inline const QString kUpdateCheckPath = QStringLiteral("quarveldb/update.html");
inline const QString kUpdateReportPath = QStringLiteral("/quarveldb/quarvelsync.shtml");
inline const QString kUpdateServerSetting = QStringLiteral("Update Server");
inline const QString kReportVersionTag = QStringLiteral("QVDB:");

// Accessibility: names of skin controls that have no tool tip.
inline const QString kVolumeName = QStringLiteral("Volume");

// Console: the --help texts of both programs.
inline const QString kPlayerUsage = QStringLiteral(
    "Usage: quarvel [--help] [--version] [--import-stations FILE] [Qt options]\n"
    "Quarvel, an Internet-radio player: six presets, a playlist and an offline station finder.\n"
    "\n"
    "  -h, --help   show this help and end\n"
    "  --version    show the version and end\n"
    "  --import-stations FILE\n"
    "               add the stations of a radio-browser.info export (.json or .csv) to the\n"
    "               station database as your own, then end; needs no display\n"
    "\n"
    "A second start brings the running player to the front.\n"
    "Station database: $QUARVEL_DATA_DIR/quarvel.dat, else ~/.local/share/Tolvane "
    "Global/Quarvel/quarvel.dat\n"
    "Settings: ~/.config/Tolvane Global/Quarvel.conf\n"
    "In a Wayland session the player runs through XWayland unless QT_QPA_PLATFORM is set.\n");
// It tells the same "-v:" form that kVersionArgument carries, so the two change together.
inline const QString kUpdaterUsage = QStringLiteral(
    "Usage: quarvelsync -v:VERSION\n"
    "Updates Quarvel's station database from the maker's server and keeps your playlist.\n"
    "The player starts it from its menu (\"Update Station Database\") with the version of the\n"
    "database it holds; without -v: it ends at once.\n"
    "\n"
    "  -h, --help   show this help and end\n"
    "  --version    show the version and end\n");

} // namespace quarvel::text

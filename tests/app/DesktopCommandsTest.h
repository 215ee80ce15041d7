/*
 * Builds a command centre over a fake stream, a fake launcher and a one-station database, then
 * attaches a fake main window and playlist. It also hands the centre factory lambdas that capture
 * the fixture by this. The fakes the centre later creates, such as the menu, tray, tray-host
 * watcher, options dialog and about box, record into the fixture's fields. Tests steer them by
 * setting m_trayAddResult, m_hostPresent or AnswerOptions before the centre calls the factory.
 * Each lambda reads these fields when it runs, not when SetParts is called.
 */
#pragma once

// The command centre with fake windows, menu, tray, tray hosts and options dialog: the fixture of
// the menu commands', options' and tray's tests (MenuOptionsTrayTest.cpp, TrayCommandsTest.cpp).

#include "CommandCentreFakes.h"

#include "platform/MessageRecorder.h"
#include "player/app/CKestoCommandCentre.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quarvel::testing {

class DesktopCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The centre takes ownership of the stream but only refers to m_launcher, which is
        // declared earlier and so outlives it.
        m_centre = std::make_unique<CKestoCommandCentre>(std::make_unique<FakeStream>(), m_launcher,
                                                         testing::BuildOneStationDatabase(12));
        // A failed assert here ends SetUp early, leaving the playlist and parts unset for the test
        // body.
        ASSERT_EQ(m_centre->OpenDatabase(), kDbSuccess);
        m_playlist = std::make_unique<FakePlaylistView>(*m_centre);
        m_centre->AttachMainWindow(&m_main);
        m_centre->AttachPlaylist(m_playlist.get());
        // Quit requests only bump m_quits, so tests can count them.
        m_centre->SetQuitHook([this] { ++m_quits; });
        m_centre->SetParts(Parts());
    }

    PlayerParts Parts() {
        PlayerParts parts;
        parts.makeMenu = [this](CKestoCommandCentre &) {
            return std::make_unique<FakeMenu>(&m_menuDisplays);
        };
        // The click callback the centre gives the tray is kept, so tests can call m_trayClicked to
        // act as a tray click.
        parts.makeTray = [this](std::function<void(TrayClick)> clicked) {
            m_trayClicked = std::move(clicked);
            // The fake gets m_trayAddResult as it is at the moment the centre asks for a tray.
            auto tray = std::make_unique<FakeTray>(&m_trayAdds, m_trayAddResult);
            m_tray = tray.get();
            return tray;
        };
        // Records the choice the dialog was opened with, then overwrites it with m_dialogAnswer.
        // It returns m_dialogAccepted, which stays false, so the dialog counts as cancelled, until
        // AnswerOptions is called.
        parts.runOptionsDialog = [this](OptionsChoice &choice, QWidget *) {
            m_dialogShown = choice;
            choice = m_dialogAnswer;
            return m_dialogAccepted;
        };
        parts.showAbout = [this](QWidget *) { ++m_abouts; };
        parts.watchTrayHosts = [this] {
            auto watcher = std::make_unique<FakeTrayHostWatcher>(m_hostPresent);
            m_trayHosts = watcher.get();
            return watcher;
        };
        return parts;
    }

    // Clears the centre's pointers to the fixture's main window and playlist before the members
    // are destroyed.
    void TearDown() override {
        m_centre->AttachMainWindow(nullptr);
        m_centre->AttachPlaylist(nullptr);
    }

    // The options dialog answers OK with these boxes.
    void AnswerOptions(const OptionsChoice &answer) {
        m_dialogAnswer = answer;
        m_dialogAccepted = true;
    }

    FakeLauncher m_launcher;
    FakeMainView m_main;
    std::unique_ptr<FakePlaylistView> m_playlist;
    // Declared after the launcher, main view and playlist, so it is destroyed before all three.
    std::unique_ptr<CKestoCommandCentre> m_centre;
    MessageRecorder m_messages;
    int m_quits = 0;
    QList<int> m_menuDisplays;
    std::function<void(TrayClick)> m_trayClicked;
    // Stays null until the centre calls makeTray.
    FakeTray *m_tray = nullptr; // owned by the command centre
    int m_trayAdds = 0;
    // Passed to every FakeTray the factory builds.
    int m_trayAddResult = 1;
    bool m_hostPresent = true;
    // Stays null until the centre calls watchTrayHosts.
    FakeTrayHostWatcher *m_trayHosts = nullptr; // owned by the command centre
    OptionsChoice m_dialogShown;
    OptionsChoice m_dialogAnswer;
    // False by default, so the options dialog answers as cancelled unless a test calls
    // AnswerOptions.
    bool m_dialogAccepted = false;
    int m_abouts = 0;
};

} // namespace quarvel::testing

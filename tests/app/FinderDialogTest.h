#pragma once

// The station finder dialog offscreen, against a small fixture database (FinderFixture.h), a fake
// stream and recorded message boxes: the fixture the finder's test files share.

#include "FinderFixture.h"

#include "platform/MessageRecorder.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/ui/StationFinderDialog.h"
#include "player/ui/StationListModel.h"
#include "stationdb/StationDatabase.h"

#include "tests/app/CommandCentreFakes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quarvel::testing {

class FinderDialogTest : public ::testing::Test {
protected:
    // Opens the finder on a fixture with this playlist; playingRadioId as the command centre
    // would pass it.
    void Open(const PlaylistEntries &playlist = {}, qint32 playingRadioId = 0) {
        const QString path = FinderFixture::Build(playlist);
        ASSERT_FALSE(path.isEmpty());
        auto stream = std::make_unique<FakeStream>();
        m_stream = stream.get();
        m_centre = std::make_unique<CKestoCommandCentre>(std::move(stream), m_launcher, path);
        ASSERT_EQ(m_centre->OpenDatabase(), kDbSuccess);
        m_dialog = std::make_unique<StationFinderDialog>(*m_centre, playingRadioId, [this](qint32 radioId) {
            m_edited.append(radioId);
            return m_editorAction ? m_editorAction(radioId) : false;
        });
        m_dialog->show();
    }

    QWidget *Control(int id) const { return m_dialog->Control(id); }
    QComboBox *Combo(int id) const { return qobject_cast<QComboBox *>(Control(id)); }
    QString Text(int id) const {
        if (auto *button = qobject_cast<QAbstractButton *>(Control(id))) {
            return button->text();
        }
        return qobject_cast<QLabel *>(Control(id))->text();
    }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }

    void Click(int id) { QTest::mouseClick(static_cast<QAbstractButton *>(Control(id)), Qt::LeftButton); }

    // A user's choice in a combo box, as the mouse makes it.
    void Choose(int id, const QString &item) {
        QComboBox *combo = Combo(id);
        int index = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A country is listed with the number of its stations: "Norway (2)" is chosen as "Norway".
        for (int i = 0; index < 0 && i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            if (text.startsWith(item + QStringLiteral(" (")) && text.endsWith(QLatin1Char(')')) &&
                !text.mid(item.size() + 2).chopped(1).contains(QLatin1Char('('))) {
                index = i;
            }
        }
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    void ClickRow(int row) {
        QTreeView *list = m_dialog->List();
        const QRect rect = list->visualRect(m_dialog->Model().index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QStringList Names() const {
        QStringList names;
        for (const FinderRow &row : m_dialog->Model().Rows()) {
            names.append(row.name);
        }
        return names;
    }
    QStringList Items(int id) const {
        QStringList items;
        for (int i = 0; i < Combo(id)->count(); ++i) {
            items.append(Combo(id)->itemText(i));
        }
        return items;
    }
    PlaylistEntries Playlist() const {
        PlaylistEntries entries;
        m_centre->Stations().LoadPlaylist(entries);
        return entries;
    }
    CRadioSet Stored(qint32 radioId) const {
        CRadioSet station;
        m_centre->Stations().GetStation(radioId, station);
        return station;
    }
    // Reports a stream state as the stream player's threads do, and lets the posted notice arrive.
    void Report(int state) {
        m_centre->OnPlayerStatus(&state);
        QCoreApplication::processEvents();
    }

    MessageRecorder m_messages;
    FakeLauncher m_launcher;
    FakeStream *m_stream = nullptr;
    std::unique_ptr<CKestoCommandCentre> m_centre;
    std::unique_ptr<StationFinderDialog> m_dialog;
    std::function<bool(qint32)> m_editorAction;
    QList<qint32> m_edited;
};

} // namespace quarvel::testing

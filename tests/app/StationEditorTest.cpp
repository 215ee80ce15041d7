// The station editor: its validation rules, and the dialog offscreen against a fixture database
// with recorded questions.

#include "FinderFixture.h"

#include "platform/MessageRecorder.h"
#include "player/app/StationAccess.h"
#include "player/ui/CStationEditDlg.h"
#include "stationdb/StationDatabase.h"
#include "stationdb/UserStation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quarvel {
namespace {

using testing::FinderFixture;

// A set of fields that passes StationEditor::Valid in both add and edit mode; each validation case
// changes one thing from it.
StationFields Complete() {
    StationFields fields;
    fields.stationName = QStringLiteral("Kilo");
    fields.genreOne = QStringLiteral("Jazz");
    fields.streamUrl = QStringLiteral("http://127.0.0.1:9/k");
    fields.streamFormat = QStringLiteral("WMP");
    fields.languageOne = QStringLiteral("English");
    fields.country = QStringLiteral("Norway");
    return fields;
}

struct ValidCase {
    const char *name;
    std::function<void(StationFields &)> change;
    bool addMode;
    bool valid;
};

class EditorValidationTest : public ::testing::TestWithParam<ValidCase> {};

// The station name, first genre, stream format, first language and country are required in both
// modes, while the stream URL is required only when adding.
TEST_P(EditorValidationTest, DecidesWhetherSaveIsEnabled) {
    StationFields fields = Complete();
    GetParam().change(fields);
    EXPECT_EQ(StationEditor::Valid(fields, GetParam().addMode), GetParam().valid);
}

// A leading-space placeholder counts as no choice, just as an empty field does; the second genre
// and the city may be left empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorValidationTest,
    ::testing::Values(
        ValidCase{"Complete", [](StationFields &) {}, true, true},
        ValidCase{"NoName", [](StationFields &f) { f.stationName.clear(); }, true, false},
        ValidCase{"PlaceholderGenre", [](StationFields &f) { f.genreOne = QStringLiteral(" NONE defined"); },
                  true, false},
        ValidCase{"NoStreamWhenAdding", [](StationFields &f) { f.streamUrl.clear(); }, true, false},
        ValidCase{"NoStreamWhenEditing", [](StationFields &f) { f.streamUrl.clear(); }, false, true},
        ValidCase{"NoFormat", [](StationFields &f) { f.streamFormat.clear(); }, false, false},
        ValidCase{"NoLanguage", [](StationFields &f) { f.languageOne.clear(); }, false, false},
        ValidCase{"PlaceholderCountry", [](StationFields &f) { f.country = QStringLiteral(" Not Found"); },
                  false, false},
        ValidCase{"NoCountry", [](StationFields &f) { f.country.clear(); }, false, false},
        ValidCase{"OptionalFieldsEmpty",
                  [](StationFields &f) {
                      f.genreTwo.clear();
                      f.city.clear();
                  },
                  true, true}),
    [](const ::testing::TestParamInfo<ValidCase> &param) { return std::string(param.param.name); });

class StationEditorTest : public ::testing::Test {
protected:
    // Each test starts from a freshly built fixture database; a failed open stops the test before
    // any dialog is built.
    void SetUp() override {
        const QString path = FinderFixture::Build({{2, 1}});
        ASSERT_EQ(m_database.Open(path), kDbSuccess);
    }

    // A radio id of -1 opens the dialog in add mode, and any other id edits that stored station;
    // the dialog is shown so that focus, visibility and key events behave as on screen.
    std::unique_ptr<CStationEditDlg> OpenDialog(qint32 radioId) {
        auto dialog = std::make_unique<CStationEditDlg>(m_stations, radioId);
        dialog->show();
        return dialog;
    }
    static QLineEdit *Edit(CStationEditDlg &dialog, int id) {
        return qobject_cast<QLineEdit *>(dialog.Control(id));
    }
    static QComboBox *Combo(CStationEditDlg &dialog, int id) {
        return qobject_cast<QComboBox *>(dialog.Control(id));
    }
    static bool SaveEnabled(CStationEditDlg &dialog) { return dialog.Control(editor::kSave)->isEnabled(); }
    // Selects the whole text first so the typed keys replace it, and types through key events so
    // the dialog reacts as it does to a user typing.
    static void Type(CStationEditDlg &dialog, int id, const QString &text) {
        QLineEdit *edit = Edit(dialog, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The item must be in the list: findText returns -1 otherwise, and that index leaves the box
    // with no current item.
    static void Pick(CStationEditDlg &dialog, int id, const QString &item) {
        QComboBox *combo = Combo(dialog, id);
        combo->setCurrentIndex(combo->findText(item));
    }
    // The lookup's result is not checked: for an id that is not stored, the caller gets whatever
    // GetStation leaves in a default CRadioSet.
    CRadioSet Stored(qint32 radioId) {
        CRadioSet station;
        m_database.GetStation(radioId, station);
        return station;
    }

    // Members are built in declaration order, and m_stations is initialised from m_database, so
    // the database must be declared first.
    MessageRecorder m_messages;
    StationDatabase m_database;
    StationAccess m_stations{m_database, {}};
};

// The empty add form starts on the placeholders and on WMP, the only stream format offered, so
// save stays off until every required field, the country included, is set.
TEST_F(StationEditorTest, AddModeEnablesSaveOnlyOnceTheRequiredFieldsAreFilled) {
    auto dialog = OpenDialog(-1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add a Station"));
    EXPECT_EQ(Combo(*dialog, editor::kGenreOne)->currentText(), QStringLiteral(" None Defined"));
    EXPECT_EQ(Combo(*dialog, editor::kCountry)->currentText(), QStringLiteral(" Not Found"));
    EXPECT_EQ(Combo(*dialog, editor::kStreamFormat)->count(), 1);
    EXPECT_EQ(Combo(*dialog, editor::kStreamFormat)->currentText(), QStringLiteral("WMP"));
    EXPECT_FALSE(SaveEnabled(*dialog));

    Type(*dialog, editor::kStationName, QStringLiteral("Kilo"));
    Pick(*dialog, editor::kGenreOne, QStringLiteral("Rock"));
    Type(*dialog, editor::kStreamUrl, QStringLiteral("http://127.0.0.1:9/kilo"));
    Type(*dialog, editor::kLanguageOne, QStringLiteral("Norwegian"));
    EXPECT_FALSE(SaveEnabled(*dialog));
    Pick(*dialog, editor::kCountry, QStringLiteral("Sweden"));
    EXPECT_TRUE(SaveEnabled(*dialog));

    // The save question defaults to No, so the scripted Yes is what lets the station be stored.
    m_messages.ScriptAnswers({MessageAnswer::Yes});
    QTest::mouseClick(qobject_cast<QPushButton *>(dialog->Control(editor::kSave)), Qt::LeftButton);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Would you like to add this Radio Station?")});
    EXPECT_EQ(m_messages.Shown().at(0).defaultAnswer, MessageAnswer::No);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The new station is read back at id 8. The second genre, never set, is stored as the
    // placeholder, and the station is active, off the playlist and marked as the user's.
    CRadioSet added = Stored(8);
    EXPECT_EQ(added.StationName, QStringLiteral("Kilo"));
    EXPECT_EQ(added.StreamURL, QStringLiteral("http://127.0.0.1:9/kilo"));
    EXPECT_EQ(added.GenreTwo, QStringLiteral(" None Defined"));
    EXPECT_EQ(added.Country, QStringLiteral("Sweden"));
    EXPECT_EQ(added.Active, 1);
    EXPECT_EQ(added.Playlist, 0);
    EXPECT_TRUE(IsUserStation(added)); // so that the next database update carries it over
}

// An edit clears the reserve columns, except the mark of a station the user added: losing it
// would lose the station at the next database update.
struct ReserveCase {
    const char *name;
    // ReserveThree before the edit and as expected after it: only the exact user-station mark
    // survives, so one above the mark is cleared to 0 like any other value.
    qint32 storedReserveThree;
    qint32 savedReserveThree;
    const char *savedReserveOne; // a user station's directory uuid stays
    bool addressShown;           // the catalogue's stations keep theirs hidden; the user's own show it
};

// Runs on the same fixture as StationEditorTest, once for each ReserveCase.
class EditorReserveTest : public StationEditorTest, public ::testing::WithParamInterface<ReserveCase> {};

TEST_P(EditorReserveTest, EditKeepsTheStoredAddressAndClearsTheReserveColumns) {
    // Fills every reserve column plus ranking and popularity before the edit, so the test can see
    // which of them the save clears and which it keeps.
    CRadioSet before = Stored(2);
    before.ReserveOne = QStringLiteral("r1");
    before.ReserveTwo = QStringLiteral("r2");
    before.ReserveThree = GetParam().storedReserveThree;
    before.Ranking = 5;
    before.Popularity = QStringLiteral("high");
    ASSERT_EQ(m_database.UpdateStation(before), kDbSuccess);

    auto dialog = OpenDialog(2);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit the Station"));
    EXPECT_EQ(Edit(*dialog, editor::kStationName)->text(), QStringLiteral("Bravo"));
    EXPECT_EQ(Edit(*dialog, editor::kCity)->text(), QStringLiteral("Fornebu"));
    EXPECT_EQ(Combo(*dialog, editor::kGenreOne)->currentText(), QStringLiteral("Rock"));
    EXPECT_EQ(Combo(*dialog, editor::kCountry)->currentText(), QStringLiteral("Norway"));
    // Catalogue stations open with an empty stream URL field and user stations with their address.
    // Either way the stored address is kept, since an empty field means no change.
    EXPECT_EQ(Edit(*dialog, editor::kStreamUrl)->text(),
              GetParam().addressShown ? QStringLiteral("http://127.0.0.1:9/2") : QString());
    // Nothing has changed yet, so save stays off; typing a frequency is the one change made.
    EXPECT_FALSE(SaveEnabled(*dialog));

    Type(*dialog, editor::kFrequency, QStringLiteral("101.7"));
    EXPECT_TRUE(SaveEnabled(*dialog));
    m_messages.ScriptAnswers({MessageAnswer::Yes});
    // Accepting the dialog asks whether to save, and the scripted Yes stores the change.
    dialog->accept();
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Save the changes made before exit?")});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // Everything but the frequency and the reserve columns is expected as it was stored, ranking
    // and popularity included.
    CRadioSet expected = before;
    expected.Frequency = QStringLiteral("101.7");
    expected.ReserveOne = QString::fromLatin1(GetParam().savedReserveOne);
    expected.ReserveTwo.clear();
    expected.ReserveThree = GetParam().savedReserveThree;
    // Empty genres come back as the placeholder the lists showed.
    expected.GenreTwo = expected.GenreThree = QStringLiteral(" None Defined");
    EXPECT_EQ(Stored(2), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorReserveTest,
    ::testing::Values(ReserveCase{"CatalogueStation", 3, 0, "", false},
                      ReserveCase{"CatalogueStationNearTheMark", kUserStationMark + 1, 0, "", false},
                      ReserveCase{"UserStation", kUserStationMark, kUserStationMark, "r1", true}),
    [](const ::testing::TestParamInfo<ReserveCase> &param) { return std::string(param.param.name); });

// A changed stream URL brings its own warning instead of the plain save question. The first
// scripted answer, No, keeps the dialog open with the old address stored. The second accept takes
// the Yes and saves the new one.
TEST_F(StationEditorTest, ANewAddressBringsTheWarningAndNoKeepsTheDialogOpen) {
    auto dialog = OpenDialog(2);
    Type(*dialog, editor::kStreamUrl, QStringLiteral("http://127.0.0.1:9/new"));
    m_messages.ScriptAnswers({MessageAnswer::No, MessageAnswer::Yes});
    dialog->accept();
    EXPECT_EQ(
        m_messages.Texts(),
        QStringList{QStringLiteral("You have made changes to the Streaming URL.\nIf the URL is incorrect, it "
                                   "may render the station not usable.\nLeave the Streaming URL field empty "
                                   "for no modifications.\n\nDo you wish to save the changes?")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Stored(2).StreamURL, QStringLiteral("http://127.0.0.1:9/2"));
    dialog->accept();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Stored(2).StreamURL, QStringLiteral("http://127.0.0.1:9/new"));
}

// A Return with nothing changed, then accept, leaves the dialog open. Cancel after a change closes
// it as rejected, asks nothing and stores nothing.
TEST_F(StationEditorTest, EnterWithoutAChangeAndCancelSaveNothing) {
    auto dialog = OpenDialog(2);
    QTest::keyClick(Edit(*dialog, editor::kStationName), Qt::Key_Return);
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
    Type(*dialog, editor::kStationName, QStringLiteral("Changed"));
    QTest::mouseClick(qobject_cast<QPushButton *>(dialog->Control(editor::kCancel)), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_EQ(Stored(2).StationName, QStringLiteral("Bravo"));
}

// Stored values the lists lack open on the placeholders: the country and a genre that only begins
// like a listed one. A genre differing only in letter case still finds its list entry.
TEST_F(StationEditorTest, ValuesOutsideTheListsOpenOnThePlaceholders) {
    CRadioSet odd = Stored(1);
    odd.Country = QStringLiteral("Atlantis");
    odd.GenreTwo = QStringLiteral("Ja"); // begins like "Jazz" but is not it
    odd.GenreThree = QStringLiteral("rock");
    ASSERT_EQ(m_database.UpdateStation(odd), kDbSuccess);
    auto dialog = OpenDialog(1);
    EXPECT_EQ(Combo(*dialog, editor::kCountry)->currentText(), QStringLiteral(" Not Found"));
    EXPECT_EQ(Combo(*dialog, editor::kGenreTwo)->currentText(), QStringLiteral(" None Defined"));
    EXPECT_EQ(Combo(*dialog, editor::kGenreThree)->currentText(), QStringLiteral("Rock"));
    Type(*dialog, editor::kComments, QStringLiteral("nice"));
    EXPECT_FALSE(SaveEnabled(*dialog)); // no country chosen
    Pick(*dialog, editor::kCountry, QStringLiteral("Norway"));
    ASSERT_TRUE(SaveEnabled(*dialog));
    m_messages.ScriptAnswers({MessageAnswer::Yes});
    dialog->accept();
    // Saving writes the placeholder back for the genre that matched nothing, along with the new
    // comment.
    EXPECT_EQ(Stored(1).GenreTwo, QStringLiteral(" None Defined"));
    EXPECT_EQ(Stored(1).Comments, QStringLiteral("nice"));
}

// 300 typed characters stop at 255, and every control, both buttons included, must exist and carry
// an accessible name.
TEST_F(StationEditorTest, EditsTakeAtMostTheColumnSizeAndEveryControlIsNamed) {
    auto dialog = OpenDialog(-1);
    Type(*dialog, editor::kStationName, QString(300, QLatin1Char('x')));
    EXPECT_EQ(Edit(*dialog, editor::kStationName)->text().size(), 255);
    for (const int id : {editor::kStationName, editor::kFrequency, editor::kGenreOne, editor::kGenreTwo,
                         editor::kGenreThree, editor::kStationUrl, editor::kStreamUrl, editor::kStreamFormat,
                         editor::kLanguageOne, editor::kLanguageTwo, editor::kCountry, editor::kState,
                         editor::kCity, editor::kComments, editor::kSave, editor::kCancel}) {
        ASSERT_NE(dialog->Control(id), nullptr) << id;
        EXPECT_FALSE(dialog->Control(id)->accessibleName().isEmpty()) << id;
    }
}

} // namespace
} // namespace quarvel

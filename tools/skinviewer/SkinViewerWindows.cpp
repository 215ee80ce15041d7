/*
 * Builds the viewer's windows from the player's own skin classes. CreatePlayerWindow and
 * CreatePlaylistWindow each make a CSkinDialog, give it a background bitmap id and place skin
 * buttons at fixed pixel positions, each button taking four bitmap ids for its looks. They then
 * add sample content: scrolling status text and a volume slider, or a station list.
 * CreateButtonSheet loads every button's four bitmaps and shows them three times enlarged in a
 * grid. Child widgets are parented to their window, which owns them under Qt's rules, while the
 * returned top-level widgets have no parent.
 */
#include "SkinViewerWindows.h"

#include "player/skin/CScrollText.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/CSkinSlider.h"
#include "player/skin/CreateRegionFromBitmap.h"
#include "player/skin/SkinResources.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

namespace quarvel::viewer {

namespace {

// Holds one button: its name, four bitmap ids in the order the sheet labels normal, hover, pressed
// and disabled, its top-left position within the parent, and its tooltip.
struct ButtonPlace {
    const char *name;
    std::array<int, 4> ids;
    QPoint position;
    const char *tip;
};

// The name and tooltip are read as Latin-1. The ids are handed over in ButtonPlace order, with
// kSkinButtonKey as the key colour, and the button is moved only after it has been created.
void AddButton(QWidget *parent, const ButtonPlace &place, int controlId) {
    auto *button = new CSkinButton(parent);
    button->CreateSkinButton(QString::fromLatin1(place.name), place.ids[0], place.ids[1], place.ids[2],
                             place.ids[3], kSkinButtonKey, parent, controlId);
    button->SetToolTipText(QString::fromLatin1(place.tip), true);
    button->move(place.position);
    button->show();
}

// Four(138) gives {138, 139, 140, 141}, for buttons whose four looks have consecutive ids.
std::array<int, 4> Four(int first) {
    return {first, first + 1, first + 2, first + 3};
}

} // namespace

CSkinDialog *CreatePlayerWindow(bool mini) {
    auto *window = new CSkinDialog(102);
    window->setWindowTitle(QStringLiteral("Quarvel"));
    window->setWindowIcon(skin::ProgramIcon());
    window->SetSkin(mini ? skin::kIdMiniBackground : skin::kIdFullBackground);
    // All six preset keys share this one id set, so they look alike; they differ only in their x
    // positions along y 84.
    const std::array<int, 4> preset{133, 135, 136, 137};
    std::vector<ButtonPlace> specs;
    if (!mini) {
        const std::array<int, 6> presetX{42, 63, 83, 105, 125, 146};
        for (int i = 0; i < 6; ++i) {
            specs.push_back({"Preset", preset, QPoint(presetX[std::size_t(i)], 84), "Preset"});
        }
        specs.push_back({"Play", Four(138), {166, 76}, "Play"});
        specs.push_back({"Stop", Four(146), {195, 76}, "Stop"});
        specs.push_back({"Info", Four(150), {225, 76}, "Radio Info"});
        specs.push_back({"Open", Four(154), {253, 76}, "Open Playlist"});
        specs.push_back({"Prev", Four(158), {11, 11}, "Previous Station"});
        specs.push_back({"Next", Four(162), {60, 11}, "Next Station"});
        // These ids are listed in descending order, so the normal look is 224 and the disabled
        // look is 221.
        specs.push_back({"Center", {224, 223, 222, 221}, {44, 4}, "Go to Playing Station"});
        specs.push_back({"Menu", Four(169), {5, 6}, "Menu"});
        specs.push_back({"Mini", Four(177), {261, 6}, "Minimize"});
        specs.push_back({"Minibar", Four(181), {272, 6}, "Minibar"});
        specs.push_back({"Exit", Four(173), {283, 6}, "Exit Quarvel"});
    } else {
        // Each mini-bar transport button repeats one id for all four looks, so it shows the same
        // bitmap in every state.
        specs.push_back({"Play", {185, 185, 185, 185}, {180, 6}, "Play"});
        specs.push_back({"Stop", {186, 186, 186, 186}, {195, 6}, "Stop"});
        specs.push_back({"Prev", {188, 188, 188, 188}, {210, 6}, "Previous Station"});
        specs.push_back({"Next", {187, 187, 187, 187}, {225, 6}, "Next Station"});
        specs.push_back({"Menu", Four(169), {6, 6}, "Menu"});
        specs.push_back({"Mini", Four(177), {261, 6}, "Minimize"});
        // MainDlg uses the same four bitmaps (181 to 184) as the full view's Minibar button.
        specs.push_back({"MainDlg", Four(181), {273, 6}, "Main View"});
        specs.push_back({"Exit", Four(173), {285, 6}, "Exit Quarvel"});
    }
    // Control ids are pre-incremented, so the first button gets 1501. In the full view the six
    // presets take 1501 to 1506 and Play takes 1507, so reordering specs renumbers every button
    // after the change.
    int id = 1500;
    for (const ButtonPlace &place : specs) {
        AddButton(window, place, ++id);
    }
    auto *status = new CScrollText(window);
    // The mini bar gets a 107 x 12 line with an 8-point font that steps every 70; the full view
    // gets 252 x 23 with a 14-point font that steps every 40.
    status->setGeometry(mini ? QRect(71, 2, 107, 12) : QRect(22, 40, 252, 23));
    status->SetFont(QFont(QStringLiteral("Arial"), mini ? 8 : 14));
    status->SetPeriod(mini ? 70 : 40);
    status->SetText(QStringLiteral("You are tuned to Radio Paradiso Lounge") + QString(20, QLatin1Char(' ')));
    // Prime the line so a still picture shows text.
    status->Start();
    status->show();
    if (!mini) {
        auto *slider = new CSkinSlider(window);
        // The slider is 20 x 72 at 279,18 on the full view only, with a range of 0 to 100, ticks
        // every 10 and a starting value of 35.
        slider->setGeometry(279, 18, 20, 72);
        slider->SetBackground(skin::kIdVolumeBackground);
        slider->setRange(0, 100);
        slider->setTickInterval(10);
        slider->setValue(35);
        slider->SetThumbColour(FromColorRef(0x999999));
        slider->SetSelectionColour(FromColorRef(0xFF4040));
        slider->SetChannelColour(FromColorRef(0xFFC4C4));
        slider->show();
    }
    return window;
}

CSkinDialog *CreatePlaylistWindow() {
    auto *window = new CSkinDialog(166);
    window->setWindowTitle(QStringLiteral("Playlist"));
    window->SetSkin(skin::kIdPlaylistBackground);
    auto *list = new QTreeWidget(window);
    // The list spans x 10 to 290 and y 28 to 216, which leaves two pixels on each side inside the
    // playlist background's black well at 8,26 284 x 192.
    list->setGeometry(10, 28, 280, 188);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    // The columns are the row number, name, frequency and genre; their widths add up to 260 of the
    // 280 available.
    list->setColumnCount(4);
    list->setFrameShape(QFrame::NoFrame);
    list->setColumnWidth(0, 20);
    list->setColumnWidth(1, 100);
    list->setColumnWidth(2, 40);
    list->setColumnWidth(3, 100);
    list->setStyleSheet(QStringLiteral("QTreeWidget { background: black; color: white; }"));
    const std::array<std::array<const char *, 3>, 7> rows{{{"Radio Paradiso", "93.7", "Lounge"},
                                                           {"Nordic Jazz FM", "101.2", "Jazz"},
                                                           {"Classic Gold", "88.4", "Oldies"},
                                                           {"City Talk", "97.9", "News"},
                                                           {"Bass Station", "104.1", "Electronic"},
                                                           {"Folk Roots", "90.3", "Folk"},
                                                           {"Morning Classics", "99.0", "Classical"}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto *item = new QTreeWidgetItem(list);
        // Column 0 holds the 1-based row number, and the three strings of each row fill columns 1
        // to 3.
        item->setText(0, QString::number(int(i) + 1));
        for (int c = 0; c < 3; ++c) {
            item->setText(c + 1, QString::fromLatin1(rows[i][std::size_t(c)]));
        }
    }
    // Selects the third row (index 2), Classic Gold.
    list->setCurrentItem(list->topLevelItem(2));
    // These positions match the sockets painted into the playlist background: Close at 286,7, Add,
    // Edit and Remove at x 17, 47 and 76 on y 227, and the two arrow keys at 226,224 and 226,235.
    AddButton(window, {"Close", Four(173), {286, 7}, "Close Playlist"}, 1611);
    AddButton(window, {"Add", Four(190), {17, 227}, "Add Station..."}, 1612);
    AddButton(window, {"Edit", Four(194), {47, 227}, "Edit this Station"}, 1613);
    AddButton(window, {"Remove", Four(198), {76, 227}, "Remove this Station"}, 1614);
    // The arrow keys repeat one id for normal, hover and pressed, and use the next id only for the
    // disabled look.
    AddButton(window, {"Up", {214, 214, 214, 215}, {226, 224}, "Move Station up the list"}, 1615);
    AddButton(window, {"Up", {216, 216, 216, 217}, {226, 235}, "Move Station down the list"}, 1616);
    return window;
}

QWidget *CreateButtonSheet() {
    auto *sheet = new QWidget;
    sheet->setWindowTitle(QStringLiteral("Skin buttons"));
    sheet->setStyleSheet(QStringLiteral("background: #3a3f4a; color: #dfe6f0;"));
    auto *grid = new QGridLayout(sheet);
    const QStringList heads{QStringLiteral("normal"), QStringLiteral("hover"), QStringLiteral("pressed"),
                            QStringLiteral("disabled")};
    // Row 0 holds the four look headings in columns 1 to 4; column 0 is left for the button names.
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(new QLabel(heads.at(c)), 0, c + 1);
    }
    // The Mini row places the mini bar's four single-look bitmaps side by side (Play 185, Stop
    // 186, Next 187, Prev 188), so its columns show four buttons rather than four looks of one
    // button.
    const std::vector<std::pair<const char *, std::array<int, 4>>> sets{{"Preset", {133, 135, 136, 137}},
                                                                        {"Play", Four(138)},
                                                                        {"Stop", Four(146)},
                                                                        {"Info", Four(150)},
                                                                        {"Open", Four(154)},
                                                                        {"Prev", Four(158)},
                                                                        {"Next", Four(162)},
                                                                        {"Center", {224, 223, 222, 221}},
                                                                        {"Menu", Four(169)},
                                                                        {"Exit", Four(173)},
                                                                        {"Minimize", Four(177)},
                                                                        {"View", Four(181)},
                                                                        {"Add", Four(190)},
                                                                        {"Edit", Four(194)},
                                                                        {"Remove", Four(198)},
                                                                        {"Up", {214, 214, 214, 215}},
                                                                        {"Down", {216, 216, 216, 217}},
                                                                        {"Mini", {185, 186, 187, 188}}};
    int row = 1;
    for (const auto &[name, ids] : sets) {
        grid->addWidget(new QLabel(QString::fromLatin1(name)), row, 0);
        for (int c = 0; c < 4; ++c) {
            CSkinBitmap bitmap;
            // Each look is loaded on its own from its resource id and passed through MaskOutColour
            // with the button key colour before display.
            bitmap.LoadFromResource(ids[std::size_t(c)]);
            QImage shown = MaskOutColour(bitmap.Image(), kSkinButtonKey);
            auto *label = new QLabel;
            // QImage::scaled defaults to fast, unsmoothed scaling, so a bitmap 10 pixels wide is
            // shown 30 wide with its pixels kept as hard blocks.
            label->setPixmap(QPixmap::fromImage(shown.scaled(shown.size() * 3)));
            grid->addWidget(label, row, c + 1);
        }
        ++row;
    }
    return sheet;
}

} // namespace quarvel::viewer

#pragma once

// Where the player's skin bitmaps and icon live inside the program (Qt resources compiled from
// player/res). A bitmap's resource id is its file name: ":/skin/<id>.bmp".

#include <QIcon>
#include <QString>

namespace quarvel::skin {

// Resource ids of the skin bitmaps, by what they show. Button states are always in the order
// normal, hover, pressed, disabled unless a comment says otherwise.
enum ResourceId : int {
    kIdMiniBackground = 131, // 300 x 18
    kIdFullBackground = 132, // 300 x 104
    kIdPresetNormal = 133,   // 11 x 12, shared by the six presets
    kIdPresetHover = 135,
    kIdPresetPressed = 136,
    kIdPresetDisabled = 137,
    kIdPlayNormal = 138, // 138-141, 21 x 20
    kIdStopNormal = 146, // 146-149
    kIdInfoNormal = 150, // 150-153
    kIdOpenNormal = 154, // 154-157
    kIdPrevNormal = 158, // 158-161, 27 x 32
    kIdNextNormal = 162, // 162-165, 28 x 33
    kIdMenuNormal = 169, // 169-172, 8 x 7
    kIdExitNormal = 173, // 173-176, also the playlist's Close
    kIdMinimizeNormal = 177,
    kIdViewSwitchNormal = 181, // to the mini bar and back to the full view
    kIdMiniPlay = 185,         // 13 x 6, one bitmap for all four states
    kIdMiniStop = 186,
    kIdMiniNext = 187,
    kIdMiniPrev = 188,
    kIdPlaylistBackground = 189, // 300 x 252
    kIdAddNormal = 190,          // 190-193
    kIdEditNormal = 194,         // 194-197
    kIdRemoveNormal = 198,       // 198-201
    kIdAboutLogo = 208,          // 114 x 80, pure green outside the logo
    kIdVolumeBackground = 211,   // 20 x 72
    kIdUpNormal = 214,           // 13 x 10: normal, hover and pressed
    kIdUpDisabled = 215,
    kIdDownNormal = 216, // 13 x 11
    kIdDownDisabled = 217,
    kIdCenterDisabled = 221, // 18 x 15; its states run backwards: 224 normal, 223, 222, 221
    kIdCenterPressed = 222,
    kIdCenterHover = 223,
    kIdCenterNormal = 224,
    kIdSoundColours = 231, // 4 x 16: the sound view's colours (see CSoundArea)
    kIdRecordMark = 241,   // 26 x 10, shown while a recording runs
};

// ":/skin/<id>.bmp".
QString SkinResourcePath(int resourceId);
// ":/skin/<id>@2x.png": the same artwork drawn at twice the size, for screens Qt scales by 2.
QString DoubleSkinResourcePath(int resourceId);

// The program icon (icon resource 128) in all the sizes it is drawn at.
QIcon ProgramIcon();

} // namespace quarvel::skin

#pragma once

// Draws the player's whole skin: every bitmap the windows are cut from and the program icon. The
// output depends on nothing but this code and Qt's raster painter (no fonts, no randomness that is
// not seeded here), so the committed files can be regenerated bit for bit.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace quarvel::skingen {

struct SkinFile {
    QString relativePath; // under player/res: "skin/<id>.bmp", its double "skin/<id>@2x.png", or
                          // "icons/quarvel-<size>.png"
    QImage image;         // Format_Indexed8 for bitmaps, ARGB32 for icons
    QByteArray bytes;     // the file as written
};

std::vector<SkinFile> DrawSkin();

} // namespace quarvel::skingen

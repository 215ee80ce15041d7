#include "SkinArt.h"

#include "tools/skingen/SkinArtDrawing.h"

#include <QBuffer>

#include <utility>

namespace quarvel::skingen {

std::vector<SkinFile> DrawSkin() {
    Collected out;
    out.AddBitmap(131, MiniBar(), kBlueKeyIndex, {300, 18});
    out.AddBitmap(132, FullView(), kBlueKeyIndex, {300, 104});
    out.AddBitmap(189, PlaylistBackground(), kBlueKeyIndex, {300, 252});
    out.AddBitmap(211, VolumeBackground(), kBlueKeyIndex, {20, 72});
    out.AddBitmap(208, AboutLogo(), kGreenKeyIndex, {114, 80});
    out.AddBitmap(241, RecordMark(), kBlueKeyIndex, {26, 10});
    AddPresets(out);
    AddKeys(out);
    AddTinyButtons(out);
    AddMiniTransport(out);
    AddArrowKeys(out);
    AddSoundView(out);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon = Icon(size);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
        out.files.push_back(
            {QStringLiteral("icons/quarvel-") + QString::number(size) + QStringLiteral(".png"), icon, bytes});
    }
    return std::move(out.files);
}

} // namespace quarvel::skingen

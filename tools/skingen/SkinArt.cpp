#include "SkinArt.h"

#include "tools/skingen/SkinArtDrawing.h"

#include <QBuffer>

#include <utility>

namespace quarvel::skingen {

namespace {

QByteArray EncodePng(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool IsKeyIndex(int index) {
    return index == kBlueKeyIndex || index == kRedKeyIndex || index == kGreenKeyIndex;
}

// The player cuts its windows and buttons from the 1x bitmaps and lets the screen's scale enlarge
// that outline; the double is drawn inside it. So the double's keyed pixels must be exactly the
// 1x keyed pixels enlarged: where the 1x outline is keyed the double is too, and where the double's
// own (finer) outline would key a pixel the 1x outline keeps, it takes the 1x colour there, so no
// key ever shows at the edge of the shape.
void FollowKeyMask(QImage &doubled, const QImage &single, int scale) {
    for (int y = 0; y < doubled.height(); ++y) {
        const uchar *from = single.constScanLine(y / scale);
        uchar *row = doubled.scanLine(y);
        for (int x = 0; x < doubled.width(); ++x) {
            const uchar underneath = from[x / scale];
            if (IsKeyIndex(underneath) || IsKeyIndex(row[x])) {
                row[x] = underneath;
            }
        }
    }
}

void AddBitmaps(Collected &out) {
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
}

} // namespace

void Collected::AddBitmap(int id, const QImage &drawing, int keyIndex, const QSize &expected) {
    const int scale = DrawingScale();
    Q_ASSERT(drawing.size() == expected * scale);
    Q_UNUSED(expected);
    QImage indexed = Quantise(drawing, keyIndex);
    if (scale == 1) {
        single[id] = indexed;
        files.push_back({QStringLiteral("skin/") + QString::number(id) + QStringLiteral(".bmp"), indexed,
                         EncodeBmp8(indexed)});
        return;
    }
    FollowKeyMask(indexed, single.at(id), scale);
    files.push_back({QStringLiteral("skin/") + QString::number(id) + QStringLiteral("@2x.png"), indexed,
                     EncodePng(indexed)});
}

std::vector<SkinFile> DrawSkin() {
    Collected out;
    AddBitmaps(out);
    {
        const ScaledDrawing doubled(2);
        AddBitmaps(out);
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon = Icon(size);
        out.files.push_back(
            {QStringLiteral("icons/quarvel-") + QString::number(size) + QStringLiteral(".png"), icon,
             EncodePng(icon)});
    }
    return std::move(out.files);
}

} // namespace quarvel::skingen

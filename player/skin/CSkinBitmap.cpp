/*
 * Loads skin bitmaps from BMP data, keeps a palette read from the file's colour table, and draws
 * them, optionally with one colour keyed out. Both loaders Clear first and then go through
 * LoadFromBytes. It lets Qt decode the pixels, then reads the header fields itself to get the
 * table. A resource may also bring a double-size image, used on screens with a ratio above 1. Draw
 * needs a palette or more than 15 bits per pixel, while DrawTransparent and Pixmap need only a
 * loaded image.
 */
#include "CSkinBitmap.h"

#include "player/skin/SkinResources.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>

namespace quarvel {

namespace {

// The BMP layout: a 14-byte file header, then a 40-byte info header.
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
// At most 256 table entries of 4 bytes each.
constexpr int kMaxColourTableBytes = 1024;

// BMP fields are little-endian. Callers check that the bytes at the offset exist before reading.
quint32 ReadU32(const QByteArray &bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}
quint16 ReadU16(const QByteArray &bytes, int offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

} // namespace

qreal RatioOf(const QPainter &painter) {
    // A painter with no device is treated as ratio 1.
    return painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
}

void CSkinBitmap::Clear() {
    m_image = QImage();
    m_double = QImage();
    m_palette.clear();
    m_hasPalette = false;
    m_width = 0;
    m_height = 0;
}

bool CSkinBitmap::LoadFromResource(int resourceId) {
    Clear();
    QFile file(skin::SkinResourcePath(resourceId));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    if (!LoadFromBytes(file.readAll(), Source::Resource)) {
        return false;
    }
    QImage doubled(skin::DoubleSkinResourcePath(resourceId));
    // The double image is kept only when it is exactly twice the size on each side. If it is
    // missing or the wrong size, it is ignored, and the load still succeeds.
    if (!doubled.isNull() && doubled.size() == m_image.size() * 2) {
        // Ratio 2 makes it cover the same logical area as the normal image.
        doubled.setDevicePixelRatio(2);
        m_double = doubled;
    }
    return true;
}

bool CSkinBitmap::LoadFromFile(const QString &path) {
    Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The file header, the info header and at most a full colour table are all the header there is.
    const QByteArray bytes = file.readAll();
    return LoadFromBytes(bytes, Source::File);
}

bool CSkinBitmap::LoadFromBytes(const QByteArray &bytes, Source source) {
    // The signature must be there, along with the four bytes of the header-size field at offset
    // 14.
    if (bytes.size() < kFileHeaderSize + 4 || bytes.at(0) != 'B' || bytes.at(1) != 'M') {
        return false;
    }
    const quint32 headerSize = ReadU32(bytes, kFileHeaderSize);
    // A file must carry the 40-byte info header. Resources are also accepted with other header
    // sizes.
    if (source == Source::File && headerSize != kInfoHeaderSize) {
        return false;
    }
    QImage image;
    // Qt decodes the picture; the parsing below serves only the palette.
    if (!image.loadFromData(bytes, "BMP") || image.isNull()) {
        return false;
    }
    m_image = image;
    m_width = image.width();
    m_height = image.height();
    // Such a bitmap has an image but no palette, so Draw skips it while DrawTransparent still
    // draws it.
    if (headerSize < kInfoHeaderSize) {
        // An old core header carries no colour table we read: the bitmap comes without a palette.
        return true;
    }
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) {
        // The header claims a full info header that the data cannot hold, so the decoded image is
        // dropped too.
        Clear();
        return false;
    }
    const int infoStart = kFileHeaderSize;
    // The bit count sits at offset 14 of the info header, and the used-colour count at offset 32.
    const int bitCount = ReadU16(bytes, infoStart + 14);
    const quint32 clrUsed = ReadU32(bytes, infoStart + 32);
    qint64 colours = 0;
    // For example, 8 bits with a used count of 0 gives 256 colours, 4 bits with a used count of 10
    // gives 10, and 24 bits gives none.
    if (bitCount <= 15) {
        colours = clrUsed != 0 ? qint64(clrUsed) : (qint64(1) << bitCount);
    }
    // A header may claim more colours than the file holds: read only the table that is there.
    const qint64 tableStart = infoStart + qint64(headerSize);
    // For an 8-bit file of 1078 bytes, the table starts at 54, so (1078 − 54) / 4 = 256 entries
    // are available.
    const qint64 available = (qMax<qint64>(0, bytes.size() - tableStart)) / 4;
    colours = qMin(colours, qMin<qint64>(available, kMaxColourTableBytes / 4));
    m_palette.reserve(int(colours));
    for (qint64 i = 0; i < colours; ++i) {
        const auto *entry = reinterpret_cast<const uchar *>(bytes.constData() + tableStart + 4 * i);
        // Stored blue, green, red, reserved.
        m_palette.append(qRgb(entry[2], entry[1], entry[0]));
    }
    // True-colour bitmaps count as paletted with an empty table, so Draw draws them. A paletted
    // bitmap whose table is absent does not.
    m_hasPalette = !m_palette.isEmpty() || bitCount > 15;
    return true;
}

const QImage &CSkinBitmap::ImageFor(qreal devicePixelRatio) const {
    // The double image is chosen only above ratio 1, and only when one was loaded.
    return devicePixelRatio > 1.0 && !m_double.isNull() ? m_double : m_image;
}

void CSkinBitmap::Draw(QPainter &painter, int width, int height) const {
    if (!m_hasPalette || m_image.isNull()) {
        return;
    }
    painter.save();
    // Without smoothing, scaled skin pixels keep hard edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only width and height both zero mean the natural size; any other pair is used as given.
    const QSize size = width != 0 || height != 0 ? QSize(width, height) : m_image.size();
    painter.drawImage(QRect(QPoint(0, 0), size), ImageFor(RatioOf(painter)));
    painter.restore();
}

void CSkinBitmap::DrawTransparent(QPainter &painter, int x, int y, QRgb transparent) const {
    if (m_image.isNull()) {
        return;
    }
    // The target keeps the normal image's logical size, so a double image lands in the same place
    // at full resolution.
    painter.drawImage(QRect(QPoint(x, y), m_image.size()),
                      MaskOutColour(ImageFor(RatioOf(painter)), transparent));
}

QPixmap CSkinBitmap::Pixmap(qreal devicePixelRatio) const {
    QPixmap pixmap = QPixmap::fromImage(ImageFor(devicePixelRatio));
    // The pixmap carries the ratio of the image it came from: 2 for the double image, so it keeps
    // its logical size.
    pixmap.setDevicePixelRatio(ImageFor(devicePixelRatio).devicePixelRatio());
    return pixmap;
}

QImage MaskOutColour(const QImage &image, QRgb transparent) {
    // ARGB32 gives each row 32-bit pixels with an alpha channel. Comparing only the RGB bits
    // ignores alpha on both sides, and each match becomes fully transparent.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent & RGB_MASK;
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((row[x] & RGB_MASK) == key) {
                row[x] = 0;
            }
        }
    }
    return out;
}

void DrawTransparent(QPainter &painter, const QImage &image, int x, int y, QRgb transparent) {
    if (image.isNull()) {
        return;
    }
    // This draws an image held outside a CSkinBitmap at its own size, with the same key colour
    // removed.
    painter.drawImage(x, y, MaskOutColour(image, transparent));
}

} // namespace quarvel

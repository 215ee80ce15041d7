/*
 * Turns an 8-bit indexed QImage into the bytes of an uncompressed Windows BMP file. The two
 * helpers append 16- and 32-bit header fields in little-endian order, which is how the format
 * stores them.
 */
#include "BmpWriter.h"

#include <QtEndian>

namespace quarvel::skingen {

namespace {

void Put16(QByteArray &out, quint16 v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}
void Put32(QByteArray &out, quint32 v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

} // namespace

QByteArray EncodeBmp8(const QImage &indexed) {
    Q_ASSERT(indexed.format() == QImage::Format_Indexed8);
    const int width = indexed.width();
    const int height = indexed.height();
    // Each stored row is rounded up to a multiple of 4 bytes. For a width of 13, (13 + 3) & ~3
    // gives 16, so 3 zero bytes follow each row.
    const int stride = (width + 3) & ~3;
    const quint32 tableBytes = 256 * 4;
    // Pixels start after the 14-byte file header, the 40-byte info header and the 1024-byte colour
    // table, at byte 1078.
    const quint32 offset = 14 + 40 + tableBytes;
    const quint32 imageBytes = quint32(stride) * quint32(height);
    QByteArray out;
    out.reserve(int(offset + imageBytes));
    out.append("BM", 2);
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, quint32(width));
    Put32(out, quint32(height));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0); // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, 0); // all 256 colours
    Put32(out, 0);
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        // Indices past the image's own table are written as black, so the table always has 256
        // entries. Each entry is stored as blue, green, red, then a zero byte.
        const QRgb c = i < table.size() ? table.at(i) : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    const QByteArray padding(stride - width, '\0');
    // Rows are written last scan line first, because a positive height in the header means the
    // bitmap is stored bottom-up.
    for (int y = height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char *>(indexed.constScanLine(y)), width);
        out.append(padding);
    }
    return out;
}

} // namespace quarvel::skingen

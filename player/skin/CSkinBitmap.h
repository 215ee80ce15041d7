#pragma once

// One loaded skin bitmap: an 8-bit indexed image with its colour table. On a true-colour display
// the colour table needs no realising; "realising the palette" is simply a repaint.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRgb>
#include <QString>

class QPainter;

namespace quarvel {

class CSkinBitmap {
public:
    // Loads ":/skin/<id>.bmp" from the program's resources, and beside it its double
    // ":/skin/<id>@2x.png" when there is one exactly twice the size. A resource whose info header is
    // shorter than 40 bytes loads without a palette. Returns false (and holds nothing) when the 1x
    // bitmap is missing or cannot be decoded.
    bool LoadFromResource(int resourceId);
    // Loads a .bmp file. Only files with the 40-byte info header are accepted.
    bool LoadFromFile(const QString &path);

    bool IsNull() const { return m_image.isNull(); }
    bool HasPalette() const { return m_hasPalette; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The pixels as decoded (Format_Indexed8 for 8-bit bitmaps, so the colour table is kept).
    const QImage &Image() const { return m_image; }
    // The colour table read from the bitmap's header, one entry per colour it declares.
    const QList<QRgb> &Palette() const { return m_palette; }
    // The artwork drawn at twice the size (devicePixelRatio 2), or a null image. Its keyed pixels
    // lie exactly where the 1x bitmap's do, enlarged, so the outline cut from the 1x bitmap fits it.
    const QImage &Double() const { return m_double; }
    // What to draw on a device of that pixel ratio: the double on any screen Qt scales up, where
    // it is the sharper source; else the 1x bitmap. Regions are always cut from Image().
    const QImage &ImageFor(qreal devicePixelRatio) const;

    // Draws at (0,0) of the painter; with a non-zero width or height stretched to width x height
    // without smoothing, else 1:1 (in the painter's coordinates, from the double on a scaled
    // device). Draws nothing unless the bitmap has a palette.
    void Draw(QPainter &painter, int width = 0, int height = 0) const;
    // Draws at (x, y) leaving every pixel of exactly the transparent colour unpainted.
    void DrawTransparent(QPainter &painter, int x, int y, QRgb transparent) const;
    // The picture for a label on a device of that pixel ratio (with that ratio when it is the double).
    QPixmap Pixmap(qreal devicePixelRatio) const;

private:
    enum class Source { Resource, File };
    bool LoadFromBytes(const QByteArray &bytes, Source source);
    void Clear();

    QImage m_image;
    QImage m_double;
    QList<QRgb> m_palette;
    bool m_hasPalette = false;
    int m_width = 0;
    int m_height = 0;
};

// Draws any image at (x, y) leaving every pixel of exactly the transparent colour (alpha ignored)
// unpainted. Serves equally for images that did not come through CSkinBitmap.
void DrawTransparent(QPainter &painter, const QImage &image, int x, int y, QRgb transparent);
// The image as ARGB32 with every pixel of exactly the transparent colour made fully transparent.
QImage MaskOutColour(const QImage &image, QRgb transparent);

} // namespace quarvel

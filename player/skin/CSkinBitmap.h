#pragma once

// One loaded skin bitmap: an 8-bit indexed image with its colour table. On a true-colour display
// the colour table needs no realising; "realising the palette" is simply a repaint.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

class QPainter;

namespace quarvel {

class CSkinBitmap {
public:
    // Loads ":/skin/<id>.bmp" from the program's resources. A resource whose info header is shorter
    // than 40 bytes loads without a palette. Returns false (and holds nothing) when it is missing
    // or cannot be decoded.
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

    // Draws at (0,0) of the painter; with a non-zero width or height stretched to width x height
    // without smoothing, else 1:1. Draws nothing unless the bitmap has a palette.
    void Draw(QPainter &painter, int width = 0, int height = 0) const;
    // Draws at (x, y) leaving every pixel of exactly the transparent colour unpainted.
    void DrawTransparent(QPainter &painter, int x, int y, QRgb transparent) const;

private:
    enum class Source { Resource, File };
    bool LoadFromBytes(const QByteArray &bytes, Source source);
    void Clear();

    QImage m_image;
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

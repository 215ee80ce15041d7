#pragma once

// What the SkinArt*.cpp files share: the basic painting helpers, the lettering, the materials of the
// window bodies, the button shapes the windows cut sockets for, and each file's bitmaps. Internal
// to tools/skingen/.

#include "tools/skingen/BmpWriter.h"
#include "tools/skingen/SkinArt.h"
#include "tools/skingen/SkinPalette.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <map>
#include <vector>

namespace quarvel::skingen {

inline QColor Rgb(int r, int g, int b, int a = 255) {
    return QColor(r, g, b, a);
}

// Basic helpers (SkinArtPainting.cpp).
// The scale the canvases are drawn at: 1 for the bitmaps, 2 for their doubles. A canvas is that
// many times the size asked for and paints in the 1x coordinates, so lines and lettering come out
// sharp at the larger size rather than enlarged.
int DrawingScale();
class ScaledDrawing {
public:
    explicit ScaledDrawing(int scale);
    ~ScaledDrawing();
    ScaledDrawing(const ScaledDrawing &) = delete;
    ScaledDrawing &operator=(const ScaledDrawing &) = delete;

private:
    int m_previous;
};
QImage NewCanvas(int width, int height);
QPainterPath RoundRect(const QRectF &rect, qreal radius);
QPainterPath Ellipse(const QRectF &rect);
QImage BrushedTexture(int width, int height, QColor top, QColor bottom, quint32 seed, int streak = 5);
QLinearGradient Vertical(const QRectF &rect, QColor top, QColor bottom);

// Lettering (SkinArtLettering.cpp).
void PixelText(QPainter &painter, int x, int y, const QString &text, QColor colour);
void EngravedText(QPainter &painter, int x, int y, const QString &text, QColor ink);
void StrokeText(QPainter &painter, QPointF origin, qreal unit, const QString &text, QColor ink, qreal weight,
                QColor glow = QColor());
qreal StrokeTextWidth(const QString &text, qreal unit);

// Materials: the colours, and the window bodies painted with them (SkinArtPainting.cpp).
inline const QColor kFrameTop = Rgb(92, 100, 114);
inline const QColor kFrameBottom = Rgb(40, 44, 53);
inline const QColor kOutline = Rgb(10, 12, 16);
inline const QColor kGlyph = Rgb(226, 234, 246);
inline const QColor kGlyphHover = Rgb(128, 210, 255);
inline const QColor kGlyphPressed = Rgb(96, 186, 252);
inline const QColor kGlyphDisabled = Rgb(96, 102, 114);
inline const QColor kLabel = Rgb(150, 168, 196);
inline const QColor kAccent = Rgb(90, 190, 255);

void DrawBody(QPainter &painter, const QPainterPath &shape, const QSize &size, quint32 seed);
void DrawWell(QPainter &painter, const QRectF &rect, qreal radius, QColor floorTop, QColor floorBottom);
void DrawSocketAt(QPainter &painter, QPoint at, const QPainterPath &shape);
QImage CutToShape(const QImage &drawing, const QPainterPath &shape);

// Button outlines, which the windows also cut sockets for (SkinArtButtons.cpp).
QPainterPath TransportShape();
QPainterPath PrevShape();
QPainterPath NextShape();
QPainterPath CenterShape();
QPainterPath PresetShape();
QPainterPath TinyShape();
QPainterPath MiniTransportShape();
QPainterPath ArrowKeyShape(int height);

// ---- Output -------------------------------------------------------------------------------------

struct Collected {
    std::vector<SkinFile> files;
    // The 1x bitmaps by id: a double's key mask follows its 1x bitmap's (SkinArt.cpp).
    std::map<int, QImage> single;

    // At scale 1 "skin/<id>.bmp"; at scale 2 "skin/<id>@2x.png", after the 1x bitmap of that id.
    void AddBitmap(int id, const QImage &drawing, int keyIndex, const QSize &expected);
};

// The button bitmaps (SkinArtButtons.cpp).
void AddTinyButtons(Collected &out);
void AddMiniTransport(Collected &out);
void AddKeys(Collected &out);
void AddPresets(Collected &out);
void AddArrowKeys(Collected &out);

// The window backgrounds (SkinArtMainWindow.cpp, SkinArtPlaylistWindow.cpp).
QImage FullView();
QImage MiniBar();
QImage VolumeBackground();
QImage PlaylistBackground();

// The sound view's wells and its colour bitmap (SkinArtSoundView.cpp).
void DrawSoundWellFull(QPainter &painter);
void DrawSoundWellMini(QPainter &painter);
void AddSoundView(Collected &out);

// The emblem, alone in the About logo and the program icon (SkinArtEmblem.cpp).
void DrawEmblem(QPainter &painter, QPointF centre, qreal scale, QColor ink);
QImage AboutLogo();
// The lamp the main window shows while it records (SkinArtRecordMark.cpp).
QImage RecordMark();
QImage Icon(int size);

} // namespace quarvel::skingen

/*
 * Draws every picture of the program with QPainter, so no image files are needed. pictureIcon
 * paints one Picture onto a transparent 32 x 32 pixmap through drawPicture. drawPicture's cases
 * build on the shared helpers drawDocument, drawWindow and drawPerson and add their own strokes.
 * programPicture paints a 65 x 81 pixmap on each call. programIcon gives Qt an icon engine that
 * draws the sign from a 64-unit grid at whatever size is asked for and caches each result by size.
 */
#include "shell/pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// The side of each toolbar picture in pixels; every coordinate in drawPicture assumes this 32 x 32
// grid.
constexpr int kSize = 32;

const QColor kInk(0x30, 0x3a, 0x48);
const QColor kFrame(0xf4, 0xf1, 0xea);
const QColor kGlass(0x9c, 0xcc, 0xef);
const QColor kWood(0xc0, 0x8a, 0x4c);
const QColor kGreen(0x3f, 0x9b, 0x4a);
const QColor kRed(0xc8, 0x3c, 0x32);
const QColor kPaper(0xff, 0xff, 0xfc);

// A window: white frame, two panes of glass, a handle.
void drawWindow(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kFrame);
    p.drawRect(r);
    // The margin is 12% of the frame's width; for the Products window, 21 wide, m is 2.52.
    const qreal m = r.width() * 0.12;
    const qreal mid = r.center().x();
    p.setBrush(kGlass);
    // The left pane runs from one margin in to 0.4m short of the centre, and the right pane starts
    // 0.4m past it and ends one margin from the right edge, which leaves a 0.8m mullion between
    // them.
    p.drawRect(QRectF(r.left() + m, r.top() + m, mid - r.left() - m * 1.4, r.height() - 2 * m));
    p.drawRect(QRectF(mid + m * 0.4, r.top() + m, r.right() - mid - m * 1.4, r.height() - 2 * m));
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
    // The handle is a 4-pixel upright stroke at mid + 0.9m, which is half a margin inside the
    // right pane's left edge.
    p.drawLine(QPointF(mid + m * 0.9, r.center().y() - 2), QPointF(mid + m * 0.9, r.center().y() + 2));
}

void drawDocument(QPainter& p, const QRectF& r)
{
    QPainterPath sheet;
    // The folded corner cuts 30% of the width off both the top edge and the right edge; the
    // outline crosses it diagonally, and the two lines drawn after the path mark the fold's inner
    // edges.
    const qreal fold = r.width() * 0.3;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    p.setPen(QPen(kInk, 1));
    // Text lines are 4 pixels apart. They start 3 below the fold, stop 3 above the bottom and sit
    // 3 in from each side. For the 19 x 27 sheet at top 2.5 the fold is 5.7, so lines fall at
    // 11.2, 15.2, 19.2 and 23.2, and 27.2 fails the bound of 26.5.
    for (qreal y = r.top() + fold + 3; y < r.bottom() - 3; y += 4) {
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

// The head has radius 4.5*scale and is centred 5*scale below top; the rounded body is 16*scale
// wide and 12*scale high, starting 11*scale below top.
void drawPerson(QPainter& p, qreal cx, qreal top, qreal scale, const QColor& coat)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xf2, 0xc9, 0x9c));
    p.drawEllipse(QPointF(cx, top + 5 * scale), 4.5 * scale, 4.5 * scale);
    p.setBrush(coat);
    p.drawRoundedRect(QRectF(cx - 8 * scale, top + 11 * scale, 16 * scale, 12 * scale), 4 * scale, 4 * scale);
}

// The caller has already set antialiasing and a transparent background. The helpers leave their
// pen and brush on the painter, so a case that draws its own strokes afterwards sets its own pen
// first.
void drawPicture(QPainter& p, Picture picture)
{
    switch (picture) {
    case Picture::Orders:
        drawDocument(p, QRectF(6.5, 2.5, 19, 27));
        p.setPen(QPen(kGreen, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(17, 24), QPointF(20.5, 27.5), QPointF(28, 19)}));
        break;
    case Picture::Clients:
        // The smaller, greyer figure is drawn first, so the front figure overlaps it.
        drawPerson(p, 21, 4, 0.9, QColor(0x7a, 0x8c, 0xa8));
        drawPerson(p, 12, 7, 1.0, QColor(0x3b, 0x6e, 0xb4));
        break;
    case Picture::Products:
        drawWindow(p, QRectF(5.5, 3.5, 21, 25));
        break;
    case Picture::Types:
        drawWindow(p, QRectF(3.5, 3.5, 13, 16));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kWood);
        p.drawRect(QRectF(18.5, 9.5, 10, 19));
        p.drawPoint(QPointF(26, 19));
        p.setBrush(kFrame);
        p.drawRect(QRectF(5.5, 22.5, 10, 6));
        break;
    case Picture::Materials:
        p.setPen(QPen(kInk, 1.2));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(i == 1 ? kFrame : kWood);
            // Three boards are stacked upward, 7 apart and each shifted 2 to the right, with tops
            // at 22.5, 15.5 and 8.5; only the middle one is frame-coloured.
            p.drawRect(QRectF(3.5 + i * 2, 22.5 - i * 7, 25, 5));
        }
        break;
    case Picture::Settings: {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0x9a, 0xa3, 0xad));
        QPainterPath gear;
        const QPointF c(16, 16);
        // Sixteen points 22.5 degrees apart alternate between radius 13 and 9.5, which makes eight
        // pointed teeth.
        for (int i = 0; i < 16; ++i) {
            const qreal radius = (i % 2 == 0) ? 13 : 9.5;
            const QPointF pt = c + QPointF(radius * std::cos(i * std::numbers::pi / 8), radius * std::sin(i * std::numbers::pi / 8));
            if (i == 0) gear.moveTo(pt); else gear.lineTo(pt);
        }
        gear.closeSubpath();
        gear.addEllipse(c, 4, 4);
        // With the odd-even fill, the radius-4 circle added inside the outline is left as a hole.
        gear.setFillRule(Qt::OddEvenFill);
        p.drawPath(gear);
        break;
    }
    case Picture::Exit:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kWood);
        p.drawRect(QRectF(4.5, 3.5, 15, 25));
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 17), 1.2, 1.2);
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(17, 10), QPointF(29, 10));
        p.drawPolyline(QPolygonF({QPointF(25, 6), QPointF(29, 10), QPointF(25, 14)}));
        break;
    case Picture::New:
        drawDocument(p, QRectF(5.5, 3.5, 18, 25));
        p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 18), QPointF(24, 29));
        p.drawLine(QPointF(18.5, 23.5), QPointF(29.5, 23.5));
        break;
    case Picture::Edit:
        drawDocument(p, QRectF(4.5, 3.5, 18, 25));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0xe8, 0xb9, 0x3c));
        p.drawPolygon(QPolygonF({QPointF(14, 27), QPointF(15, 22), QPointF(27, 10), QPointF(31, 14),
                                 QPointF(19, 26)}));
        break;
    case Picture::Delete:
        drawDocument(p, QRectF(4.5, 3.5, 18, 25));
        p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 17), QPointF(28, 28));
        p.drawLine(QPointF(28, 17), QPointF(17, 28));
        break;
    case Picture::Pick:
        p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(27, 8)}));
        break;
    case Picture::Filter:
        p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kGlass);
        p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(28, 5), QPointF(19, 16), QPointF(19, 27), QPointF(13, 23),
                                 QPointF(13, 16)}));
        break;
    case Picture::Contract:
        drawDocument(p, QRectF(6.5, 2.5, 19, 27));
        p.setPen(QPen(QColor(0x2b, 0x4f, 0x9e), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(9, 26), QPointF(12, 22), QPointF(14, 25), QPointF(17, 21),
                                  QPointF(19, 25), QPointF(23, 24)}));
        break;
    case Picture::Offer:
        drawDocument(p, QRectF(3.5, 5.5, 17, 24));
        drawWindow(p, QRectF(16.5, 2.5, 13, 15));
        break;
    case Picture::Invoice: {
        drawDocument(p, QRectF(6.5, 2.5, 19, 27));
        p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // a rouble sign in the lower right corner
        p.drawLine(QPointF(20, 17), QPointF(20, 29));
        // Qt's arc angles are in sixteenths of a degree: the arc starts at the top and sweeps 180
        // degrees clockwise. It forms a bowl on the right of the stem, from (20.5, 17) down to
        // (20.5, 24).
        p.drawArc(QRectF(16, 17, 9, 7), 90 * 16, -180 * 16);
        // Bridges the half pixel between the stem at x 20 and the arc's start at x 20.5.
        p.drawLine(QPointF(20, 17), QPointF(20.5, 17));
        p.drawLine(QPointF(17, 26), QPointF(24, 26));
        break;
    }
    case Picture::Calculation:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0x9a, 0xa3, 0xad));
        p.drawRoundedRect(QRectF(6.5, 2.5, 19, 27), 2.5, 2.5);
        p.setBrush(QColor(0xd8, 0xf0, 0xd0));
        p.drawRect(QRectF(9.5, 5.5, 13, 6));
        p.setBrush(kPaper);
        // A 3 x 3 keypad of 3-pixel keys on a 4.5 pitch; the last column runs from 18.5 to 21.5,
        // inside the 9.5 to 25.5 body.
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                p.drawRect(QRectF(9.5 + col * 4.5, 14.5 + row * 4.5, 3, 3));
            }
        }
        break;
    case Picture::TechCard:
        drawDocument(p, QRectF(3.5, 2.5, 19, 27));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0x9a, 0xa3, 0xad));
        p.drawEllipse(QPointF(23, 22), 6.5, 6.5);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(23, 22), 2.5, 2.5);
        break;
    case Picture::Prior:
    case Picture::Next: {
        // Prior and Next are one arrow mirrored about x 16: the tip (6 or 26), the neck where head
        // meets shaft (17 or 15) and the back end swap sides.
        const qreal tip = picture == Picture::Prior ? 6 : 26;
        const qreal back = picture == Picture::Prior ? 26 : 6;
        const qreal neck = picture == Picture::Prior ? 17 : 15;
        p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kGlass);
        p.drawPolygon(QPolygonF({QPointF(tip, 16), QPointF(neck, 6), QPointF(neck, 11.5), QPointF(back, 11.5),
                                 QPointF(back, 20.5), QPointF(neck, 20.5), QPointF(neck, 26)}));
        break;
    }
    }
}

// The program's sign on a 64 x 64 grid: a window with a transom.
void drawProgramSign(QPainter& p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(kFrame);
    p.drawRect(QRectF(6, 4, 52, 56));
    p.setBrush(kGlass);
    p.drawRect(QRectF(12, 10, 40, 10));
    p.drawRect(QRectF(12, 26, 18, 28));
    p.drawRect(QRectF(34, 26, 18, 28));
    p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 37), QPointF(38, 43));
}

} // namespace

// Paints a new pixmap on every call; nothing is cached.
QIcon pictureIcon(Picture picture)
{
    QPixmap pixmap(kSize, kSize);
    // The fill has to come first because a new QPixmap's contents are uninitialised and the
    // picture leaves most of the grid unpainted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawPicture(p, picture);
    return QIcon(pixmap);
}

QPixmap programPicture()
{
    // 65 x 81 holds the transom box from y 4.5 to 22.5 and the window below it down to 76.5, plus
    // the outline's width.
    QPixmap pixmap(65, 81);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // a tall window with a transom
    drawWindow(p, QRectF(4.5, 22.5, 56, 54));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kFrame);
    // The transom's frame shares the edge at y 22.5 with the window's top, so the two read as one
    // frame.
    p.drawRect(QRectF(4.5, 4.5, 56, 18));
    p.setBrush(kGlass);
    p.drawRect(QRectF(10.5, 9.5, 44, 9));
    return pixmap;
}

namespace {

// The program's sign, painted at a size when the platform first asks for it:
// one that shows no window icons (the offscreen platform, for one) never does.
class ProgramIconEngine final : public QIconEngine {
public:
    // Maps the 64-unit grid onto the rectangle, scaling each axis on its own (a 16 x 16 rectangle
    // gives 0.25). The save and restore return the caller's painter unchanged. Mode and state are
    // not used, so every mode looks the same.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 64.0, rect.height() / 64.0);
        drawProgramSign(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // Returns the pixmap already painted at exactly this size. painted_ gains one entry for
        // each new size asked for and is never trimmed.
        for (const QPixmap& made : painted_) {
            if (made.size() == size) return made;
        }
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        // Ends the painter so the drawing is complete before the pixmap is copied into the cache
        // and returned.
        p.end();
        painted_.append(pixmap);
        return pixmap;
    }

    // Lists common sizes up to 256; pixmap paints any size it is asked for, not only these.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) sizes.append(QSize(size, size));
        return sizes;
    }

    // The copy carries the cache of pixmaps already painted.
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    QList<QPixmap> painted_;
};

} // namespace

QIcon programIcon()
{
    // The QIcon takes ownership of the engine.
    return QIcon(new ProgramIconEngine);
}

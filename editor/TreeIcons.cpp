/*
 * Paints the tree's house, page and folder as vector shapes, once per pixel size instead of
 * scaling one picture. MakeTreeIcon loops over the sizes, DrawTreeIcon sets up a transparent image
 * and picks the drawing function, and that function places its points through a Grid made for the
 * size. Shapes are painted back to front, so the order of the draw calls decides what covers what.
 */
#include "editor/TreeIcons.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <initializer_list>

namespace {
// The icons are designed on a 16-unit grid. Points are placed on pixel
// centres at every size, so that one-pixel outlines stay sharp.
class Grid {
public:
    explicit Grid(int pixels) : m_Unit(pixels / 16.0) {}
    QPointF At(qreal x, qreal y) const { return QPointF(Snap(x), Snap(y)); }
    QPolygonF Polygon(std::initializer_list<QPointF> points) const
    {
        QPolygonF polygon;
        for (const QPointF& point : points)
            polygon << At(point.x(), point.y());
        return polygon;
    }
    QRectF Rect(qreal left, qreal top, qreal right, qreal bottom) const
    {
        return QRectF(At(left, top), At(right, bottom));
    }

private:
    // Rounds down to a whole pixel, then moves to its centre. At 24 pixels a unit is 1.5, so 7
    // gives 10.5 and lands on 10.5, while 15.5 gives 23.25 and lands on 23.5, the last pixel. A
    // coordinate of 16 would fall outside the image.
    qreal Snap(qreal units) const { return std::floor(units * m_Unit) + 0.5; }
    qreal m_Unit;
};

QPen Outline(const QColor& colour)
{
    QPen pen(colour, 1);
    // Qt's default bevel join would cut off the corners of the outlines.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void DrawHouse(QPainter& p, const Grid& g)
{
    // Walls with a door.
    p.setPen(Outline(QColor(90, 50, 30)));
    p.setBrush(QColor(245, 222, 170));
    p.drawRect(g.Rect(3, 7, 13, 15));
    p.setBrush(QColor(120, 75, 40));
    p.drawRect(g.Rect(6.5, 10, 9.5, 15));
    // Roof overhanging the walls, with a chimney.
    p.setBrush(QColor(200, 45, 35));
    // Painted before the roof, whose right slope runs from about y 3.3 to 5.2 across the chimney's
    // width and so hides its foot at 6.
    p.drawRect(g.Rect(10.5, 2, 12.5, 6));
    p.drawPolygon(g.Polygon({{0.5, 8}, {8, 1}, {15.5, 8}}));
}

void DrawPage(QPainter& p, const Grid& g)
{
    const qreal left = 2.5, top = 0.5, right = 13.5, bottom = 15.5, fold = 4;
    p.setPen(Outline(QColor(110, 110, 120)));
    p.setBrush(Qt::white);
    p.drawPolygon(g.Polygon({{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}}));
    // The folded corner.
    p.setBrush(QColor(205, 210, 220));
    p.drawPolygon(g.Polygon({{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}));
    // Lines of text.
    p.setPen(Outline(QColor(150, 160, 185)));
    // Four lines, at 7, 9, 11 and 13, all below the fold, which ends at 4.5.
    for (qreal y = 7; y <= 13; y += 2)
        p.drawLine(g.At(left + 2, y), g.At(right - 2, y));
}

void DrawFolder(QPainter& p, const Grid& g)
{
    p.setPen(Outline(QColor(170, 95, 10)));
    // Back with its tab.
    p.setBrush(QColor(235, 150, 30));
    p.drawPolygon(g.Polygon({{0.5, 2.5}, {6, 2.5}, {7.5, 4}, {15, 4}, {15, 14}, {0.5, 14}}));
    // Front flap, lighter.
    p.setBrush(QColor(255, 185, 60));
    p.drawPolygon(g.Polygon({{0.5, 14}, {2, 6.5}, {15.5, 6.5}, {15, 14}}));
}
}

int TreeIconPixelsForDpi(double dotsPerInch)
{
    if (dotsPerInch >= 192)
        return kTreeIconPixels[2];
    if (dotsPerInch > 96)
        return kTreeIconPixels[1];
    return kTreeIconPixels[0];
}

QPixmap DrawTreeIcon(TreeIcon icon, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const Grid grid(pixels);
    switch (icon) {
    case TreeIcon::House:
        DrawHouse(painter, grid);
        break;
    case TreeIcon::Page:
        DrawPage(painter, grid);
        break;
    case TreeIcon::Folder:
        DrawFolder(painter, grid);
        break;
    }
    // Without this the painter would still be active on the image while the pixmap is made from
    // it, as it is destroyed only when the function returns.
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon MakeTreeIcon(TreeIcon icon)
{
    QIcon result;
    for (int pixels : kTreeIconPixels) {
        const QPixmap drawn = DrawTreeIcon(icon, pixels);
        result.addPixmap(drawn, QIcon::Normal);
        // Given no Selected pixmap, QIcon has the style derive one from the normal picture, often
        // tinted with the highlight colour.
        result.addPixmap(drawn, QIcon::Selected);
    }
    return result;
}

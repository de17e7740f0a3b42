/*
 * Draws the programs' icon with QPainter on a fixed 256-unit grid and serves it through a
 * QIconEngine. DrawApplicationIcon maps that grid onto the largest square centred in the area. The
 * engine's paint and pixmap both go through it, so each requested size is drawn afresh.
 */
#include "shared/gui/ApplicationIcon.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Drawn on a grid of 256 units.
void DrawOnGrid(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Index tabs, behind the pages: one colour per letter group.
    const QColor tabs[] = {QColor(0xF2, 0xC1, 0x2E), QColor(0x5C, 0xB8, 0x5C), QColor(0x4A, 0x90, 0xD9),
                           QColor(0xE0, 0x6C, 0x9F)};
    // Four tabs 46 units apart and 36 tall, with tops at 40, 86, 132 and 178; the last one ends at
    // 214, inside the cover.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(tabs[i]);
        p.drawRoundedRect(QRectF(196, 40 + i * 46, 44, 36), 8, 8);
    }

    // The pages' edge.
    p.setBrush(QColor(0xF4, 0xF1, 0xEA));
    p.drawRoundedRect(QRectF(40, 26, 178, 212), 14, 14);
    p.setBrush(QColor(0xD8, 0xD2, 0xC4));
    // Three grey lines on the strip of pages left visible beside the cover.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(206, 40 + i * 64, 12, 3));

    // The cover, darker along its spine.
    QLinearGradient cover(QPointF(32, 0), QPointF(204, 0));
    cover.setColorAt(0.0, QColor(0x7A, 0x1F, 0x1B));
    cover.setColorAt(0.14, QColor(0xA8, 0x2E, 0x26));
    cover.setColorAt(1.0, QColor(0xC4, 0x3D, 0x31));
    p.setBrush(cover);
    // The cover spans x 24 to 206 and is drawn over the tabs and pages, so only the tabs from 206
    // to 240 and the pages from 206 to 218 still show.
    p.drawRoundedRect(QRectF(24, 18, 182, 220), 16, 16);
    p.setBrush(QColor(0x5E, 0x16, 0x13));
    p.drawRect(QRectF(54, 18, 6, 220));

    // The label with a contact's silhouette.
    p.setBrush(QColor(0xFB, 0xF8, 0xF0));
    p.drawRoundedRect(QRectF(78, 60, 108, 136), 12, 12);
    p.setBrush(QColor(0x3B, 0x4A, 0x5A));
    // The head: a radius of 24 centred at (132, 106); the shoulders below run from x 92 to 172,
    // peaking at y 138.
    p.drawEllipse(QPointF(132, 106), 24, 24);
    QPainterPath shoulders;
    shoulders.moveTo(92, 180);
    shoulders.cubicTo(92, 150, 110, 138, 132, 138);
    shoulders.cubicTo(154, 138, 172, 150, 172, 180);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
}

class TDrawnIconEngine : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        DrawApplicationIcon(*painter, rect);
    }
    // The base class leaves the pixmap's background as it was allocated.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // Corners outside the rounded shapes stay see-through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    // The engine holds no state, so a new one equals a copy.
    QIconEngine* clone() const override { return new TDrawnIconEngine; }
    QString key() const override { return QStringLiteral("k5drawn"); }
};

} // namespace

void DrawApplicationIcon(QPainter& painter, const QRectF& area)
{
    // For a 64 by 48 area, side is 48: the grid is shifted 8 units right and scaled by 48/256 =
    // 0.1875.
    const qreal side = qMin(area.width(), area.height());
    // The caller's transform, brush, pen and hints come back after the drawing.
    painter.save();
    painter.translate(area.center().x() - side / 2, area.center().y() - side / 2);
    painter.scale(side / 256, side / 256);
    DrawOnGrid(painter);
    painter.restore();
}

QString ApplicationId()
{
    return QStringLiteral(K5_APPLICATION_ID);
}

QIcon ApplicationIcon()
{
    // QIcon takes ownership of the engine.
    return QIcon(new TDrawnIconEngine);
}

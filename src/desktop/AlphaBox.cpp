/*
 * Draws a filled, framed box into an off-screen image at the destination's device pixel ratio,
 * then blends it onto the painter with one opacity. The text variant draws that box, then centres
 * one line of text in it.
 */
#include "desktop/AlphaBox.h"
#include "shared/gui/Colors.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

bool DrawAlphaRect(QPainter& dest, int x, int y, int frameWidth, const TRect& rect, TColor frameColor,
                   TColor fillColor, int transparency)
{
    const int w = rect.Width();
    const int h = rect.Height();
    if (w <= 0 || h <= 0 || !dest.isActive() || !dest.device()) return false;
    // The box is drawn at the destination's resolution, so that it stays
    // sharp on a screen with more device pixels per pixel.
    const qreal dpr = dest.device()->devicePixelRatioF();
    QImage work(qMax(1, qRound(w * dpr)), qMax(1, qRound(h * dpr)), QImage::Format_RGB32);
    if (work.isNull()) return false;
    work.setDevicePixelRatio(dpr);
    work.fill(TColorToQColor(fillColor));
    // A frame width over 5 is drawn as 5, a negative one as 0.
    const int pen = std::clamp(frameWidth, 0, 5);
    {
        QPainter p(&work);
        p.setPen(QPen(TColorToQColor(frameColor), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const int half = pen / 2;
        // The outline is inset by half the pen so the stroke stays in the image, and m is at least
        // 1 so a thin pen's right and bottom edges fall on w-1 and h-1. Pen 4 gives corners from 2
        // to w-2.
        const int m = std::max(half, 1);
        p.drawPolyline(QPolygon({QPoint(half, half), QPoint(half, h - m), QPoint(w - m, h - m),
                                 QPoint(w - m, half), QPoint(half, half)}));
    }
    const int t = std::clamp(transparency, 0, 100);
    // Transparency 55 gives 255 - 140 = 115, about 45% opaque.
    const int alpha = 255 - t * 255 / 100;
    // Saved and restored so the opacity does not carry over to later drawing.
    dest.save();
    dest.setOpacity(alpha / 255.0);
    dest.drawImage(QPoint(x, y), work);
    dest.restore();
    return true;
}

bool DrawAlphaTextBox(QPainter& canvas, const QString& text, const TAlphaBox& box)
{
    if (!DrawAlphaRect(canvas, box.X, box.Y, box.FrameWidth, box.Rect, box.FrameColor, box.FillColor,
                       box.Transparency))
        return false;
    if (text.isEmpty()) return true;
    const QRect frame(box.Rect.Left + box.X, box.Rect.Top + box.Y, box.Rect.Width(), box.Rect.Height());
    canvas.save();
    canvas.setFont(box.Font);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, text);
    canvas.restore();
    return true;
}

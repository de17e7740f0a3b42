/*
 * Draws the canvas primitives (text, filled rectangles, lines and stretched images) onto a
 * QPainter. Canvas colours, pens and brushes are turned into their Qt equivalents, and empty or
 * invisible cases are skipped.
 */
#include "printing/PainterCanvas.h"
#include "shared/gui/Colors.h"

#include <QFontMetrics>
#include <QPainter>

void TPainterSurface::Text(int x, int y, const QString& text, QSize size, const TCanvasFont& font,
                           const TCanvasBrush& brush)
{
    // A solid brush paints the text's box first as a background; other styles leave it
    // transparent.
    if (brush.Style == TBrushStyle::Solid)
        m_painter.fillRect(QRect(x, y, size.width(), size.height()), TColorToQColor(brush.Color));
    m_painter.setFont(font.ToQFont());
    m_painter.setPen(TColorToQColor(font.Color));
    // y is the top of the text while drawText expects the baseline, so the font's ascent is added.
    m_painter.drawText(QPoint(x, y + m_painter.fontMetrics().ascent()), text);
}

void TPainterSurface::FillRect(const TRect& rect, const TCanvasBrush& brush)
{
    if (brush.Style != TBrushStyle::Solid || rect.Width() <= 0 || rect.Height() <= 0) return;
    m_painter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), TColorToQColor(brush.Color));
}

void TPainterSurface::Line(QPoint from, QPoint to, const TCanvasPen& pen)
{
    if (pen.Style == TPenStyle::Clear) return;
    // A width of zero or below is drawn as 1. Flat caps end the line exactly at both points.
    m_painter.setPen(QPen(TColorToQColor(pen.Color), pen.Width > 0 ? pen.Width : 1, Qt::SolidLine,
                          Qt::FlatCap, Qt::MiterJoin));
    m_painter.drawLine(from, to);
}

void TPainterSurface::StretchDraw(const TRect& rect, const QImage& picture)
{
    // The image is scaled to fill the rectangle, so its aspect ratio is not kept.
    if (rect.Width() <= 0 || rect.Height() <= 0 || picture.isNull()) return;
    m_painter.drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), picture);
}

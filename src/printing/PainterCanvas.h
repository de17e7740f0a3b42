#pragma once

#include "printing/Canvas.h"

class QPainter;

// The printer's page: draws with a QPainter that is open on a printer or a
// PDF file, its origin moved to the top-left corner of the printable area.
// Text is placed by the top of its line, as the canvas's callers expect.
class TPainterSurface : public TCanvasSurface
{
public:
    explicit TPainterSurface(QPainter& painter) : m_painter(painter) {}

    void Text(int x, int y, const QString& text, QSize size, const TCanvasFont& font,
              const TCanvasBrush& brush) override;
    void FillRect(const TRect& rect, const TCanvasBrush& brush) override;
    void Line(QPoint from, QPoint to, const TCanvasPen& pen) override;
    void StretchDraw(const TRect& rect, const QImage& picture) override;

private:
    QPainter& m_painter;
};

/*
 * Records each drawing call as a TCanvasOp appended to the current last page, and lets tests
 * filter a page's operations by kind or read its texts in order. Nothing is drawn, and a picture
 * keeps only its size.
 */
#include "printing/RecordingCanvas.h"

#include <QStringList>

void TRecordingSurface::Text(int x, int y, const QString& text, QSize size, const TCanvasFont& font,
                             const TCanvasBrush& brush)
{
    TCanvasOp op;
    op.Kind = TCanvasOp::TKind::Text;
    op.From = QPoint(x, y);
    // The text's extent is its top-left corner plus the given size: at (10,20) with size 50x12 the
    // rect is (10,20)-(60,32).
    op.Rect = TRect{x, y, x + size.width(), y + size.height()};
    op.Text = text;
    op.Font = font;
    op.Brush = brush;
    // Pages starts with one list and only grows, so last() always has a page to append to.
    Pages.last().append(op);
}

void TRecordingSurface::FillRect(const TRect& rect, const TCanvasBrush& brush)
{
    TCanvasOp op;
    op.Kind = TCanvasOp::TKind::FillRect;
    op.Rect = rect;
    op.Brush = brush;
    Pages.last().append(op);
}

void TRecordingSurface::Line(QPoint from, QPoint to, const TCanvasPen& pen)
{
    TCanvasOp op;
    op.Kind = TCanvasOp::TKind::Line;
    op.From = from;
    op.To = to;
    op.Pen = pen;
    Pages.last().append(op);
}

void TRecordingSurface::StretchDraw(const TRect& rect, const QImage& picture)
{
    TCanvasOp op;
    op.Kind = TCanvasOp::TKind::Picture;
    op.Rect = rect;
    op.PictureSize = picture.size();
    Pages.last().append(op);
}

QList<TCanvasOp> TRecordingSurface::Ops(TCanvasOp::TKind kind, int page) const
{
    QList<TCanvasOp> result;
    // value() gives an empty list for a page out of range, so a missing page yields no operations
    // instead of failing.
    for (const TCanvasOp& op : Pages.value(page))
        if (op.Kind == kind) result.append(op);
    return result;
}

QStringList TRecordingSurface::Texts(int page) const
{
    QStringList result;
    for (const TCanvasOp& op : Ops(TCanvasOp::TKind::Text, page))
        result.append(op.Text);
    return result;
}

#pragma once

#include "printing/Canvas.h"

#include <QList>

// A surface that draws nothing and keeps every operation, page by page, with
// the canvas's state at that moment: what layout tests check to the dot.
struct TCanvasOp
{
    enum class TKind
    {
        Text,
        FillRect,
        Line,
        Picture,
    };
    TKind Kind = TKind::Text;
    QPoint From; // text: top-left corner; line: start
    QPoint To;   // line: end
    TRect Rect;  // text: its extent; fill and picture: the rectangle
    QString Text;
    TCanvasFont Font;
    TCanvasPen Pen;
    TCanvasBrush Brush;
    QSize PictureSize; // the picture as given, before stretching
};

class TRecordingSurface : public TCanvasSurface
{
public:
    TRecordingSurface() : Pages(1) {}

    void Text(int x, int y, const QString& text, QSize size, const TCanvasFont& font,
              const TCanvasBrush& brush) override;
    void FillRect(const TRect& rect, const TCanvasBrush& brush) override;
    void Line(QPoint from, QPoint to, const TCanvasPen& pen) override;
    void StretchDraw(const TRect& rect, const QImage& picture) override;

    // Later operations go to a new page.
    void NewPage() { Pages.append(QList<TCanvasOp>()); }

    // The operations of each page, in drawing order; there is always one page.
    QList<QList<TCanvasOp>> Pages;

    // Every operation of one kind on a page.
    QList<TCanvasOp> Ops(TCanvasOp::TKind kind, int page = 0) const;
    // The texts of a page, in drawing order.
    QStringList Texts(int page = 0) const;
};

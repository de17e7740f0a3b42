/*
 * Draws on the printer's canvas in device units: text cut with an ellipsis, filled and framed
 * boxes, text cells and fitted pictures. Cells take millimetres, convert them with the printer's
 * resolution, then draw the frame through PrintBox and FillBox and the text through PrintTextUpTo,
 * ElideText and PrintText. Pen and brush changes are undone by TRestore when each routine returns.
 * Printer errors during text, fills and pictures are swallowed, so a failed step draws nothing and
 * the routines that follow still run.
 */
#include "printing/UtImp32b.h"

#include "printing/PageGeometry.h"
#include "printing/UUtimp32.h"

#include <QFile>
#include <QImage>

#include <algorithm>

namespace {

// Puts the kept pen (or brush) back when the scope ends, also on failure.
template <class T> class TRestore
{
public:
    // Takes a copy of the value at construction; the destructor writes it back, including when an
    // exception unwinds the scope.
    explicit TRestore(T& value) : m_value(value), m_kept(value) {}
    ~TRestore() { m_value = m_kept; }
    // A copy would write the kept value back a second time.
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

private:
    T& m_value;
    T m_kept;
};

// Room kept between a cell's text and its right edge.
constexpr double kCellTextMarginMm = 1;

} // namespace

void PrintText(TPrinter& printer, int x, int y, const QString& text)
{
    try {
        printer.Canvas().TextOut(x, y, text);
    } catch (const EPrinterError&) {
    }
}

QString ElideText(TCanvas& canvas, const QString& text, int width)
{
    // Whole text that fits is returned as it is, with no measuring of its beginnings.
    if (canvas.TextWidth(text) <= width) return text;
    const QString ellipsis(QChar(u'\u2026'));
    // The longest beginning that fits with the ellipsis, found by halves.
    qsizetype fits = -1;
    qsizetype low = 0;
    // The whole text is already known not to fit, so the search covers beginnings up to one
    // character shorter. It relies on width growing with length: "Dupont" where only "Dup…" fits
    // tries 2 (fits), 4 (too wide), 3 (fits), giving "Dup…".
    qsizetype high = text.size() - 1;
    while (low <= high) {
        const qsizetype mid = (low + high) / 2;
        if (canvas.TextWidth(text.left(mid) + ellipsis) <= width) {
            fits = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    // Fits stays -1 when not even "…" alone fits, or when the text is empty and Width is negative.
    return fits < 0 ? QString() : text.left(fits) + ellipsis;
}

void PrintTextOnPage(TPrinter& printer, int x, int y, const QString& text)
{
    PrintTextUpTo(printer, x, y, text, printer.PageWidth());
}

void PrintTextUpTo(TPrinter& printer, int x, int y, const QString& text, int right)
{
    // The room runs from X to the nearer of Right and the page width; an X at or past that limit
    // gives zero or negative room.
    const QString shown = ElideText(printer.Canvas(), text, std::min(right, printer.PageWidth()) - x);
    // A value that starts past the edge is not drawn at all.
    if (shown.isEmpty() && !text.isEmpty()) return;
    PrintText(printer, x, y, shown);
}

void FillBox(TPrinter& printer, const TRect& rect, TColor color, bool fill)
{
    // Without Fill, the brush is not touched.
    if (!fill) return;
    TCanvas& canvas = printer.Canvas();
    TRestore<TCanvasBrush> keep(canvas.Brush);
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = color;
    try {
        canvas.FillRect(rect);
    } catch (const EPrinterError&) {
    }
}

void PrintBox(TPrinter& printer, int x, int y, int w, int h, TColor fillColor, bool relief, bool fill,
              TColor penColor)
{
    // With relief the edges are 0.4 mm thick (5 dots at 300 dpi), otherwise one dot.
    const int wx = relief ? MmToDotsX(printer, 0.4) : 1;
    const int wy = relief ? MmToDotsY(printer, 0.4) : 1;
    TCanvas& canvas = printer.Canvas();
    TRestore<TCanvasPen> keep(canvas.Pen);
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Color = penColor;
    // The fill is inset by the edge widths so it stays inside the frame drawn next.
    FillBox(printer, TRect{x + wx, y + wy, x + w - wx, y + h - wy}, fillColor, fill);
    canvas.Pen.Width = wy;
    // Left and top edges are drawn first with the thick widths, offset by half a width because a
    // wide line spreads on both sides of its path.
    canvas.MoveTo(x, y + h - wy / 2);
    canvas.LineTo(x, y + wy / 2);
    canvas.Pen.Width = wx;
    canvas.MoveTo(x, y);
    canvas.LineTo(x + w - wx / 2, y);
    // With relief, the right and bottom edges are grey and one dot wide, which gives the sunk
    // look.
    if (relief) canvas.Pen.Color = 0x808080;
    canvas.Pen.Width = 1;
    canvas.MoveTo(x + w, y);
    canvas.LineTo(x + w, y + h);
    canvas.LineTo(x - wx / 2, y + h);
}

void PrintTextCell(TPrinter& printer, const QString& text, TColor fillColor, double x, double y, double w,
                   double h, bool relief, bool fill)
{
    TCanvas& canvas = printer.Canvas();
    // With Fill, the brush colour becomes the cell's colour so the text background matches;
    // TRestore puts it back afterwards.
    TRestore<TColor> keep(canvas.Brush.Color);
    if (fill) canvas.Brush.Color = fillColor;
    const int dx = MmToDotsX(printer, x);
    const int dy = MmToDotsY(printer, y);
    const int dw = MmToDotsX(printer, w);
    const int dh = MmToDotsY(printer, h);
    // Measured in the current font to centre vertically: a 100-dot cell with 40-dot text puts the
    // text 30 dots below the top.
    const int th = canvas.TextHeight(text);
    PrintBox(printer, dx, dy, dw, dh, fillColor, relief, fill, 0);
    PrintTextUpTo(printer, dx + MmToDotsX(printer, 2), dy + (dh - th) / 2, text,
                  dx + dw - MmToDotsX(printer, kCellTextMarginMm));
}

QSize FitPicture(QSize pictureSize, QSize box)
{
    const qint64 bw = pictureSize.width();
    const qint64 bh = pictureSize.height();
    // A picture without width or height gives an empty size, which the caller treats as nothing to
    // draw.
    if (bw <= 0 || bh <= 0) return QSize();
    // Scale to the box's height; when that is too wide, to its width.
    const qint64 heightFitWidth = RoundHalfEven(bw * box.height(), bh);
    if (box.width() < heightFitWidth)
        return QSize(int(RoundHalfEven(bw * box.width(), bw)), int(RoundHalfEven(bh * box.width(), bw)));
    return QSize(int(heightFitWidth), int(RoundHalfEven(bh * box.height(), bh)));
}

void PrintBitmapFile(TPrinter& printer, const QString& fileName, double x, double y, double w, double h)
{
    // A missing file returns before any printer call.
    if (fileName.isEmpty() || !QFile::exists(fileName)) return;
    try {
        const int dx = MmToDotsX(printer, x);
        const int dy = MmToDotsY(printer, y);
        const QSize box(MmToDotsX(printer, w), MmToDotsY(printer, h));
        const QImage picture(fileName);
        const QSize size = FitPicture(picture.size(), box);
        if (picture.isNull() || size.isEmpty()) return;
        // The image is scaled to the fitted size before drawing, and the target rectangle has that
        // same size.
        printer.Canvas().StretchDraw(TRect{dx, dy, dx + size.width(), dy + size.height()},
                                     picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } catch (const EPrinterError&) {
    }
}

/*
 * Converts between Qt fonts and the stored style bits, holds the canvas resolution, and sends
 * every measure and drawing call through the optional prepare hook before it reaches the measuring
 * rule or the surface. Text is measured by a rule set with SetMeasure, or else by MeasureText.
 * MeasureText keeps one static cache of Qt font metrics for the last font and vertical resolution
 * asked for. Drawing calls fetch the surface through DrawingSurface, which raises EPrinterError
 * when no surface is set.
 */
#include "printing/Canvas.h"

#include "printing/PageGeometry.h"
#include "printing/PrinterError.h"

#include <QFontMetrics>

#include <optional>

quint8 FontStyleOf(const QFont& font)
{
    return quint8((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                  (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
}

void SetFontStyle(QFont& font, quint8 style)
{
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
}

QFont TCanvasFont::ToQFont() const
{
    QFont font(Name);
    // A size of zero or less becomes 1 point, so Qt always gets a positive point size.
    font.setPointSize(Size > 0 ? Size : 1);
    SetFontStyle(font, Style);
    return font;
}

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

int TCanvas::DpiX() const
{
    return m_dpiX;
}

int TCanvas::DpiY() const
{
    return m_dpiY;
}

void TCanvas::SetResolution(int dpiX, int dpiY)
{
    // Non-positive values become 1, which also keeps MeasureText from dividing by a zero dpiY.
    m_dpiX = dpiX > 0 ? dpiX : 1;
    m_dpiY = dpiY > 0 ? dpiY : 1;
}

QSize TCanvas::MeasureText(const TCanvasFont& font, const QString& text, int dpiX, int dpiY)
{
    // The metrics of the last font asked for: layouts measure many texts
    // in one font before they change it.
    struct TCache
    {
        TCanvasFont Font;
        int Dpi = 0;
        std::optional<QFontMetrics> Metrics;
    };
    static TCache cache;
    // Font equality includes the colour, so a change of colour alone rebuilds the metrics.
    if (!cache.Metrics || cache.Dpi != dpiY || !(cache.Font == font)) {
        // A font's pixel size follows the vertical resolution of its device.
        QImage device(1, 1, QImage::Format_RGB32);
        // Dots per inch to dots per metre, one inch being 0.0254 m: 600 dpi gives 6000000 / 254,
        // about 23622.
        const int dotsPerMeter = static_cast<int>(RoundHalfEven(qint64(dpiY) * 10000, 254));
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        cache.Metrics.emplace(font.ToQFont(), &device);
        cache.Font = font;
        cache.Dpi = dpiY;
    }
    int width = cache.Metrics->horizontalAdvance(text);
    // The metrics are built for dpiY, so the width is rescaled to dpiX: 1200 dots at 600 dpi
    // vertical become 600 at 300 dpi horizontal.
    if (dpiX != dpiY) width = static_cast<int>(RoundHalfEven(qint64(width) * dpiX, dpiY));
    return QSize(width, cache.Metrics->height());
}

QSize TCanvas::TextExtent(const QString& text)
{
    if (m_prepare) m_prepare();
    return m_measure ? m_measure(Font, text, m_dpiX, m_dpiY) : MeasureText(Font, text, m_dpiX, m_dpiY);
}

int TCanvas::TextHeight(const QString& text)
{
    return TextExtent(text).height();
}

int TCanvas::TextWidth(const QString& text)
{
    return TextExtent(text).width();
}

TCanvasSurface& TCanvas::DrawingSurface()
{
    if (m_prepare) m_prepare();
    // Prepare runs before the check, so its own failures surface ahead of the missing-surface
    // error.
    if (!m_surface) throw EPrinterError(PrinterMessages::NotPrinting());
    return *m_surface;
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    TCanvasSurface& surface = DrawingSurface();
    // The surface is fetched before measuring, so nothing is measured when there is no surface.
    surface.Text(x, y, text, TextExtent(text), Font, Brush);
}

void TCanvas::FillRect(const TRect& rect)
{
    TCanvasSurface& surface = DrawingSurface();
    // The surface is fetched first, so even a clear brush raises without a surface.
    if (Brush.Style == TBrushStyle::Clear) return;
    surface.FillRect(rect, Brush);
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    TCanvasSurface& surface = DrawingSurface();
    const QPoint to(x, y);
    // The pen position moves even when the pen is clear.
    if (Pen.Style != TPenStyle::Clear) surface.Line(m_penPos, to, Pen);
    m_penPos = to;
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& picture)
{
    DrawingSurface().StretchDraw(rect, picture);
}

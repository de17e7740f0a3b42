#pragma once

#include "shared/Rect.h"
#include "shared/UDeclar.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

// The drawing canvas of a printed page. Layout code sets the canvas's font,
// pen and brush and draws text, filled rectangles, lines and pictures at
// device units (dots of the printer's resolution) from the top-left corner of
// the printable area. What the canvas draws on is a surface: the printer's
// page (TPainterSurface, a printer or a PDF file through Qt) or a recording
// of every operation (TRecordingSurface) for exact geometry tests. Without a
// surface (outside a print job) the canvas measures text but refuses to draw.

// Font styles as the settings records store them, one bit each.
enum TFontStyleBit : quint8
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

// The style bits of a Qt font, and a Qt font given the styles of the bits.
quint8 FontStyleOf(const QFont& font);
void SetFontStyle(QFont& font, quint8 style);

struct TCanvasFont
{
    QString Name = QStringLiteral("Arial");
    int Size = 10; // points: the same physical size at every resolution
    TColor Color = 0;
    quint8 Style = 0; // TFontStyleBit set

    bool Bold() const { return Style & fsBold; }
    // The Qt font at this size, for a device of the canvas's resolution.
    QFont ToQFont() const;
    bool operator==(const TCanvasFont&) const = default;
};

enum class TPenStyle
{
    Solid,
    Clear, // draws nothing
};

struct TCanvasPen
{
    TColor Color = 0;
    int Width = 1; // dots
    TPenStyle Style = TPenStyle::Solid;
    bool operator==(const TCanvasPen&) const = default;
};

enum class TBrushStyle
{
    Solid, // fills rectangles, and the background of text
    Clear, // fills nothing: text is drawn without background
};

struct TCanvasBrush
{
    TColor Color = 0xFFFFFF;
    TBrushStyle Style = TBrushStyle::Solid;
    bool operator==(const TCanvasBrush&) const = default;
};

// What a canvas draws on. Every call comes with the canvas's state at that
// moment; coordinates are dots from the top-left corner of the printable area.
class TCanvasSurface
{
public:
    virtual ~TCanvasSurface() = default;
    // Text with its top-left corner at X, Y; Size is the text's measured
    // extent (its background box when the brush is solid).
    virtual void Text(int x, int y, const QString& text, QSize size, const TCanvasFont& font,
                      const TCanvasBrush& brush) = 0;
    virtual void FillRect(const TRect& rect, const TCanvasBrush& brush) = 0;
    virtual void Line(QPoint from, QPoint to, const TCanvasPen& pen) = 0;
    // The picture stretched into Rect.
    virtual void StretchDraw(const TRect& rect, const QImage& picture) = 0;
};

class TCanvas
{
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TCanvasFont Font;
    TCanvasPen Pen;
    TCanvasBrush Brush;

    // Dots per inch of the device the canvas stands for.
    int DpiX() const;
    int DpiY() const;
    void SetResolution(int dpiX, int dpiY);

    // Text extent in dots, in the current font at the canvas's resolution:
    // the height is the font's line height (ascent and descent).
    int TextHeight(const QString& text);
    int TextWidth(const QString& text);
    QSize TextExtent(const QString& text);

    // Drawing: raises EPrinterError ("L'imprimante n'imprime pas pour
    // l'instant") without a surface.
    void TextOut(int x, int y, const QString& text);
    // Fills with the brush; nothing with a clear brush.
    void FillRect(const TRect& rect);
    void MoveTo(int x, int y);
    // A line from the pen position to X, Y in the pen; the pen moves there.
    void LineTo(int x, int y);
    QPoint PenPos() const { return m_penPos; }
    void StretchDraw(const TRect& rect, const QImage& picture);

    TCanvasSurface* Surface() const { return m_surface; }
    void SetSurface(TCanvasSurface* surface) { m_surface = surface; }

    // Called before every measure and drawing: the printer object brings the
    // canvas up to date with the current printer (its resolution) there, and
    // raises its failures.
    void SetPrepare(std::function<void()> prepare) { m_prepare = std::move(prepare); }

    // How text is measured; the default measures the font with Qt at the
    // canvas's resolution. Tests may set a fixed rule.
    using TMeasure = std::function<QSize(const TCanvasFont& font, const QString& text, int dpiX, int dpiY)>;
    void SetMeasure(TMeasure measure) { m_measure = std::move(measure); }
    static QSize MeasureText(const TCanvasFont& font, const QString& text, int dpiX, int dpiY);

private:
    TCanvasSurface& DrawingSurface();

    TCanvasSurface* m_surface = nullptr;
    std::function<void()> m_prepare;
    TMeasure m_measure;
    QPoint m_penPos;
    int m_dpiX = 600;
    int m_dpiY = 600;
};

#pragma once

#include "printing/QtPrinterBackend.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Printing to PDF in tests, and reading the pages back with poppler's tools:
// pdfinfo (pages and their sizes), pdftotext -bbox (where each word lies)
// and pdftoppm (the pages as pictures, for boxes, fills and pictures).
// Positions read back are in points from the page's top-left corner.

// The system's printing with its PDF entry only: paper, margins (mm) and
// resolution as given, and File as the output (no file dialog).
std::shared_ptr<TQtPrinterBackend> PdfBackend(const QString& file, int resolution = 600,
                                              QMarginsF margins = QMarginsF(5, 5, 5, 5),
                                              QPageSize::PageSizeId paper = QPageSize::A4);

namespace pdf {

constexpr double kPointsPerMm = 72.0 / 25.4;
inline double MmToPt(double mm)
{
    return mm * kPointsPerMm;
}
inline double PtToMm(double pt)
{
    return pt / kPointsPerMm;
}

struct TInfo
{
    int Pages = 0;
    QList<QSizeF> PageSizes; // points, one per page
};
// Empty when the file cannot be read.
std::optional<TInfo> Info(const QString& file);

struct TWord
{
    int Page = 0; // from 1
    QString Text;
    QRectF Box; // points
};
QList<TWord> Words(const QString& file);
// The first word of that text (on any page when Page is 0).
std::optional<TWord> FindWord(const QString& file, const QString& text, int page = 0);

// Page (from 1) as a picture at Dpi; null on failure.
QImage PageImage(const QString& file, int page, int dpi);

// The smallest rectangle holding every pixel for which Ink is true; null
// when there is none.
QRect InkBounds(const QImage& image, const std::function<bool(QRgb)>& ink);
// Whether a pixel is close to Color (each channel within Tolerance).
bool Near(QRgb pixel, QRgb color, int tolerance = 24);

} // namespace pdf

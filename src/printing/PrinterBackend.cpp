/*
 * Converts a printer's stored settings to Qt's paper and orientation terms and back, and derives a
 * page's geometry in dots from them. Paper dimensions are kept in tenths of a millimetre of the
 * upright sheet, and margins per edge of that upright sheet. The quarter turn for landscape is
 * applied only where page-relative values are read or written: the margin accessors and
 * FromDevMode.
 */
#include "printing/PrinterBackend.h"

#include "printing/PageGeometry.h"

#include <utility>

QPageSize TDevMode::PageSize() const
{
    // A named size is rebuilt from its id alone, so only a custom size uses the stored dimensions:
    // 1100 by 2200 tenths gives a 110 by 220 mm page.
    if (PaperSize != QPageSize::Custom) return QPageSize(PaperSize);
    return QPageSize(QSizeF(PaperWidth / 10.0, PaperLength / 10.0), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

QPageLayout::Orientation TDevMode::QtOrientation() const
{
    return Orientation == TPrinterOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void TDevMode::SetPaper(const QPageSize& size)
{
    PaperSize = size.id();
    FormName = size.id() == QPageSize::Custom ? QString() : size.name();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Rounded to tenths: 210 mm is stored as 2100.
    PaperWidth = static_cast<qint16>(qRound(mm.width() * 10));
    PaperLength = static_cast<qint16>(qRound(mm.height() * 10));
}

// A landscape page is the upright paper turned a quarter to the left: the
// page's left edge is the paper's top, its top the paper's right edge.
QMarginsF TDevMode::PageMargins() const
{
    if (Orientation != TPrinterOrientation::Landscape) return Margins;
    // Upright margins left 5, top 10, right 6, bottom 12 give page margins left 10, top 6, right
    // 12, bottom 5.
    return QMarginsF(Margins.top(), Margins.right(), Margins.bottom(), Margins.left());
}

void TDevMode::SetPageMargins(const QMarginsF& margins)
{
    // The inverse of PageMargins: the page's left margin goes back to the paper's top and its top
    // to the paper's right, so setting and then reading returns the same values.
    if (Orientation != TPrinterOrientation::Landscape)
        Margins = margins;
    else
        Margins = QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right());
}

TPageMetrics TPageMetrics::FromDevMode(const TDevMode& devMode)
{
    TPageMetrics m;
    m.DpiX = devMode.ResolutionX;
    m.DpiY = devMode.ResolutionY;
    int widthTenths = devMode.PaperWidth;
    int lengthTenths = devMode.PaperLength;
    // In landscape the paper's sides swap, so the width is measured along the printed page's
    // horizontal.
    if (devMode.Orientation == TPrinterOrientation::Landscape) std::swap(widthTenths, lengthTenths);
    const QMarginsF margins = devMode.PageMargins();
    m.PhysicalWidth = TenthsToDotsAt(widthTenths, m.DpiX);
    m.PhysicalHeight = TenthsToDotsAt(lengthTenths, m.DpiY);
    m.OffsetX = MmToDotsAt(margins.left(), m.DpiX);
    m.OffsetY = MmToDotsAt(margins.top(), m.DpiY);
    // Printable size is the paper less the margins on both sides, each converted at that axis's
    // resolution.
    m.PageWidth = m.PhysicalWidth - m.OffsetX - MmToDotsAt(margins.right(), m.DpiX);
    m.PageHeight = m.PhysicalHeight - m.OffsetY - MmToDotsAt(margins.bottom(), m.DpiY);
    // The millimetre sizes describe the printable area, not the whole paper.
    m.HorzSizeMm = DotsToMmAt(m.PageWidth, m.DpiX);
    m.VertSizeMm = DotsToMmAt(m.PageHeight, m.DpiY);
    return m;
}

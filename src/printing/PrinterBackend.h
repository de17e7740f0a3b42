#pragma once

#include "printing/Canvas.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

// The printing system below the printer object (TPrinter): which printers
// exist, the default one, each printer's default settings and limits, its
// properties dialog, and print jobs. The program uses the system's printers
// through Qt (TQtPrinterBackend); tests use a fake with printers of known
// behaviour. Every failure is raised as EPrinterError.

enum class TPrinterOrientation
{
    Portrait,
    Landscape,
};

// One printer as the printing system names it. Two devices are the same
// printer when their device names are equal and either this one has no port
// or the ports are equal.
struct TPrinterDevice
{
    QString Driver;
    QString Device;
    QString Port;

    bool SamePrinter(const TPrinterDevice& other) const
    {
        return Device == other.Device && (Port.isEmpty() || Port == other.Port);
    }
};

// The settings of one printer for the coming jobs (its "device mode"): the
// whole of them, kept, saved and restored as one snapshot.
struct TDevMode
{
    QString DeviceName;
    // The paper: a named size, or QPageSize::Custom for a size of the user's.
    QPageSize::PageSizeId PaperSize = QPageSize::A4;
    QString FormName;          // the named size's name ("A4"); empty for a user size
    qint16 PaperWidth = 2100;  // tenths of mm, the paper held upright
    qint16 PaperLength = 2970; // tenths of mm, the paper held upright
    TPrinterOrientation Orientation = TPrinterOrientation::Portrait;
    // Millimetres the printer cannot print on, at each edge of the upright
    // paper (left, top, right, bottom); they turn with the page in landscape.
    QMarginsF Margins;
    int ResolutionX = 600; // dots per inch
    int ResolutionY = 600;
    QPrinter::ColorMode ColorMode = QPrinter::Color;
    QPrinter::DuplexMode Duplex = QPrinter::DuplexNone;
    int Copies = 1;

    bool operator==(const TDevMode&) const = default;

    // The paper as Qt names it, held upright.
    QPageSize PageSize() const;
    QPageLayout::Orientation QtOrientation() const;
    // Takes Qt's paper: its id, name (none for a user size) and dimensions.
    void SetPaper(const QPageSize& size);
    // The margins at the edges of the page as printed, in this orientation.
    QMarginsF PageMargins() const;
    void SetPageMargins(const QMarginsF& margins);
};

// What a printer can do, as its driver reports it.
struct TPrinterCaps
{
    // Degrees the page turns for landscape (90 or 270); 0 when the driver
    // reports no landscape.
    int LandscapeAngle = 90;
    // Whether the printer takes landscape settings at all.
    bool AcceptsLandscape = true;
    // Paper extents in tenths of mm; negative when the driver gives none.
    qint32 MinPaperWidth = -1;
    qint32 MinPaperLength = -1;
    qint32 MaxPaperWidth = -1;
    qint32 MaxPaperLength = -1;
};

// The geometry of a page printed with given settings, in dots: the printable
// area starts Offset dots from the paper's top-left corner.
struct TPageMetrics
{
    int DpiX = 0;
    int DpiY = 0;
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    int PageWidth = 0;  // printable width
    int PageHeight = 0; // printable height
    int HorzSizeMm = 0; // printable width in whole mm
    int VertSizeMm = 0;

    // Computed exactly from the settings (paper, orientation, margins,
    // resolution), the same way for every printer.
    static TPageMetrics FromDevMode(const TDevMode& devMode);
};

// One running print job. The printer object starts it, draws on its surface
// (the first page is open at once), asks for new pages and ends it; a job
// destroyed before End is abandoned.
class TPrintJob
{
public:
    virtual ~TPrintJob() = default;
    virtual TCanvasSurface& Surface() = 0;
    virtual void NewPage() = 0;
    // Ends the last page and the document.
    virtual void End() = 0;
};

class TPrinterBackend
{
public:
    virtual ~TPrinterBackend() = default;

    // Every printer the user may print on, in the system's order.
    virtual QList<TPrinterDevice> EnumPrinters() = 0;
    // Device name of the system's default printer; empty when it has none.
    virtual QString DefaultPrinterName() = 0;
    // Whether the printer can be used now.
    [[nodiscard]] virtual bool OpenPrinter(const QString& device) = 0;
    // The printer's own default settings; none when its driver gives none.
    virtual std::optional<TDevMode> DefaultDevMode(const QString& device) = 0;
    virtual TPrinterCaps Capabilities(const QString& device) = 0;
    // The printer's own properties dialog over Settings, owned by Owner:
    // 1 when the user confirmed (Settings then hold the changes), 2 when
    // cancelled (Settings unchanged).
    virtual int EditDevMode(QWidget* owner, const QString& device, TDevMode& settings) = 0;
    // Starts a job titled Title on the printer with the settings; the first
    // page is open. Raises EPrinterError when it cannot start (Cancelled when
    // the user gave up).
    virtual std::unique_ptr<TPrintJob> StartJob(const QString& device, const TDevMode& settings,
                                                const QString& title) = 0;
};

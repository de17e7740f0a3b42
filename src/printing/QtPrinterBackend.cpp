/*
 * Implements the printer backend on Qt. Printers are the system's queues from QPrinterInfo, and a
 * single PDF entry is offered when there are none or when system printers are switched off.
 * Default settings are read from a fresh QPrinter for the queue, edited through QPageSetupDialog
 * and applied to a QPrinter by Configure. StartJob builds a TQtPrintJob that owns the printer, the
 * painter and the painter surface. It opens the painter on the configured printer, then scales and
 * moves it so callers draw in the settings' dots from the printable area's corner.
 */
#include "printing/QtPrinterBackend.h"

#include "printing/PainterCanvas.h"
#include "printing/PrinterError.h"
#include "shared/UtilFil1.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinterInfo>

namespace {

// Proposes the title as the file name, with characters that file systems often refuse replaced by
// underscores: "A/B: C" becomes "A_B_ C".
QString DefaultAskPdfFileName(const QString& title)
{
    QString name = title.trimmed();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    if (name.isEmpty()) name = QStringLiteral("Kestrova");
    QString file = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QStringLiteral("Imprimer dans un fichier PDF"),
        GetMyDocumentsPath() + name + QStringLiteral(".pdf"), QStringLiteral("Fichiers PDF (*.pdf)"));
    // A name typed without the extension gets ".pdf". An empty result, meaning the dialog was
    // cancelled, is returned unchanged.
    if (!file.isEmpty() && !file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    return file;
}

// Millimetres to rounded tenths: 215.9 mm gives 2159.
qint32 Tenths(double mm)
{
    return static_cast<qint32>(qRound(mm * 10));
}

class TQtPrintJob : public TPrintJob
{
public:
    explicit TQtPrintJob(const QPrinterInfo& info)
        : m_printer(info, QPrinter::HighResolution), m_surface(m_painter)
    {
    }
    // The job for the PDF entry: StartJob sets the output format and file on this printer.
    TQtPrintJob() : m_printer(QPrinter::HighResolution), m_surface(m_painter) {}
    // Ends a still-open painter while the printer is still alive. Members are then destroyed in
    // reverse order: surface, painter, printer.
    ~TQtPrintJob() override
    {
        if (m_painter.isActive()) m_painter.end();
    }

    QPrinter& Printer() { return m_printer; }
    QPainter& Painter() { return m_painter; }

    TCanvasSurface& Surface() override { return m_surface; }
    void NewPage() override
    {
        // A page that cannot be started is reported as a failed job.
        if (!m_printer.newPage()) throw EPrinterError(PrinterMessages::JobFailed());
    }
    void End() override
    {
        // end() finishes the document; a false return and a printer left in its Error state both
        // count as failure.
        const bool ended = m_painter.end();
        if (!ended || m_printer.printerState() == QPrinter::Error)
            throw EPrinterError(PrinterMessages::JobFailed());
    }

private:
    QPrinter m_printer;
    QPainter m_painter;
    TPainterSurface m_surface;
};

} // namespace

TQtPrinterBackend::TQtPrinterBackend(TQtPrinterOptions options) : m_options(std::move(options))
{
    // A caller that gives no file-name callback gets the save dialog.
    if (!m_options.AskPdfFileName) m_options.AskPdfFileName = DefaultAskPdfFileName;
}

QString TQtPrinterBackend::PdfPrinterName()
{
    return QStringLiteral("Imprimer dans un fichier PDF");
}

QStringList TQtPrinterBackend::SystemQueues() const
{
    // With system printers off this list is empty, so every method below treats the PDF entry as
    // the only printer.
    return m_options.SystemPrinters ? QPrinterInfo::availablePrinterNames() : QStringList();
}

bool TQtPrinterBackend::IsPdf(const QString& device) const
{
    return device == PdfPrinterName();
}

QList<TPrinterDevice> TQtPrinterBackend::EnumPrinters()
{
    QList<TPrinterDevice> devices;
    for (const QString& name : SystemQueues())
        devices.append(TPrinterDevice{QPrinterInfo::printerInfo(name).makeAndModel(), name, QString()});
    // The PDF entry is listed only when no queue exists, so it never appears beside real printers.
    if (devices.isEmpty()) devices.append(TPrinterDevice{QStringLiteral("PDF"), PdfPrinterName(), QString()});
    return devices;
}

QString TQtPrinterBackend::DefaultPrinterName()
{
    const QStringList queues = SystemQueues();
    if (queues.isEmpty()) return PdfPrinterName();
    // Without a default queue, the first one stands in, as the printer the
    // user last printed on does elsewhere.
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? queues.first() : name;
}

bool TQtPrinterBackend::OpenPrinter(const QString& device)
{
    // The PDF entry is usable only while it is the listed printer, that is while there are no
    // queues.
    if (IsPdf(device)) return SystemQueues().isEmpty();
    return SystemQueues().contains(device);
}

std::optional<TDevMode> TQtPrinterBackend::DefaultDevMode(const QString& device)
{
    TDevMode settings;
    settings.DeviceName = device;
    if (IsPdf(device)) {
        // The PDF entry's defaults come entirely from the options, not from any device.
        settings.SetPaper(QPageSize(m_options.PdfPaper));
        settings.Margins = m_options.PdfMargins;
        settings.ResolutionX = settings.ResolutionY = m_options.PdfResolution;
        return settings;
    }
    if (!OpenPrinter(device)) return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::printerInfo(device);
    // A new QPrinter holds the queue's own defaults: paper, the margins it
    // cannot print on, its resolution.
    const QPrinter printer(info, QPrinter::HighResolution);
    const QPageLayout layout = printer.pageLayout();
    // Uses the queue's default paper when it reports a valid one, else the paper of the fresh
    // printer's layout.
    settings.SetPaper(info.defaultPageSize().isValid() ? info.defaultPageSize() : layout.pageSize());
    settings.Margins = layout.margins(QPageLayout::Millimeter);
    // One resolution serves both axes.
    settings.ResolutionX = settings.ResolutionY = printer.resolution();
    settings.ColorMode = info.defaultColorMode();
    settings.Duplex = info.defaultDuplexMode();
    return settings;
}

TPrinterCaps TQtPrinterBackend::Capabilities(const QString& device)
{
    TPrinterCaps caps;
    // The PDF entry and unusable devices keep the defaults: landscape at 90 degrees and no paper
    // limits (-1).
    if (IsPdf(device) || !OpenPrinter(device)) return caps;
    const QPrinterInfo info = QPrinterInfo::printerInfo(device);
    const QPageSize smallest = info.minimumPhysicalPageSize();
    const QPageSize largest = info.maximumPhysicalPageSize();
    // An invalid size leaves that pair of limits at -1.
    if (smallest.isValid()) {
        caps.MinPaperWidth = Tenths(smallest.size(QPageSize::Millimeter).width());
        caps.MinPaperLength = Tenths(smallest.size(QPageSize::Millimeter).height());
    }
    if (largest.isValid()) {
        caps.MaxPaperWidth = Tenths(largest.size(QPageSize::Millimeter).width());
        caps.MaxPaperLength = Tenths(largest.size(QPageSize::Millimeter).height());
    }
    return caps;
}

void TQtPrinterBackend::Configure(QPrinter& printer, const TDevMode& settings) const
{
    // The whole paper is the device: the canvas moves its origin to the
    // printable area by the settings' own margins.
    printer.setFullPage(true);
    printer.setResolution(settings.ResolutionX);
    // The margins are zero because the whole paper is the page. A layout the printer refuses
    // raises NotSupported.
    if (!printer.setPageLayout(QPageLayout(settings.PageSize(), settings.QtOrientation(), QMarginsF())))
        throw EPrinterError(PrinterMessages::NotSupported());
    printer.setColorMode(settings.ColorMode);
    printer.setDuplex(settings.Duplex);
    // Zero or a negative count prints one copy.
    printer.setCopyCount(settings.Copies > 0 ? settings.Copies : 1);
}

int TQtPrinterBackend::EditDevMode(QWidget* owner, const QString& device, TDevMode& settings)
{
    std::unique_ptr<QPrinter> printer;
    if (IsPdf(device)) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(device), QPrinter::HighResolution);
    }
    // The dialog opens on the page-relative margins, so in landscape it shows them turned with the
    // page.
    printer->setPageLayout(QPageLayout(settings.PageSize(), settings.QtOrientation(), settings.PageMargins(),
                                       QPageLayout::Millimeter));
    QPageSetupDialog dialog(printer.get(), owner);
    // Cancel returns 2 before any field of settings is touched.
    if (dialog.exec() != QDialog::Accepted) return 2;
    const QPageLayout layout = printer->pageLayout();
    // Only paper, orientation and margins are taken back; resolution, colour, duplex and copies
    // keep their values.
    settings.SetPaper(layout.pageSize());
    // Orientation is stored before the margins because SetPageMargins turns them according to the
    // orientation already in settings.
    settings.Orientation = layout.orientation() == QPageLayout::Landscape ? TPrinterOrientation::Landscape
                                                                          : TPrinterOrientation::Portrait;
    settings.SetPageMargins(layout.margins(QPageLayout::Millimeter));
    return 1;
}

std::unique_ptr<TPrintJob> TQtPrinterBackend::StartJob(const QString& device, const TDevMode& settings,
                                                       const QString& title)
{
    std::unique_ptr<TQtPrintJob> job;
    QString fileName;
    if (IsPdf(device)) {
        fileName = m_options.AskPdfFileName(title);
        // An empty name means the user gave up: the error carries no message and has its cancelled
        // flag set.
        if (fileName.isEmpty()) throw EPrinterError(QString(), true);
        job = std::make_unique<TQtPrintJob>();
        job->Printer().setOutputFormat(QPrinter::PdfFormat);
        job->Printer().setOutputFileName(fileName);
    } else {
        if (!OpenPrinter(device)) throw EPrinterError(PrinterMessages::InvalidPrinter());
        job = std::make_unique<TQtPrintJob>(QPrinterInfo::printerInfo(device));
        // Qt quietly turns a printer it cannot reach into a PDF file.
        if (job->Printer().outputFormat() != QPrinter::NativeFormat || !job->Printer().isValid())
            throw EPrinterError(PrinterMessages::InvalidPrinter());
    }
    QPrinter& printer = job->Printer();
    Configure(printer, settings);
    printer.setDocName(title);
    QPainter& painter = job->Painter();
    // A failed PDF names the file it could not create; a failed queue gives the generic
    // invalid-printer message.
    if (!painter.begin(&printer)) {
        if (!fileName.isEmpty())
            throw EPrinterError(QStringLiteral("Impossible de créer le fichier %1").arg(fileName));
        throw EPrinterError(PrinterMessages::InvalidPrinter());
    }
    // Canvas dots are the settings' dots from the printable area's corner.
    const TPageMetrics metrics = TPageMetrics::FromDevMode(settings);
    // When Qt's logical resolution differs from the settings', the painter is scaled so that
    // settings dots land at the right size: 1200 dpi logical with 600 in the settings scales by 2.
    if (printer.logicalDpiX() != settings.ResolutionX || printer.logicalDpiY() != settings.ResolutionY)
        painter.scale(double(printer.logicalDpiX()) / settings.ResolutionX,
                      double(printer.logicalDpiY()) / settings.ResolutionY);
    // Translating after scaling puts the offset in settings dots as well.
    painter.translate(metrics.OffsetX, metrics.OffsetY);
    // Returned with the painter active, so the first page is already open.
    return job;
}

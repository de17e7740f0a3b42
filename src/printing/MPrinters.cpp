/*
 * Implements TPrinter over a backend: a printer list built on first use, a current index with an
 * optional device mode, cached page metrics, and a print job drawn through the canvas. Selecting a
 * printer ends in SetDevice, which replaces the settings and drops the metrics. Readers that need
 * a printer call PrinterIndex first, so the default printer is selected on demand. Setting changes
 * raise an error while a job runs. RunPrintJob wraps a drawing callback in BeginDoc and EndDoc and
 * returns any failure as a TPrintResult.
 */
#include "printing/MPrinters.h"

TPrinter::TPrinter(std::shared_ptr<TPrinterBackend> backend) : m_backend(std::move(backend))
{
    // The canvas gets a callback that sets its resolution from the current metrics.
    m_canvas.SetPrepare([this] { PrepareCanvas(); });
}

TPrinter::~TPrinter()
{
    // Errors raised while ending the job in the destructor are swallowed, so none leave the
    // destructor.
    if (m_job) {
        try {
            EndDoc();
        } catch (const EPrinterError&) {
            // The program is ending: nobody is left to tell.
        }
    }
}

const QList<TPrinterEntry>& TPrinter::Printers()
{
    // The list is built once and never re-enumerated; SetDevice may append to it later.
    if (!m_printers) {
        m_printers.emplace();
        for (const TPrinterDevice& device : m_backend->EnumPrinters())
            m_printers->append(TPrinterEntry{device.Device, device});
    }
    return *m_printers;
}

void TPrinter::CheckNotPrinting() const
{
    if (m_job) throw EPrinterError(PrinterMessages::Printing());
}

void TPrinter::DropHandle()
{
    m_metrics.reset();
}

int TPrinter::PrinterIndex()
{
    // May raise NoDefaultPrinter when nothing is selected and no default printer is found.
    if (m_index == -1) SetToDefaultPrinter();
    return m_index;
}

void TPrinter::SetPrinterIndex(int index)
{
    CheckNotPrinting();
    // Before any selection, even a valid index needs the default printer first, and raises
    // NoDefaultPrinter when there is none. An out-of-range index is then caught by the second
    // check.
    if (index == -1 || m_index == -1)
        SetToDefaultPrinter();
    else if (index < 0 || index >= Printers().size())
        throw EPrinterError(PrinterMessages::IndexOutOfRange());
    const int kept = m_index;
    m_index = index;
    DropHandle();
    // For -1, kept holds the default printer's index, set by SetToDefaultPrinter above. Example:
    // the default is entry 1, so kept = 1 and SetDevice selects entry 1 again.
    if (index == -1) index = kept;
    if (index < 0 || index >= Printers().size()) throw EPrinterError(PrinterMessages::IndexOutOfRange());
    // With no settings given, the printer comes with its driver's defaults.
    SetDevice(Printers().at(index).Device, std::nullopt);
}

void TPrinter::SetToDefaultPrinter()
{
    // An empty default name or no case-insensitive match ends in NoDefaultPrinter.
    const QString name = m_backend->DefaultPrinterName();
    if (!name.isEmpty()) {
        for (const TPrinterEntry& entry : Printers()) {
            if (entry.Device.Device.compare(name, Qt::CaseInsensitive) == 0) {
                SetDevice(entry.Device, std::nullopt);
                return;
            }
        }
    }
    throw EPrinterError(PrinterMessages::NoDefaultPrinter());
}

void TPrinter::GetDevice(TPrinterDevice& device, std::optional<TDevMode>& settings)
{
    // An out-of-range index gives a default-constructed device through value().
    device = Printers().value(PrinterIndex()).Device;
    settings = m_devMode;
}

void TPrinter::SetDevice(const TPrinterDevice& device, std::optional<TDevMode> settings)
{
    CheckNotPrinting();
    // The settings are replaced and the metrics dropped before the search, so a known device
    // always loses its previous settings.
    m_devMode = std::move(settings);
    DropHandle();
    Printers();
    int found = -1;
    for (int i = 0; i < m_printers->size(); ++i) {
        // A printer matched by SamePrinter keeps its list position, and its port is updated.
        if ((*m_printers)[i].Device.SamePrinter(device)) {
            (*m_printers)[i].Device.Port = device.Port;
            found = i;
            break;
        }
    }
    if (found < 0) {
        // An unknown device is appended under "Device sur Port", or under the bare device name
        // when it has no port.
        const QString name = device.Port.isEmpty()
                                 ? device.Device
                                 : QStringLiteral("%1 sur %2").arg(device.Device, device.Port);
        m_printers->append(TPrinterEntry{name, device});
        found = int(m_printers->size()) - 1;
    }
    m_index = found;
    // Without given settings, driver defaults are used only when the backend can open the device.
    // Otherwise m_devMode stays empty and every setting reader raises NotSupported.
    if (!m_devMode && m_backend->OpenPrinter(device.Device))
        m_devMode = m_backend->DefaultDevMode(device.Device);
}

TDevMode& TPrinter::RequireDevMode()
{
    // Selects the default printer first when needed, so settings always belong to a current
    // printer.
    PrinterIndex();
    if (!m_devMode) throw EPrinterError(PrinterMessages::NotSupported());
    return *m_devMode;
}

TPrinterOrientation TPrinter::GetOrientation()
{
    return RequireDevMode().Orientation;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation)
{
    CheckNotPrinting();
    TDevMode& settings = RequireDevMode();
    // Portrait is always accepted; landscape only when the driver's capabilities accept it. The
    // dialog's probe relies on this.
    if (orientation == TPrinterOrientation::Landscape && !Capabilities().AcceptsLandscape)
        throw EPrinterError(PrinterMessages::NotSupported());
    settings.Orientation = orientation;
    DropHandle();
}

qint16 TPrinter::GetPaperLength()
{
    return RequireDevMode().PaperLength;
}

qint16 TPrinter::GetPaperWidth()
{
    return RequireDevMode().PaperWidth;
}

void TPrinter::SetUserPaper()
{
    // Without settings nothing changes. Otherwise the paper becomes custom and the form name is
    // cleared.
    if (!m_devMode) return;
    m_devMode->PaperSize = QPageSize::Custom;
    m_devMode->FormName.clear();
}

void TPrinter::SetPaperLength(qint16 value)
{
    CheckNotPrinting();
    TDevMode& settings = RequireDevMode();
    // RequireDevMode may raise an error, and it runs before any change, so a failure leaves paper
    // and metrics untouched.
    DropHandle();
    SetUserPaper();
    settings.PaperLength = value;
}

void TPrinter::SetPaperWidth(qint16 value)
{
    CheckNotPrinting();
    TDevMode& settings = RequireDevMode();
    DropHandle();
    SetUserPaper();
    settings.PaperWidth = value;
}

const TPageMetrics& TPrinter::Metrics()
{
    // Metrics are cached until the next DropHandle. Without settings they raise InvalidPrinter.
    if (!m_metrics) {
        PrinterIndex();
        if (!m_devMode) throw EPrinterError(PrinterMessages::InvalidPrinter());
        m_metrics = TPageMetrics::FromDevMode(*m_devMode);
    }
    return *m_metrics;
}

TPrinterCaps TPrinter::Capabilities()
{
    return m_backend->Capabilities(Printers().value(PrinterIndex()).Device.Device);
}

int TPrinter::PageWidth()
{
    return Metrics().PageWidth;
}

int TPrinter::PageHeight()
{
    return Metrics().PageHeight;
}

void TPrinter::PrepareCanvas()
{
    const TPageMetrics& metrics = Metrics();
    m_canvas.SetResolution(metrics.DpiX, metrics.DpiY);
}

void TPrinter::BeginDoc()
{
    CheckNotPrinting();
    // Metrics() has already selected a printer and checked m_devMode, so the index and the
    // dereference below both have a value.
    const TPageMetrics metrics = Metrics();
    m_job = m_backend->StartJob(Printers().value(m_index).Device.Device, *m_devMode, DocumentTitle);
    m_canvas.SetResolution(metrics.DpiX, metrics.DpiY);
    m_canvas.SetSurface(&m_job->Surface());
    m_pageNumber = 1;
}

void TPrinter::NewPage()
{
    if (!m_job) throw EPrinterError(PrinterMessages::NotPrinting());
    m_job->NewPage();
    ++m_pageNumber;
}

void TPrinter::EndDoc()
{
    if (!m_job) throw EPrinterError(PrinterMessages::NotPrinting());
    // The job is moved out before End, so Printing() is false even when End raises an error.
    std::unique_ptr<TPrintJob> job = std::move(m_job);
    m_canvas.SetSurface(nullptr);
    m_pageNumber = 0;
    job->End();
}

QString TPrinter::CurrentDeviceName()
{
    try {
        // The catch covers the NoDefaultPrinter raised when no printer can be selected.
        return Printers().value(PrinterIndex()).Device.Device;
    } catch (const EPrinterError&) {
        return QString();
    }
}

std::optional<TDevMode> TPrinter::DevModeCopy()
{
    // Returns the optional by value, so the caller's snapshot does not follow later changes to
    // m_devMode.
    if (CurrentDeviceName().isEmpty()) return std::nullopt;
    return m_devMode;
}

TPrintResult RunPrintJob(TPrinter& printer, const QString& title, const std::function<void(TPrinter&)>& draw)
{
    TPrintResult result;
    try {
        // A failed BeginDoc leaves no job, so EndDoc is skipped and only the cancel flag and the
        // message are returned.
        printer.DocumentTitle = title;
        printer.BeginDoc();
    } catch (const EPrinterError& e) {
        result.Cancelled = e.Cancelled();
        result.Error = e.Message();
        return result;
    }
    try {
        draw(printer);
    } catch (const EPrinterError& e) {
        // A drawing error is recorded, and EndDoc below still ends the job.
        result.Error = e.Message();
    } catch (...) {
        // Any other failure still ends the job before it goes on up.
        try {
            printer.EndDoc();
        } catch (const EPrinterError&) {
        }
        // Any other exception ends the job first and is then rethrown, with errors from EndDoc
        // ignored.
        throw;
    }
    try {
        printer.EndDoc();
    } catch (const EPrinterError& e) {
        // The drawing error takes priority over an error raised while ending.
        if (result.Error.isEmpty()) result.Error = e.Message();
    }
    result.Ok = result.Error.isEmpty();
    return result;
}

/*
 * Stands in for the printing system in tests: preset printers found by name, and jobs that draw
 * onto a recording surface. StartJob checks the failure switches, appends a TJob to Jobs and
 * returns a TFakeJob that reaches that entry by index; tests read Jobs afterwards to see the
 * settings, the drawing and whether the job was ended.
 */
#include "FakePrinterBackend.h"

#include "printing/PrinterError.h"

namespace {

// The same margin on all four sides and one resolution for both axes.
TDevMode Settings(const QString& device, QPageSize::PageSizeId paper, int dpi, double margin)
{
    TDevMode settings;
    settings.DeviceName = device;
    settings.SetPaper(QPageSize(paper));
    settings.ResolutionX = settings.ResolutionY = dpi;
    settings.Margins = QMarginsF(margin, margin, margin, margin);
    return settings;
}

// Holds an index rather than a reference into Jobs, since a later append may move the list's
// elements; the index stays right as long as Jobs is not shortened.
class TFakeJob : public TPrintJob
{
public:
    TFakeJob(TFakePrinterBackend& backend, qsizetype index) : m_backend(backend), m_index(index) {}

    TFakePrinterBackend::TJob& Record() { return m_backend.Jobs[m_index]; }
    TCanvasSurface& Surface() override { return *Record().Recording; }
    void NewPage() override { Record().Recording->NewPage(); }
    void End() override
    {
        // Marked ended before the throw, so a failing End still shows as ended.
        Record().Ended = true;
        if (!m_backend.FailEnd.isEmpty()) throw EPrinterError(m_backend.FailEnd);
    }

private:
    TFakePrinterBackend& m_backend;
    qsizetype m_index;
};

} // namespace

TFakePrinter TFakePrinterBackend::LaserBureau()
{
    TFakePrinter printer;
    printer.Name = QStringLiteral("Laser Bureau");
    printer.Driver = QStringLiteral("Laser PCL");
    printer.Defaults = Settings(printer.Name, QPageSize::A4, 600, 4);
    printer.Caps.LandscapeAngle = 90;
    return printer;
}

TFakePrinter TFakePrinterBackend::JetCouleur()
{
    TFakePrinter printer;
    printer.Name = QStringLiteral("Jet Couleur");
    printer.Driver = QStringLiteral("Jet d'encre");
    printer.Defaults = Settings(printer.Name, QPageSize::A4, 300, 5);
    printer.Caps.LandscapeAngle = 0;
    printer.Caps.AcceptsLandscape = false;
    return printer;
}

TFakePrinter TFakePrinterBackend::EnveloppesPro()
{
    TFakePrinter printer;
    printer.Name = QStringLiteral("Enveloppes Pro");
    printer.Driver = QStringLiteral("Enveloppes");
    printer.Defaults = Settings(printer.Name, QPageSize::Letter, 300, 3);
    printer.Caps.LandscapeAngle = 270;
    // Tenths of a millimetre, e.g. 1270 is 127 mm.
    printer.Caps.MinPaperWidth = 1270;
    printer.Caps.MinPaperLength = 1270;
    printer.Caps.MaxPaperWidth = 2159;
    printer.Caps.MaxPaperLength = 3556;
    return printer;
}

// Find returns the first printer with a matching name, so a later one with the same name is never
// found.
TFakePrinterBackend::TFakePrinterBackend() : Printers{LaserBureau(), JetCouleur(), EnveloppesPro()} {}

const TFakePrinter* TFakePrinterBackend::Find(const QString& device) const
{
    for (const TFakePrinter& printer : Printers)
        if (printer.Name == device) return &printer;
    return nullptr;
}

QList<TPrinterDevice> TFakePrinterBackend::EnumPrinters()
{
    QList<TPrinterDevice> devices;
    for (const TFakePrinter& printer : Printers)
        devices.append(TPrinterDevice{printer.Driver, printer.Name, QString()});
    return devices;
}

QString TFakePrinterBackend::DefaultPrinterName()
{
    return DefaultName;
}

bool TFakePrinterBackend::OpenPrinter(const QString& device)
{
    const TFakePrinter* printer = Find(device);
    // Both an unknown name and a printer with Openable false fail.
    return printer && printer->Openable;
}

std::optional<TDevMode> TFakePrinterBackend::DefaultDevMode(const QString& device)
{
    const TFakePrinter* printer = Find(device);
    // An unknown device gives no settings, as a printer whose Defaults is empty does.
    return printer ? printer->Defaults : std::nullopt;
}

TPrinterCaps TFakePrinterBackend::Capabilities(const QString& device)
{
    const TFakePrinter* printer = Find(device);
    return printer ? printer->Caps : TPrinterCaps{};
}

int TFakePrinterBackend::EditDevMode(QWidget*, const QString&, TDevMode& settings)
{
    ++PropertiesShown;
    // Counted even when no dialog is set; then the result is 2, cancelled.
    return PropertiesDialog ? PropertiesDialog(settings) : 2;
}

std::unique_ptr<TPrintJob> TFakePrinterBackend::StartJob(const QString& device, const TDevMode& settings,
                                                         const QString& title)
{
    // Cancelling is checked before FailStart and wins over it; a start that throws adds no job.
    if (CancelStart) throw EPrinterError(QString(), true);
    if (!FailStart.isEmpty()) throw EPrinterError(FailStart);
    if (!OpenPrinter(device)) throw EPrinterError(QStringLiteral("Imprimante sélectionnée incorrecte"));
    Jobs.append(TJob{device, settings, title, std::make_shared<TRecordingSurface>(), false});
    // The job just appended is the last one, at Jobs.size() - 1.
    return std::make_unique<TFakeJob>(*this, Jobs.size() - 1);
}

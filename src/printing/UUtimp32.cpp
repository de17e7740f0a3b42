/*
 * Converts between millimetres and printer dots and reads the current printer's page metrics,
 * capabilities, names and settings. Each routine asks the printer afresh, so every result follows
 * whichever printer and settings are current at the call. The X and Y conversions use that axis's
 * own resolution, because a printer may have different ones. ShowPrinterProperties reads the
 * device and its settings, lets the driver's dialog edit them, and applies them on confirmation;
 * metrics read afterwards reflect the change.
 */
#include "printing/UUtimp32.h"

#include "printing/PageGeometry.h"

double DotsPerMm(quint16 dotsPerInch)
{
    // At 300 dpi this gives about 11.81 dots per millimetre.
    return dotsPerInch / 25.4;
}

int DotsPerInchX(TPrinter& printer)
{
    return printer.Metrics().DpiX;
}

int DotsPerInchY(TPrinter& printer)
{
    return printer.Metrics().DpiY;
}

qint32 MmToDotsX(TPrinter& printer, double mm)
{
    return MmToDotsAt(mm, DotsPerInchX(printer));
}

qint32 MmToDotsY(TPrinter& printer, double mm)
{
    return MmToDotsAt(mm, DotsPerInchY(printer));
}

qint32 DotsToMmX(TPrinter& printer, qint64 dots)
{
    return DotsToMmAt(dots, DotsPerInchX(printer));
}

qint32 DotsToMmY(TPrinter& printer, qint64 dots)
{
    return DotsToMmAt(dots, DotsPerInchY(printer));
}

qint32 PhysicalHeightMm(TPrinter& printer)
{
    const TPageMetrics& m = printer.Metrics();
    // Truncated: 3507 dots at 300 dpi is 296.92 mm and comes back as 296.
    return DotsToMmTruncAt(m.PhysicalHeight, m.DpiY);
}

qint32 PhysicalWidthMm(TPrinter& printer)
{
    const TPageMetrics& m = printer.Metrics();
    return DotsToMmTruncAt(m.PhysicalWidth, m.DpiX);
}

qint32 PrintableWidthMm(TPrinter& printer)
{
    return printer.Metrics().HorzSizeMm;
}

qint32 PhysicalOffsetX(TPrinter& printer)
{
    return printer.Metrics().OffsetX;
}

qint32 PhysicalOffsetY(TPrinter& printer)
{
    return printer.Metrics().OffsetY;
}

qint32 TextHeightMm(TPrinter& printer, const QString& text)
{
    return DotsToMmY(printer, printer.Canvas().TextHeight(text));
}

qint32 TextWidthMm(TPrinter& printer, const QString& text)
{
    return DotsToMmX(printer, printer.Canvas().TextWidth(text));
}

int GetLandscapeAngle(TPrinter& printer)
{
    return printer.Capabilities().LandscapeAngle;
}

qint32 MaxPaperLength(TPrinter& printer)
{
    return printer.Capabilities().MaxPaperLength;
}

qint32 MinPaperLength(TPrinter& printer)
{
    return printer.Capabilities().MinPaperLength;
}

qint32 MaxPaperWidth(TPrinter& printer)
{
    return printer.Capabilities().MaxPaperWidth;
}

qint32 MinPaperWidth(TPrinter& printer)
{
    return printer.Capabilities().MinPaperWidth;
}

QString GetPrinterDeviceName(TPrinter& printer)
{
    return printer.CurrentDeviceName();
}

QString GetPrinterDisplayName(TPrinter& printer)
{
    // A printer failure while looking up the list or the index gives an empty name instead of an
    // exception.
    try {
        return printer.Printers().value(printer.PrinterIndex()).Name;
    } catch (const EPrinterError&) {
        return QString();
    }
}

void ClearDevMode(TDevModeCopy& copy)
{
    copy.reset();
}

void GetDevModeCopy(TPrinter& printer, TDevModeCopy& copy)
{
    // Cleared first, so a DevModeCopy that throws leaves no earlier settings behind in Copy.
    ClearDevMode(copy);
    copy = printer.DevModeCopy();
}

int ShowPrinterProperties(QWidget* owner, TPrinter& printer)
{
    const QString name = GetPrinterDeviceName(printer);
    if (name.isEmpty()) return -1;
    TPrinterDevice device;
    std::optional<TDevMode> settings;
    // GetDevice fills both the device and its settings; empty settings mean there is nothing to
    // edit, and the result is -1.
    printer.GetDevice(device, settings);
    if (!settings || !printer.Backend().OpenPrinter(name)) return -1;
    // The driver edits Settings in place; the value it returns is passed through unchanged.
    const int result = printer.Backend().EditDevMode(owner, name, *settings);
    // The changed settings take effect: the metrics are read again.
    if (result == 1) printer.SetDevice(device, settings);
    return result;
}

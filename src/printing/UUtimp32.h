#pragma once

// Millimetres and device units, the printer's physical metrics, its paper
// limits and its properties dialog. Every layout of the program is written
// in millimetres and turned into dots with the current printer's resolution
// when it is drawn. The routines that read metrics raise EPrinterError when
// there is no usable printer.

#include "printing/MPrinters.h"

#include <optional>

class QWidget;

// Dots per millimetre at a resolution (dots per inch / 25.4).
double DotsPerMm(quint16 dotsPerInch);
int DotsPerInchX(TPrinter& printer);
int DotsPerInchY(TPrinter& printer);
// Rounded half to even on the exact value.
qint32 MmToDotsX(TPrinter& printer, double mm);
qint32 MmToDotsY(TPrinter& printer, double mm);
qint32 DotsToMmX(TPrinter& printer, qint64 dots);
qint32 DotsToMmY(TPrinter& printer, qint64 dots);
// The paper's size in whole millimetres (the fraction dropped).
qint32 PhysicalHeightMm(TPrinter& printer);
qint32 PhysicalWidthMm(TPrinter& printer);
qint32 PrintableWidthMm(TPrinter& printer);
// Dots from the paper's edge to the printable area.
qint32 PhysicalOffsetX(TPrinter& printer);
qint32 PhysicalOffsetY(TPrinter& printer);
// A text's height or width in the canvas's font, in whole millimetres.
qint32 TextHeightMm(TPrinter& printer, const QString& text);
qint32 TextWidthMm(TPrinter& printer, const QString& text);
// Degrees the page turns for landscape: 90 or 270, 0 when the printer
// reports no landscape.
int GetLandscapeAngle(TPrinter& printer);
// The driver's paper limits in tenths of mm; negative when it gives none.
qint32 MaxPaperLength(TPrinter& printer);
qint32 MinPaperLength(TPrinter& printer);
qint32 MaxPaperWidth(TPrinter& printer);
qint32 MinPaperWidth(TPrinter& printer);
// Device name of the current printer; empty on any failure (no printer).
QString GetPrinterDeviceName(TPrinter& printer);
// The current printer's entry in the printer list; empty on failure.
QString GetPrinterDisplayName(TPrinter& printer);

// A saved copy of a printer's settings; empty: nothing saved.
using TDevModeCopy = std::optional<TDevMode>;
void ClearDevMode(TDevModeCopy& copy);
// Emptied first; then, when the printer has a device name, its settings.
void GetDevModeCopy(TPrinter& printer, TDevModeCopy& copy);

// The printer's own properties dialog over its current settings, owned by
// Owner: 1 when confirmed (the changed settings take effect), 2 when
// cancelled, -1 without a printer or when the printer cannot be opened.
int ShowPrinterProperties(QWidget* owner, TPrinter& printer);

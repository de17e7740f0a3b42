#pragma once

// Drawing on the printer's canvas: guarded text, filled boxes, framed text
// cells and scaled pictures. Boxes take device units, cells and pictures
// millimetres from the top-left corner of the printable area.

#include "printing/MPrinters.h"

// Text with its top-left corner at X, Y; a failure is ignored.
void PrintText(TPrinter& printer, int x, int y, const QString& text);
// The same, ended with "…" where it would pass the printable width: a value
// wider than the paper stays on it.
void PrintTextOnPage(TPrinter& printer, int x, int y, const QString& text);
// The same, ended with "…" where it would pass Right (dots) too: a value
// wider than its box stays inside the box.
void PrintTextUpTo(TPrinter& printer, int x, int y, const QString& text, int right);
// Text as it fits in Width dots in the canvas's font: whole, else its
// longest beginning followed by "…"; empty when not even "…" fits.
QString ElideText(TCanvas& canvas, const QString& text, int width);
// Fills Rect in Color when Fill is set (a failed fill is ignored); the brush
// is left as it was.
void FillBox(TPrinter& printer, const TRect& rect, TColor color, bool fill);
// A framed box: with Relief it looks sunk (thick dark top and left edges,
// thin grey right and bottom ones), else all four edges are one dot wide in
// PenColor. The pen is left as it was, also when drawing fails.
void PrintBox(TPrinter& printer, int x, int y, int w, int h, TColor fillColor, bool relief, bool fill,
              TColor penColor);
// A framed cell holding Text 2 mm from its left edge, centred vertically
// and ended with "…" 1 mm before its right edge when it is wider than the
// cell; with Fill the text's background matches the cell.
void PrintTextCell(TPrinter& printer, const QString& text, TColor fillColor, double x, double y, double w,
                   double h, bool relief, bool fill);
// The picture of FileName fitted into the box (proportions kept, at the
// box's top-left corner). A missing, unreadable or empty picture draws
// nothing, and no failure is reported.
void PrintBitmapFile(TPrinter& printer, const QString& fileName, double x, double y, double w, double h);

// The size a picture of PictureSize takes when fitted into Box (dots): the
// box's height first, its width when the picture would be wider.
QSize FitPicture(QSize pictureSize, QSize box);

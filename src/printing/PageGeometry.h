#pragma once

#include <QtGlobal>

// Conversions between millimetres and printer dots, exact: a printer has
// 5 x dpi / 127 dots per millimetre, and the results are rounded half to
// even on the exact quotient. Doubles would round the wrong way at common
// resolutions (at 96 dpi, 240 dots is exactly 63.5 mm and gives 64).

// Num / Den (Den > 0) rounded to the nearest integer, halves to the even one.
qint64 RoundHalfEven(qint64 num, qint64 den);

// Millimetres to dots. The millimetres are read as the decimal number they
// were written as (0.35 is 35/100, not the binary value nearest to it).
qint32 MmToDotsAt(double mm, int dpi);
// Tenths of a millimetre (paper sizes) to dots.
qint32 TenthsToDotsAt(qint32 tenths, int dpi);
// Dots to whole millimetres, rounded; 0 for a resolution of 0.
qint32 DotsToMmAt(qint64 dots, int dpi);
// Dots to whole millimetres, the fraction dropped; 0 for a resolution of 0.
qint32 DotsToMmTruncAt(qint64 dots, int dpi);

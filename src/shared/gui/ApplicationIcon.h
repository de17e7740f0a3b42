#pragma once

// The programs' icon, drawn in code: an address book with its index tabs and
// a contact on its cover. tools/MakeIcon writes the menu's pictures from it,
// and the windows draw it at whatever size they ask.
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

// The desktop's name of the address book (reverse DNS, set once in the
// top-level CMakeLists.txt): its desktop entry, its metadata and its icon are
// named after it.
QString ApplicationId();

// Draws the icon into Area, a square, on whatever surface Painter paints.
void DrawApplicationIcon(QPainter& painter, const QRectF& area);

// The icon drawn on demand at every size and pixel ratio.
QIcon ApplicationIcon();

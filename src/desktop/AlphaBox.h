#pragma once

#include "shared/Rect.h"
#include "shared/UDeclar.h"

#include <QFont>
#include <QString>

class QPainter;

// A box blended onto a picture with one opacity for all its pixels, and an
// optional line of text centred in it.
struct TAlphaBox
{
    qint32 X = 0; // destination left
    qint32 Y = 0; // destination top
    quint8 FrameWidth = 1;
    TColor FrameColor = 0;
    TColor FillColor = 0;
    QFont Font;
    TRect Rect;              // its size gives the box's; moved by (X, Y) it frames the text
    quint8 Transparency = 0; // percent, 0 opaque
};

// Fills a box of Rect's size with FillColor, outlines it with a pen of
// FrameWidth (at most 5) in FrameColor and blends it at (X, Y) onto Dest
// with the opacity 255 - Transparency% of 255. False when nothing could be
// drawn (an empty box, an inactive painter).
[[nodiscard]] bool DrawAlphaRect(QPainter& dest, int x, int y, int frameWidth, const TRect& rect,
                                 TColor frameColor, TColor fillColor, int transparency);

// DrawAlphaRect with the box's values, then Text on one line centred in the
// box, on a transparent background.
[[nodiscard]] bool DrawAlphaTextBox(QPainter& canvas, const QString& text, const TAlphaBox& box);

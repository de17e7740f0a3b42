#pragma once

#include "shared/UDeclar.h"

#include <QColor>

// A stored colour ($00BBGGRR, TColor) as the window system takes it, and back.
inline QColor TColorToQColor(TColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
inline TColor QColorToTColor(const QColor& color)
{
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

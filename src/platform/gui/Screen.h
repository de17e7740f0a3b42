#pragma once

#include "platform/Hook.h"

#include <QRect>
#include <QString>

namespace platform {

// The primary screen as the desktop drawing and the placement window see it,
// in Qt's device-independent pixels.
struct TScreenInfo
{
    QRect Geometry;               // the whole screen
    QRect WorkArea;               // the screen without the panels
    qreal DevicePixelRatio = 1.0; // device pixels per device-independent pixel
    QString Name;                 // the output's name ("eDP-1"), empty when unknown
};

// The primary screen: QGuiApplication's unless replaced. Without a screen
// the result is 1024 x 768 at ratio 1, so the drawing still has a size.
THook<TScreenInfo()>& PrimaryScreenSource();

} // namespace platform

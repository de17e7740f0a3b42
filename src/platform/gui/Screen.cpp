/*
 * Reports the primary screen's geometry, work area, pixel ratio and name through a replaceable
 * hook, with a fixed-size fallback when Qt has no screen.
 */
#include "platform/gui/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

THook<TScreenInfo()>& PrimaryScreenSource()
{
    static THook<TScreenInfo()> hook([] {
        TScreenInfo info;
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) {
            info.Geometry = info.WorkArea = QRect(0, 0, 1024, 768);
            return info;
        }
        info.Geometry = screen->geometry();
        info.WorkArea = screen->availableGeometry();
        // Ratio and name are read only from a real screen; the fallback keeps ratio 1 and an empty
        // name.
        info.DevicePixelRatio = screen->devicePixelRatio();
        info.Name = screen->name();
        return info;
    });
    return hook;
}

} // namespace platform

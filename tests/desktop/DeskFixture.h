/*
 * Gives desktop tests a fake primary screen and a fake wallpaper back-end. While a TFakeDesktop
 * lives, two scoped hooks make the platform's screen query return its Geometry, WorkArea and Ratio
 * fields, and make the back-end query return its shared TFakeWallpaper. The screen fields are read
 * at each query, so a test can change them after construction. The fake wallpaper records its
 * reads, shows and restores, and has switches that make reading, showing or the CanShow check
 * fail. Near compares colours with a per-channel tolerance.
 */
#pragma once

#include "desktop/UDrawOnDesk.h"
#include "platform/Wallpaper.h"
#include "platform/gui/Screen.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

#include <memory>

// A desktop for one test: a primary screen of a chosen size and work area,
// and a wallpaper back-end that keeps its settings in memory.
class TFakeWallpaper final : public platform::TWallpaperBackend
{
public:
    QString Name() const override { return QStringLiteral("fake"); }
    bool CanShow() const override { return CanShowOk; }
    // Every call is counted, failing ones included. When ReadOk is false, state is left untouched.
    bool Read(platform::TWallpaperState& state) override
    {
        ++Reads;
        if (!ReadOk) return false;
        state = Current;
        return true;
    }
    // The file is recorded before ShowOk is checked, so failed attempts still appear in Shown. On
    // success, Current becomes stretched with a single picture value.
    bool Show(const QString& file) override
    {
        Shown << file;
        if (!ShowOk) return false;
        Current.Picture = file;
        Current.Style = platform::TWallpaperStyle::Stretched;
        Current.Values = {{QStringLiteral("picture"), file}};
        return true;
    }
    // Never fails; every restored state is kept in order in Restored.
    bool Restore(const platform::TWallpaperState& state) override
    {
        Restored << state;
        Current = state;
        return true;
    }

    platform::TWallpaperState Current;
    bool CanShowOk = true;
    bool ReadOk = true;
    bool ShowOk = true;
    int Reads = 0;
    QStringList Shown;
    QList<platform::TWallpaperState> Restored;
};

class TFakeDesktop
{
public:
    // The hook lambdas capture this, so each query reads the fields as they are at that moment.
    // The default is a 1280×1024 screen with 30 pixels kept off the bottom of the work area.
    explicit TFakeDesktop(QRect geometry = QRect(0, 0, 1280, 1024), QRect workArea = QRect(0, 0, 1280, 994),
                          qreal dpr = 1.0)
        : Backend(std::make_shared<TFakeWallpaper>()), m_screen(platform::PrimaryScreenSource(),
                                                                [this] {
                                                                    platform::TScreenInfo info;
                                                                    info.Geometry = Geometry;
                                                                    info.WorkArea = WorkArea;
                                                                    info.DevicePixelRatio = Ratio;
                                                                    return info;
                                                                }),
          m_backend(platform::WallpaperBackendSource(),
                    [this] { return std::shared_ptr<platform::TWallpaperBackend>(Backend); })
    {
        Geometry = geometry;
        WorkArea = workArea;
        Ratio = dpr;
    }

    QRect Geometry;
    QRect WorkArea;
    qreal Ratio = 1.0;
    std::shared_ptr<TFakeWallpaper> Backend;

private:
    platform::TScopedHook<platform::TScreenInfo()> m_screen;
    platform::TScopedHook<std::shared_ptr<platform::TWallpaperBackend>()> m_backend;
};

// Colours within Tolerance per channel (blending rounds differently from
// one painter to another).
inline bool Near(QRgb a, QColor b, int tolerance = 3)
{
    // Alpha is not compared. With the default tolerance of 3, (100,100,100) against (103,97,100)
    // matches, but 104 in any channel does not.
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

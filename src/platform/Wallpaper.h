#pragma once

#include "platform/Hook.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// How the desktop lays its picture on the screen.
enum class TWallpaperStyle
{
    Centred,   // unscaled in the middle, on the background colour
    Tiled,     // unscaled, repeated from the top-left corner
    Stretched, // scaled to the screen, proportions lost
    Zoomed,    // scaled to cover the screen, proportions kept, the overflow cut evenly
    Scaled,    // scaled to fit inside the screen, proportions kept, on the background colour
};

// The wallpaper settings of the user's desktop.
struct TWallpaperState
{
    QString Picture; // local path of the picture; empty when the desktop shows none
    TWallpaperStyle Style = TWallpaperStyle::Centred;
    QString Background = QStringLiteral("0 0 0"); // red, green and blue in decimal, separated by blanks
    // The desktop's own values, in its own text form, as read: Restore()
    // writes them back exactly.
    QMap<QString, QString> Values;
};

// One desktop's wallpaper settings. Every call runs the desktop's own tools
// with an argument list (never through a shell) and reports whether it
// worked; none of them shows a message.
class TWallpaperBackend
{
public:
    virtual ~TWallpaperBackend() = default;
    // "gnome", "cinnamon", "mate", "xfce", "plasma" or "none".
    virtual QString Name() const = 0;
    // Whether Show() can work at all on this desktop: asked before a picture
    // is made for it.
    virtual bool CanShow() const { return true; }
    // The settings in force now.
    [[nodiscard]] virtual bool Read(TWallpaperState& state) = 0;
    // Shows File, as large as the screen, unscaled.
    [[nodiscard]] virtual bool Show(const QString& file) = 0;
    // Puts back settings that Read() gave.
    [[nodiscard]] virtual bool Restore(const TWallpaperState& state) = 0;
};

// What a tool run gave: whether it could be started and ended by itself, its
// exit code and its standard output.
struct TCommandResult
{
    bool Ran = false;
    int ExitCode = -1;
    QByteArray Output;

    bool Ok() const { return Ran && ExitCode == 0; }
};

// Runs Program with Arguments and waits for it (ten seconds at most); the
// standard error is dropped. Tests replace it with fakes of the tools.
THook<TCommandResult(const QString& program, const QStringList& arguments)>& CommandRunner();

// The back-end of a desktop named as in XDG_CURRENT_DESKTOP (a list separated
// by ":", the first known name wins): GNOME and its family (Unity, Budgie,
// Pantheon, GNOME-Flashback, GNOME-Classic), Cinnamon, MATE, XFCE, KDE.
// Any other desktop gets a back-end that reads no picture on a black
// background and cannot set one. Plasma's settings file is PlasmaConfig,
// "plasma-org.kde.plasma.desktop-appletsrc" of the user's configuration
// folder when empty; ScreenName picks Xfce's settings of that output.
std::unique_ptr<TWallpaperBackend> MakeWallpaperBackend(const QString& currentDesktop,
                                                        const QString& screenName = QString(),
                                                        const QString& plasmaConfig = QString());

// The running desktop's back-end (from XDG_CURRENT_DESKTOP and the primary
// screen), made anew at each call unless replaced.
THook<std::shared_ptr<TWallpaperBackend>()>& WallpaperBackendSource();

// A text value in GVariant's text form ('…', as gsettings prints and reads
// it), and back. Parsing gives false for anything that is not one string.
QString GVariantString(const QString& text);
bool ParseGVariantString(const QString& literal, QString& text);

} // namespace platform

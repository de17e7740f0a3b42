#pragma once

#include "platform/Wallpaper.h"

#include <QString>
#include <QStringList>

struct UDeclar;

// The user's own wallpaper kept beside the data while our note is shown, and
// put back. Qt Core alone (the desktop's tools are run as commands): the
// viewer puts the wallpaper back at every start, before it knows whether
// anything will be drawn.

// The data root's "wp.bmp".
QString WallpaperBitmapName(const UDeclar& d);

// The data root's "wp-own.json", the user's settings while our picture is
// shown: read back by the capture (so notes never pile up) and by
// RestoreWallpaper.
QString OwnWallpaperFile(const UDeclar& d);

// The two names under which wp.bmp is handed to the desktop in turn: a
// desktop reloads a picture only when its name changes.
QStringList ShownBitmapNames(const QString& fileName);

// Whether Picture is the data root's wp.bmp or one of the names it is shown by.
bool NamesOurBitmap(const UDeclar& d, const QString& picture);

// Our note is shown: a picture of ours, and the record of what it replaced.
// A wp.bmp without that record is the user's own picture (an earlier note
// kept as wallpaper, or a file the user chose), to be kept like any other.
bool IsOurPicture(const UDeclar& d, const QString& picture);

// From's bytes saved whole as To (SaveWholeFile); false when either step fails.
[[nodiscard]] bool CopyWholeFile(const QString& from, const QString& to);

// Where the user's own picture goes while a note is written over its name.
QString AsideBitmapName(const UDeclar& d);

// The record of the user's settings (and of the copy of the user's picture
// set Aside, when it bore one of our names; else empty), written and read.
[[nodiscard]] bool SaveOwnWallpaper(const UDeclar& d, const QString& desktop,
                                    const platform::TWallpaperState& state, const QString& aside);
[[nodiscard]] bool LoadOwnWallpaper(const UDeclar& d, QString& desktop, platform::TWallpaperState& state,
                                    QString& aside);

// Puts the user's own wallpaper back when our picture is still shown; a
// wallpaper the user chose meanwhile stays. True when nothing is left to put
// back.
[[nodiscard]] bool RestoreWallpaper(const UDeclar& d);

#pragma once

// How much of a picture is drawn, for tests that check that a command shows
// a picture at all.
#include <QIcon>
#include <QImage>

// Pixels of Icon at Size that are not fully transparent.
inline int DrawnPixels(const QIcon& icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixelColor(x, y).alpha() > 0;
    return drawn;
}

// Share (0 to 1) of the drawn pixels of Icon at Size, in Mode, that show a
// plain colour rather than a grey: a picture made only of greys reads as a
// disabled command, whatever its state.
inline double ColouredShare(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal)
{
    const QImage image = icon.pixmap(size, size, mode).toImage();
    int drawn = 0;
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            ++drawn;
            coloured += c.hsvSaturation() > 90 && c.value() > 60;
        }
    return drawn ? double(coloured) / drawn : 0.0;
}

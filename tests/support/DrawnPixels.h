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

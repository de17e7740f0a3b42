#pragma once

// A rectangle by its edges, in whatever unit its user draws in (screen
// pixels, printer dots); the right and bottom edges lie just outside it, so
// Right - Left is its width.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

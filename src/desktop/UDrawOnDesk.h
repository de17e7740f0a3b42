#pragma once

#include "desktop/AlphaBox.h"
#include "platform/Wallpaper.h"
#include "shared/UDeclar.h"
#include "shared/WallpaperKeep.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QPainter;
class QPaintDevice;

// The day's reminders drawn as a note on the user's wallpaper.
//
// A drawing, in both programs:
//     PrepareOnDeskDrawing(d);                       // font size 9, line and title shades
//     TDeskStatus s = DrawMemoOnDesk(d, title, lines, geometry, MakePinPicture());
// and, to take the note off again (the configuration dialog when it closes,
// the viewer at its start, before anything is drawn):
//     RestoreWallpaper(d);
// Lines begin with their kind: "0" birthday, "1" name day, "2" other date,
// anything else a memo. Nothing here shows a message; every failure is a
// status and leaves the desktop as it was.

// Where and how far from the edges the note goes. X, Y: for the custom
// position (Pos 9) the left and top of the placement window, otherwise the
// anchor GetPresetPoint gives. Width and Height: the placement window's size,
// read only by the preset conversions.
struct TOnDeskGeometry
{
    qint32 X = 0;
    qint32 Y = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 StepHz = 0;   // horizontal margin from the work area's edge
    qint32 StepVert = 0; // vertical margin
    quint8 Pos = 0;      // 0-8: top left ... bottom right, 9: custom
};

// The placement window's size, for which the stored anchors are computed.
inline constexpr int kNoteWindowWidth = 360;
inline constexpr int kNoteWindowHeight = 255;

enum class TDeskStatus
{
    Ok,
    PictureUnreadable, // the user's wallpaper file cannot be read as a picture
    SaveFailed,        // wp.bmp (or the record of the user's own wallpaper) cannot be written
    SetFailed,         // the desktop did not take the picture, or it has no wallpaper we can set
};

// A reminder's text as the note draws it on a line Width pixels wide: a
// text too long loses its end, which "…" marks, and keeps its start.
QString NoteLineText(const QFontMetrics& fm, const QString& text, int width);

// The primary screen's work area by its edges.
TRect WorkAreaRect();

// The font of the note at a size in points, at 96 pixels per inch whatever
// the device, as the layout was drawn for; "Arial" is Liberation Sans where
// Arial is not installed (same metrics).
QFont OnDeskFont(const QString& family, int points);

// A colour derived from Color for the rules (85 %) and the title (70 %):
// darker for a light colour, lighter for a dark one.
TColor GetShadeColor(TColor color, quint8 percent);
// Component N (1-3) of a "red green blue" text, as a number modulo 256; 0 when
// that part is not a number (blanks before it are spaces only), is negative
// or does not fit in 32 bits.
int GetRGBPart(const QString& text, int n);
// The colour of a "red green blue" text.
TColor GetDesktopColor(const QString& background);
// A stored preset: itself below 10, else 4 (centre).
quint8 CheckMemoPos(quint16 value);

// The top-left corner that centres a Width x Height rectangle in the work area.
QPoint GetWorkAreaCentre(int width, int height);
// The anchor of Preset (0-8: a corner, an edge's middle or the centre of the
// work area; 9: X, Y of the geometry); above 9 Point is left as it is.
void GetPresetPoint(int preset, const TOnDeskGeometry& geometry, QPoint& point);
// The preset whose anchor plus margins is exactly Point, else 9.
quint8 GetPointPreset(const QPoint& point, const TOnDeskGeometry& geometry);

// Font size 9 for the lines, the rules' and the title's shades from the
// note's background: what every drawing starts with.
void PrepareOnDeskDrawing(UDeclar& d);

// The user's own wallpaper settings: those in force, or, while our picture
// is shown, those it replaced (the note is never drawn over a note).
[[nodiscard]] bool GetUserWallpaper(const UDeclar& d, platform::TWallpaperState& state);
// A picture of the desktop as the user set it, as large as the primary
// screen (in device pixels, with the screen's pixel ratio): the wallpaper
// stretched, zoomed, scaled, tiled or centred on the background colour.
[[nodiscard]] TDeskStatus GetDesktopBitmap(const UDeclar& d, QImage& bitmap);
// The note's rectangle in screen pixels for Lines measured on Canvas; a
// custom position (Pos 9) is kept inside the work area with the pin that
// overhangs the box's top-left corner and the shadow beyond its other one.
TRect GetMemoRect(const UDeclar& d, const TOnDeskGeometry& geometry, const QStringList& lines,
                  QPaintDevice& canvas);
// Draws the note in Box: shadow, box, pin, rules, title and lines. May lower
// d.OnDeskFontSize until the lines fit their rules; it stays lowered.
void DrawMemo(UDeclar& d, const TRect& box, const QStringList& lines, QPainter& canvas, const QString& title,
              const QImage& pin);

// The data root's "wp.bmp".
QString WallpaperBitmapName(const UDeclar& d);
// Saves Bitmap as a BMP file (through a temporary file), then shows it as
// the wallpaper under a name the desktop has not seen just before, so that
// it reloads it.
[[nodiscard]] TDeskStatus SetWallpaperBitmap(const UDeclar& d, const QString& fileName, const QImage& bitmap);
// Shows File as the wallpaper, first keeping the user's own settings beside
// the data (unless our picture is already shown). A picture of the data
// root under one of our names that no record of ours describes is the
// user's own: it is copied aside and put back in its place by
// RestoreWallpaper. SetFailed, with nothing written, on a desktop that
// cannot show a picture.
[[nodiscard]] TDeskStatus SetWallpaperFile(const UDeclar& d, const QString& fileName);

// Capture, layout, drawing and wallpaper in turn, once the desktop said it
// can show a picture (SetFailed, nothing drawn or written, when it cannot).
// For presets 0-8 the anchor is computed again from today's work area.
[[nodiscard]] TDeskStatus DrawMemoOnDesk(UDeclar& d, const QString& title, const QStringList& lines,
                                         const TOnDeskGeometry& geometry, const QImage& pin);

// The pin at the note's top-left corner: 48 x 45, white is transparent;
// drawn at DevicePixelRatio times that size for sharp screens.
QImage MakePinPicture(qreal devicePixelRatio = 1.0);

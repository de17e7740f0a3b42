#include "desktop/UDrawOnDesk.h"
#include "shared/gui/Colors.h"

#include "platform/FileWrite.h"
#include "platform/gui/Screen.h"
#include "shared/gui/Picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QXmlStreamReader>

#include <algorithm>

#include <unistd.h>

namespace {

// Hue, luminance and saturation on the 0..240 scale of the colour chooser,
// in integer steps so that every shade is the same on every machine.
constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;

// How far the note's drawing reaches beyond its box: the pin above and left
// of its top-left corner, the shadow below and right of the box.
constexpr int kPinLeft = 8;
constexpr int kPinTop = 12;
constexpr int kShadowOffset = 10;

struct THls
{
    int H = 0;
    int L = 0;
    int S = 0;
};

THls RgbToHls(int r, int g, int b)
{
    THls hls;
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    hls.L = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (cMax == cMin) {
        hls.H = kHlsMax * 2 / 3; // undefined hue
        return hls;
    }
    if (hls.L <= kHlsMax / 2)
        hls.S = ((cMax - cMin) * kHlsMax + (cMax + cMin) / 2) / (cMax + cMin);
    else
        hls.S = ((cMax - cMin) * kHlsMax + (2 * kRgbMax - cMax - cMin) / 2) / (2 * kRgbMax - cMax - cMin);
    const auto delta = [&](int c) {
        return ((cMax - c) * (kHlsMax / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    };
    const int rd = delta(r);
    const int gd = delta(g);
    const int bd = delta(b);
    if (r == cMax)
        hls.H = bd - gd;
    else if (g == cMax)
        hls.H = kHlsMax / 3 + rd - bd;
    else
        hls.H = 2 * kHlsMax / 3 + gd - rd;
    if (hls.H < 0) hls.H += kHlsMax;
    if (hls.H > kHlsMax) hls.H -= kHlsMax;
    return hls;
}

int HueToRgb(int n1, int n2, int hue)
{
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3)
        return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return n1;
}

TColor HlsToRgb(const THls& hls)
{
    if (hls.S == 0) {
        const TColor grey = TColor(hls.L * kRgbMax / kHlsMax);
        return grey | (grey << 8) | (grey << 16);
    }
    const int m2 = hls.L <= kHlsMax / 2 ? (hls.L * (kHlsMax + hls.S) + kHlsMax / 2) / kHlsMax
                                        : hls.L + hls.S - (hls.L * hls.S + kHlsMax / 2) / kHlsMax;
    const int m1 = 2 * hls.L - m2;
    const auto part = [&](int hue) {
        return TColor(std::clamp((HueToRgb(m1, m2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, 255));
    };
    return part(hls.H + kHlsMax / 3) | (part(hls.H) << 8) | (part(hls.H - kHlsMax / 3) << 16);
}

// Num / Den to the nearest integer, halves to the even neighbour (both positive).
int RoundHalfEven(int num, int den)
{
    const int q = num / den;
    const int twice = 2 * (num % den);
    if (twice > den || (twice == den && (q % 2) != 0)) return q + 1;
    return q;
}

// The pixel height of a point size on a 96-dpi screen, rounded as the layout expects.
int PointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

// The user's settings kept before our picture first replaces them, with a
// copy of the user's own picture when it bears one of our names (the note is
// about to be written over it).
TDeskStatus KeepOwnWallpaper(const UDeclar& d, const platform::TWallpaperBackend& backend,
                             const platform::TWallpaperState& current)
{
    if (IsOurPicture(d, current.Picture)) return TDeskStatus::Ok;
    QString aside;
    if (NamesOurBitmap(d, current.Picture) && QFileInfo(current.Picture).isFile()) {
        aside = AsideBitmapName(d);
        if (!CopyWholeFile(current.Picture, aside)) return TDeskStatus::SaveFailed;
    }
    return SaveOwnWallpaper(d, backend.Name(), current, aside) ? TDeskStatus::Ok : TDeskStatus::SaveFailed;
}

// The running desktop's back-end, once it was found able to show a picture
// and the user's settings are kept.
TDeskStatus ReadyBackend(const UDeclar& d, std::shared_ptr<platform::TWallpaperBackend>& backend)
{
    backend = platform::WallpaperBackendSource()();
    platform::TWallpaperState current;
    if (!backend || !backend->CanShow() || !backend->Read(current)) return TDeskStatus::SetFailed;
    return KeepOwnWallpaper(d, *backend, current);
}

// GNOME-style backgrounds may be an XML slideshow: its first picture stands
// for it.
QString PictureOfSlideshow(const QString& xmlFile)
{
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QXmlStreamReader xml(&file);
    bool candidate = false;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            candidate = xml.name() == QLatin1String("file") || xml.name() == QLatin1String("size");
            text.clear();
        } else if (xml.isCharacters() && candidate) {
            text += xml.text();
        } else if (xml.isEndElement()) {
            if (candidate && !text.trimmed().isEmpty())
                return QFileInfo(xmlFile).dir().absoluteFilePath(text.trimmed());
            candidate = false;
        }
    }
    return QString();
}

bool LoadWallpaperPicture(const QString& fileName, QImage& picture)
{
    QString name = fileName;
    if (QFileInfo(name).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        name = PictureOfSlideshow(name);
    if (name.isEmpty()) return false;
    QImageReader reader(name);
    reader.setAutoTransform(true);
    picture = reader.read();
    return !picture.isNull();
}

void Compose(QImage& result, const QImage& picture, platform::TWallpaperStyle style)
{
    const int w = result.width();
    const int h = result.height();
    const int pw = picture.width();
    const int ph = picture.height();
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (style) {
    case platform::TWallpaperStyle::Stretched:
        p.drawImage(QRect(0, 0, w, h), picture);
        break;
    case platform::TWallpaperStyle::Tiled:
        if (pw > 0 && ph > 0)
            for (int y = 0; y < h; y += ph)
                for (int x = 0; x < w; x += pw)
                    p.drawImage(QPoint(x, y), picture);
        break;
    case platform::TWallpaperStyle::Zoomed:
    case platform::TWallpaperStyle::Scaled: {
        const QSize size =
            picture.size().scaled(w, h,
                                  style == platform::TWallpaperStyle::Zoomed ? Qt::KeepAspectRatioByExpanding
                                                                             : Qt::KeepAspectRatio);
        p.drawImage(QRect((w - size.width()) / 2, (h - size.height()) / 2, size.width(), size.height()),
                    picture);
        break;
    }
    case platform::TWallpaperStyle::Centred:
        p.drawImage(QPoint((w - pw) / 2, (h - ph) / 2), picture);
        break;
    }
}

// The pin drawn as a transparent copy: its white pixels let the note show.
void DrawPin(QPainter& canvas, const QImage& pin, int x, int y)
{
    if (pin.isNull()) return;
    QImage copy = pin.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < copy.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(row));
        for (int col = 0; col < copy.width(); ++col)
            if ((line[col] & 0xFFFFFF) == 0xFFFFFF) line[col] = 0;
    }
    canvas.drawImage(QPoint(x, y), copy);
}

void DrawRuledLines(QPainter& canvas, const TRect& box, int count, TColor color)
{
    canvas.save();
    canvas.setPen(QPen(TColorToQColor(color), 2, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < count; ++i) {
        const int y = box.Top + 74 + 30 * i;
        canvas.drawLine(box.Left + 20, y, box.Right - 20, y);
    }
    canvas.restore();
}

void DrawText(QPainter& canvas, int x, int top, const QString& text, TColor color)
{
    canvas.setPen(TColorToQColor(color));
    canvas.drawText(QPoint(x, top + canvas.fontMetrics().ascent()), text);
}

void DrawMemoTitle(QPainter& canvas, const TRect& box, const QString& title, TColor titleColor,
                   TColor bkColor)
{
    canvas.save();
    canvas.setFont(OnDeskFont(QStringLiteral("Arial"), 14));
    canvas.setBackgroundMode(Qt::TransparentMode);
    const int tw = canvas.fontMetrics().horizontalAdvance(title);
    const int x = std::max((box.Width() - tw) / 2 + box.Left + 20, box.Left + 20);
    // Dark below and to the left, the box's own colour on top: engraved.
    DrawText(canvas, x, box.Top + 8, title, titleColor);
    DrawText(canvas, x + 1, box.Top + 7, title, bkColor);
    canvas.restore();
}

TColor LineColor(const UDeclar& d, const QString& line)
{
    switch (line.isEmpty() ? char16_t(0) : line.front().unicode()) {
    case u'0':
        return d.OnDeskBirthColor;
    case u'1':
        return d.OnDeskDaysColor;
    case u'2':
        return d.OnDeskOtherColor;
    default:
        return d.OnDeskMemoColor;
    }
}

void DrawMemoLines(UDeclar& d, QPainter& canvas, const TRect& box, const QStringList& lines)
{
    canvas.save();
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setFont(OnDeskFont(d.OnDeskFontName, d.OnDeskFontSize));
    // A line must stand on its rule: large fonts get smaller until one fits.
    while (canvas.fontMetrics().height() > 28 && d.OnDeskFontSize > 1) {
        --d.OnDeskFontSize;
        canvas.setFont(OnDeskFont(d.OnDeskFontName, d.OnDeskFontSize));
    }
    const QFontMetrics fm = canvas.fontMetrics();
    const int x = box.Left + 28;
    int y = box.Top + 73 - fm.height();
    // Few lines sit in the middle of the five rules.
    y += 30 * std::max((5 - int(lines.size())) / 2, 0);
    for (const QString& line : lines) {
        DrawText(canvas, x, y, NoteLineText(fm, line.mid(1), box.Width() - 56), LineColor(d, line));
        y += 30;
    }
    canvas.restore();
}

} // namespace

QString NoteLineText(const QFontMetrics& fm, const QString& text, int width)
{
    return fm.elidedText(text, Qt::ElideRight, std::max(width, 0));
}

TRect WorkAreaRect()
{
    const QRect area = platform::PrimaryScreenSource()().WorkArea;
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

QFont OnDeskFont(const QString& family, int points)
{
    QString name = family;
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 && !QFontDatabase::hasFamily(name))
        name = QStringLiteral("Liberation Sans");
    QFont font(name);
    font.setPixelSize(std::max(1, PointsToPixels(points)));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

TColor GetShadeColor(TColor color, quint8 percent)
{
    const int pct = std::min<int>(percent, 100);
    THls hls = RgbToHls(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    hls.S = hls.S * 6 / 10;
    if (hls.L >= 50) {
        hls.L = RoundHalfEven(hls.L * pct, 100);
    } else {
        const int lifted = RoundHalfEven(hls.L, 2) + 50;
        hls.L = RoundHalfEven(lifted * (200 - pct), 100);
    }
    return HlsToRgb(hls);
}

int GetRGBPart(const QString& text, int n)
{
    n = std::clamp(n, 1, 3);
    QString part;
    int separators = 0;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            part += c;
            continue;
        }
        if (++separators >= n) break;
        part = c;
    }
    // Leading blanks (spaces only) are allowed; any other character before
    // the digits, a tab among them, makes the part no number. A part is a
    // 32-bit integer: a larger one is out of range like a negative one.
    qsizetype start = 0;
    while (start < part.size() && part[start] == QLatin1Char(' '))
        ++start;
    // (The number reader would skip other white space itself.)
    if (start < part.size() && part[start].isSpace()) return 0;
    bool ok = false;
    const int value = part.mid(start).toInt(&ok, 10);
    return ok && value >= 0 ? value % 256 : 0;
}

TColor GetDesktopColor(const QString& background)
{
    return TColor(GetRGBPart(background, 1)) | (TColor(GetRGBPart(background, 2)) << 8) |
           (TColor(GetRGBPart(background, 3)) << 16);
}

quint8 CheckMemoPos(quint16 value)
{
    return value < 10 ? quint8(value) : 4;
}

QPoint GetWorkAreaCentre(int width, int height)
{
    const TRect wa = WorkAreaRect();
    return {wa.Left + (wa.Width() - width) / 2, wa.Top + (wa.Height() - height) / 2};
}

void GetPresetPoint(int preset, const TOnDeskGeometry& g, QPoint& point)
{
    if (preset < 0 || preset > 9) return;
    if (preset == 9) {
        point = QPoint(g.X, g.Y);
        return;
    }
    const TRect wa = WorkAreaRect();
    const QPoint centre = GetWorkAreaCentre(g.Width, g.Height);
    const int columns[3] = {wa.Left, centre.x() + 1, wa.Right - g.Width};
    const int rows[3] = {wa.Top, centre.y() - 1, wa.Bottom - g.Height};
    point = QPoint(columns[preset % 3], rows[preset / 3]);
}

quint8 GetPointPreset(const QPoint& point, const TOnDeskGeometry& g)
{
    const TRect wa = WorkAreaRect();
    const QPoint centre = GetWorkAreaCentre(g.Width, g.Height);
    const int columns[3] = {wa.Left + g.StepHz, centre.x() + 1, wa.Right - g.Width - g.StepHz};
    const int rows[3] = {wa.Top + g.StepVert, centre.y() - 1, wa.Bottom - g.Height - g.StepVert};
    for (int preset = 0; preset < 9; ++preset)
        if (point.x() == columns[preset % 3] && point.y() == rows[preset / 3]) return quint8(preset);
    return 9;
}

void PrepareOnDeskDrawing(UDeclar& d)
{
    d.OnDeskFontSize = 9;
    d.OnDeskLineColor = GetShadeColor(d.OnDeskMemoBkColor, 85);
    d.OnDeskTitleColor = GetShadeColor(d.OnDeskMemoBkColor, 70);
}

bool GetUserWallpaper(const UDeclar& d, platform::TWallpaperState& state)
{
    const std::shared_ptr<platform::TWallpaperBackend> backend = platform::WallpaperBackendSource()();
    if (!backend || !backend->Read(state)) return false;
    if (!IsOurPicture(d, state.Picture)) return true;
    QString desktop;
    QString aside;
    if (LoadOwnWallpaper(d, desktop, state, aside)) {
        // The user's picture that bore our name now holds the note: its copy stands for it.
        if (!aside.isEmpty()) state.Picture = aside;
        return true;
    }
    // Our picture with no record of what it replaced: draw on the plain colour
    // rather than on an old note.
    state.Picture.clear();
    return true;
}

TDeskStatus GetDesktopBitmap(const UDeclar& d, QImage& bitmap)
{
    const platform::TScreenInfo screen = platform::PrimaryScreenSource()();
    const qreal dpr = screen.DevicePixelRatio > 0 ? screen.DevicePixelRatio : 1.0;
    platform::TWallpaperState state;
    // A desktop whose settings cannot be read shows black, without a picture.
    if (!GetUserWallpaper(d, state)) state = platform::TWallpaperState();
    QImage result(qMax(1, qRound(screen.Geometry.width() * dpr)),
                  qMax(1, qRound(screen.Geometry.height() * dpr)), QImage::Format_RGB32);
    if (result.isNull()) return TDeskStatus::PictureUnreadable;
    result.fill(TColorToQColor(GetDesktopColor(state.Background)));
    if (!state.Picture.isEmpty() && QFileInfo(state.Picture).isFile()) {
        QImage picture;
        if (!LoadWallpaperPicture(state.Picture, picture)) return TDeskStatus::PictureUnreadable;
        Compose(result, picture, state.Style);
    }
    result.setDevicePixelRatio(dpr);
    bitmap = result;
    return TDeskStatus::Ok;
}

TRect GetMemoRect(const UDeclar& d, const TOnDeskGeometry& g, const QStringList& lines, QPaintDevice& canvas)
{
    const TRect wa = WorkAreaRect();
    const int waw = wa.Width();
    const int wah = wa.Height();
    TRect r;
    // A hand-edited anchor may lie anywhere: far enough out is as good as the edge.
    constexpr qint64 kFar = 1 << 24;
    r.Left = int(std::clamp<qint64>(qint64(g.X) + 8, -kFar, kFar));
    r.Top = int(std::clamp<qint64>(qint64(g.Y) + 13, -kFar, kFar));
    r.Bottom = r.Top + 231 + 30 * std::max(0, int(lines.size()) - 5);

    const QFontMetrics fm(OnDeskFont(d.OnDeskFontName, d.OnDeskFontSize), &canvas);
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    w = std::min(std::max(w + 50, 341), waw);
    r.Right = r.Left + w;
    const int bw = w;
    int bh = r.Height();

    int vs = g.StepVert;
    if (vs + bh > wah) vs = wah - bh;
    if (vs < 0) vs = 0;
    int hs = g.StepHz;
    if (hs + bw > waw) hs = waw - bw;
    if (hs < 0) hs = 0;

    const int pos = g.Pos;
    const bool top = pos <= 2;
    const bool middle = pos >= 3 && pos <= 5;
    const bool bottom = pos >= 6 && pos <= 8;
    const bool left = pos == 0 || pos == 3 || pos == 6;
    const bool centre = pos == 1 || pos == 4 || pos == 7;
    const bool right = pos == 2 || pos == 5 || pos == 8;

    if (top || bottom) {
        r.Top += top ? vs : -vs;
        r.Bottom = r.Top + bh;
    }
    if (left) {
        r.Left += hs;
        r.Right = r.Left + bw;
    }
    if (bh > wah) {
        r.Top = wa.Top;
        r.Bottom = wa.Bottom;
        bh = wah;
    }
    if (r.Bottom > wa.Bottom) r.Bottom = wa.Bottom;
    if (r.Right > wa.Right) r.Right = wa.Right;
    if (right) r.Right -= hs;
    r.Left = r.Right - bw;
    r.Top = r.Bottom - bh;
    // Centred in the work area itself, wherever the panels are.
    if (middle) r.Top = wa.Top + (wah - bh) / 2;
    if (centre) r.Left = wa.Left + (waw - bw) / 2;
    // A custom position keeps the whole note on the screen, its pin and its
    // shadow with it, back from every edge; where the work area is too small
    // for them, the box itself at least starts inside it.
    if (g.Pos > 8) {
        const auto keepInside = [](int& start, int size, int areaStart, int areaEnd, int before, int after) {
            if (before + size + after <= areaEnd - areaStart) {
                start = std::min(start, areaEnd - after - size);
                start = std::max(start, areaStart + before);
            } else {
                start = std::max(start, areaStart);
            }
        };
        keepInside(r.Left, bw, wa.Left, wa.Right, kPinLeft, kShadowOffset);
        keepInside(r.Top, bh, wa.Top, wa.Bottom, kPinTop, kShadowOffset);
    }
    r.Right = r.Left + bw;
    r.Bottom = r.Top + bh;
    return r;
}

void DrawMemo(UDeclar& d, const TRect& box, const QStringList& lines, QPainter& canvas, const QString& title,
              const QImage& pin)
{
    const int rules = std::max(int(lines.size()), 5);
    TAlphaBox shadow;
    shadow.X = box.Left + kShadowOffset;
    shadow.Y = box.Top + kShadowOffset;
    shadow.FrameWidth = 1;
    shadow.FrameColor = shadow.FillColor = 0;
    shadow.Rect = {0, 0, box.Width(), box.Height()};
    shadow.Transparency = 55;
    // A layer that cannot be blended is left out; the rest is still drawn.
    (void)DrawAlphaTextBox(canvas, QString(), shadow);
    TAlphaBox note = shadow;
    note.X = box.Left;
    note.Y = box.Top;
    note.FrameColor = note.FillColor = d.OnDeskMemoBkColor;
    note.Transparency = 0;
    (void)DrawAlphaTextBox(canvas, QString(), note);
    DrawPin(canvas, pin, box.Left - kPinLeft, box.Top - kPinTop);

    // A box cut to the work area keeps its rules and lines inside it.
    canvas.save();
    canvas.setClipRect(QRect(box.Left, box.Top, box.Width(), box.Height()), Qt::IntersectClip);
    DrawRuledLines(canvas, box, rules, d.OnDeskLineColor);
    DrawMemoTitle(canvas, box, title, d.OnDeskTitleColor, d.OnDeskMemoBkColor);
    DrawMemoLines(d, canvas, box, lines);
    canvas.restore();
}

TDeskStatus SetWallpaperBitmap(const UDeclar& d, const QString& fileName, const QImage& bitmap)
{
    const QByteArray bmp = EncodeImage(bitmap, "BMP");
    if (bmp.isEmpty()) return TDeskStatus::SaveFailed;
    // The user's settings are kept before anything is written: the user's own
    // picture may be the very file written next.
    std::shared_ptr<platform::TWallpaperBackend> backend;
    const TDeskStatus ready = ReadyBackend(d, backend);
    if (ready != TDeskStatus::Ok) return ready;
    if (!platform::SaveWholeFile(fileName, bmp).Ok()) return TDeskStatus::SaveFailed;
    const QStringList names = ShownBitmapNames(fileName);
    const QString previous = QFile::exists(names[0])   ? names[0]
                             : QFile::exists(names[1]) ? names[1]
                                                       : QString();
    const QString shown = previous == names[0] ? names[1] : names[0];
    QFile::remove(shown);
    // A second name for the same bytes; a copy where links are not allowed.
    if (::link(QFile::encodeName(fileName).constData(), QFile::encodeName(shown).constData()) != 0 &&
        !QFile::copy(fileName, shown))
        return TDeskStatus::SaveFailed;
    const TDeskStatus status = backend->Show(shown) ? TDeskStatus::Ok : TDeskStatus::SetFailed;
    // The name left over: the one shown before, or the new one that was refused.
    const QString unused = status == TDeskStatus::Ok ? previous : shown;
    if (!unused.isEmpty()) QFile::remove(unused);
    return status;
}

TDeskStatus SetWallpaperFile(const UDeclar& d, const QString& fileName)
{
    std::shared_ptr<platform::TWallpaperBackend> backend;
    const TDeskStatus ready = ReadyBackend(d, backend);
    if (ready != TDeskStatus::Ok) return ready;
    return backend->Show(fileName) ? TDeskStatus::Ok : TDeskStatus::SetFailed;
}

TDeskStatus DrawMemoOnDesk(UDeclar& d, const QString& title, const QStringList& lines,
                           const TOnDeskGeometry& geometry, const QImage& pin)
{
    // Nothing is drawn or written for a desktop that cannot show it.
    const std::shared_ptr<platform::TWallpaperBackend> backend = platform::WallpaperBackendSource()();
    if (!backend || !backend->CanShow()) return TDeskStatus::SetFailed;
    QImage bitmap;
    const TDeskStatus captured = GetDesktopBitmap(d, bitmap);
    if (captured != TDeskStatus::Ok) return captured;
    TOnDeskGeometry g = geometry;
    if (g.Pos <= 8) {
        // Today's work area, not the one of the day the position was chosen.
        TOnDeskGeometry window = g;
        window.Width = kNoteWindowWidth;
        window.Height = kNoteWindowHeight;
        QPoint anchor(g.X, g.Y);
        GetPresetPoint(g.Pos, window, anchor);
        g.X = anchor.x();
        g.Y = anchor.y();
    }
    {
        QPainter canvas(&bitmap);
        canvas.translate(-platform::PrimaryScreenSource()().Geometry.topLeft());
        const TRect box = GetMemoRect(d, g, lines, bitmap);
        DrawMemo(d, box, lines, canvas, title, pin);
    }
    return SetWallpaperBitmap(d, WallpaperBitmapName(d), bitmap);
}

QImage MakePinPicture(qreal devicePixelRatio)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage pin(qRound(48 * dpr), qRound(45 * dpr), QImage::Format_RGB32);
    pin.fill(Qt::white);
    pin.setDevicePixelRatio(dpr);
    QPainter p(&pin);
    p.setRenderHint(QPainter::Antialiasing);
    // The needle goes down and right into the note's corner (at 8, 12).
    p.setPen(QPen(QColor(96, 96, 104), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 19), QPointF(27, 33));
    p.setPen(QPen(QColor(170, 170, 178), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17.6, 18.6), QPointF(27.2, 32));
    // The head: a red dome with a collar, lit from the top left.
    QRadialGradient head(QPointF(10, 8), 13);
    head.setColorAt(0.0, QColor(255, 150, 140));
    head.setColorAt(0.45, QColor(214, 30, 30));
    head.setColorAt(1.0, QColor(120, 8, 12));
    p.setPen(QPen(QColor(90, 6, 10), 1));
    p.setBrush(head);
    p.drawEllipse(QPointF(13, 13), 10, 10);
    QLinearGradient collar(QPointF(13, 17), QPointF(21, 23));
    collar.setColorAt(0.0, QColor(200, 24, 24));
    collar.setColorAt(1.0, QColor(110, 6, 10));
    p.setBrush(collar);
    p.drawEllipse(QPointF(17.5, 19.5), 4.5, 3.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 232));
    p.drawEllipse(QPointF(9.5, 9), 2.6, 2);
    return pin;
}

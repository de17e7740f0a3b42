/*
 * Draws every picture of the alarm window's skin with QPainter rather than loading files.
 * AlarmPictureSize gives each picture's logical size and AlarmPicture paints it at that size times
 * a pixel ratio. Category and action buttons share one layout each (Category, Action): a Plate
 * background, a small icon drawn by one of the icon routines, and a caption, with the hot state
 * only changing colours. Each picture starts from Canvas, so whatever is left unpainted stays
 * transparent.
 */
#include "alarmviewer/AlarmSkin.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

// kInk is also the outline and normal caption colour of the plates and icons, and the filled drag
// cursor's body; kLight and kPaper are the light ends of the plate and background gradients.
const QColor kInk(0x1D, 0x1D, 0x65); // the paging labels' colour
const QColor kLight(0xF4, 0xF7, 0xFD);
const QColor kPaper(0xDC, 0xE4, 0xF4);

// The image is allocated in device pixels but keeps the ratio, so painting uses logical
// coordinates: a 100 x 44 button at ratio 1.5 is a 150 x 66 image drawn as if it were 100 x 44.
QImage Canvas(QSize size, qreal ratio)
{
    // Filling with transparent matters because AlarmPictureSize's BackGrnd is the window's shape:
    // the corners outside the rounded body must stay transparent.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// Points is used as a pixel size, so text keeps the same size relative to the picture at any
// ratio. The text is centred both ways in R, and anything wider than R is clipped by nothing but
// the image edge.
void Caption(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int points,
             bool bold = true)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(points);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// A rounded plate with a soft vertical gradient; hot plates are lighter and
// ringed in orange.
void Plate(QPainter& p, const QRectF& r, bool hot)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hot ? QColor(0xFF, 0xF6, 0xE0) : kLight);
    g.setColorAt(1, hot ? QColor(0xFF, 0xD8, 0x90) : QColor(0xC4, 0xD0, 0xEA));
    p.setBrush(g);
    // The rect is shrunk by 0.6, half the 1.2 pen, so the whole outline stroke stays inside the
    // image instead of being cut at its edges.
    p.setPen(QPen(hot ? QColor(0xFF, 0x80, 0x00) : kInk, 1.2));
    p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), 7, 7);
}

// The cake body fills the lower 55% of R with a cream band over its top 18%; three candles stand
// at a quarter, a half and three quarters of the width. With the 26-wide icon rect from Category
// that is 6.5, 13 and 19.5 from its left.
void Cake(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xF0, 0x90, 0xB0));
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55));
    p.setBrush(QColor(0xFF, 0xF0, 0xC0));
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.18));
    for (int i = 1; i <= 3; ++i) {
        const qreal x = r.left() + r.width() * i / 4;
        p.setBrush(Qt::white);
        p.drawRect(QRectF(x - 1.5, r.top() + r.height() * 0.15, 3, r.height() * 0.3));
        p.setBrush(QColor(0xFF, 0xA0, 0x00));
        // Flames are drawn without an outline, so the pen is set back to kInk for the next candle.
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, r.top() + r.height() * 0.1), 2, 3);
        p.setPen(QPen(kInk, 1));
    }
}

void Note(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xC8));
    p.drawRect(r);
    // Lines every 5 from 6 below the top while above the bottom less 2: for Category's rect (top
    // 9, height 26) that is y = 15, 20, 25, 30.
    for (qreal y = r.top() + 6; y < r.bottom() - 2; y += 5)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void Flower(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    const qreal petal = r.width() / 4;
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(0xFF, 0x9C, 0xC8));
    // Each petal is drawn at the same spot above the centre in a frame rotated by another 72
    // degrees; save and restore keep the rotations from adding up across petals or leaking into
    // the heart drawn next.
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(c);
        p.rotate(72.0 * i);
        p.drawEllipse(QPointF(0, -petal), petal * 0.7, petal);
        p.restore();
    }
    p.setBrush(QColor(0xFF, 0xD0, 0x20));
    p.drawEllipse(c, petal * 0.6, petal * 0.6);
}

void Eye(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(r.left(), r.center().y());
    // Two quadratic curves whose control points lie 40% of the height beyond the top and bottom
    // give the almond outline; the pupil is a disc of 28% of the height.
    path.quadTo(r.center().x(), r.top() - r.height() * 0.4, r.right(), r.center().y());
    path.quadTo(r.center().x(), r.bottom() + r.height() * 0.4, r.left(), r.center().y());
    p.drawPath(path);
    p.setBrush(kInk);
    p.drawEllipse(r.center(), r.height() * 0.28, r.height() * 0.28);
}

void Envelope(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.drawPolyline(QPolygonF({r.topLeft(), QPointF(r.center().x(), r.center().y() + 1), r.topRight()}));
}

void Plus(QPainter& p, const QRectF& r)
{
    Note(p, r);
    p.setPen(QPen(QColor(0x00, 0x90, 0x30), 3));
    // The green plus sits at the note's lower right corner and reaches 1 past its right and bottom
    // edges.
    p.drawLine(QPointF(r.right() - 5, r.bottom() - 11), QPointF(r.right() - 5, r.bottom() + 1));
    p.drawLine(QPointF(r.right() - 11, r.bottom() - 5), QPointF(r.right() + 1, r.bottom() - 5));
}

void Cross(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Laid out for a 44-high plate: the 26 x 26 icon at y 9 leaves 9 above and below it, and the
// caption takes the width from 36 to 2 short of the right edge (36 to 98 for a 100-wide button).
QImage Category(QSize size, qreal ratio, bool hot, const QString& text,
                void (*icon)(QPainter&, const QRectF&))
{
    QImage image = Canvas(size, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Plate(p, QRectF(QPointF(0, 0), QSizeF(size)), hot);
    icon(p, QRectF(8, 9, 26, 26));
    Caption(p, QRectF(36, 0, size.width() - 38, size.height()), text, hot ? QColor(0xC0, 0x50, 0x00) : kInk,
            13);
    return image;
}

// The icon is centred across the top of the plate (20 x 18 from y 5) and the caption takes a
// 16-high band from y 26, which for a 44-high button ends 2 above the bottom.
QImage Action(QSize size, qreal ratio, bool hot, const QString& text, void (*icon)(QPainter&, const QRectF&))
{
    QImage image = Canvas(size, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Plate(p, QRectF(QPointF(0, 0), QSizeF(size)), hot);
    icon(p, QRectF(size.width() / 2.0 - 10, 5, 20, 18));
    Caption(p, QRectF(0, 26, size.width(), 16), text, hot ? QColor(0xC0, 0x50, 0x00) : kInk, 11);
    return image;
}

// A four-way arrow, outlined in white for any background; Filled for the
// cursor of a drag in progress.
QImage MoveCursor(QSize size, qreal ratio, bool filled)
{
    QImage image = Canvas(size, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    const qreal c = 16;
    // A four-way arrow around the centre (16, 16) of a 32 x 32 cursor: tips at 2 and 30 on each
    // axis, arrow heads 6 either side of the shaft, shafts 4 wide.
    const QPolygonF shape({{c, 2},         {c + 6, 9},     {c + 2, 9},     {c + 2, c - 2}, {c + 7, c - 2},
                           {c + 7, c - 6}, {30, c},        {c + 7, c + 6}, {c + 7, c + 2}, {c + 2, c + 2},
                           {c + 2, 23},    {c + 6, 23},    {c, 30},        {c - 6, 23},    {c - 2, 23},
                           {c - 2, c + 2}, {c - 7, c + 2}, {c - 7, c + 6}, {2, c},         {c - 7, c - 6},
                           {c - 7, c - 2}, {c - 2, c - 2}, {c - 2, 9},     {c - 6, 9}});
    arrow.addPolygon(shape);
    arrow.closeSubpath();
    // The 2-wide white stroke goes first and the black outline and fill over it, so only its outer
    // half shows: a white rim that keeps the arrow visible on dark and light backgrounds.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(filled ? QColor(kInk) : QColor(Qt::white));
    p.drawPath(arrow);
    return image;
}

} // namespace

// These sizes are the logical sizes every drawing in AlarmPicture is laid out for; the eight
// action pictures (VoirOff to FermerOn) have no case of their own and take the default 58 x 44.
QSize AlarmPictureSize(TAlarmPicture picture)
{
    switch (picture) {
    case TAlarmPicture::BackGrnd:
        return QSize(450, 355);
    case TAlarmPicture::FormTop:
        return QSize(380, 24);
    case TAlarmPicture::Birth:
    case TAlarmPicture::BirthHot:
    case TAlarmPicture::Memo:
    case TAlarmPicture::MemoHot:
    case TAlarmPicture::Fete:
    case TAlarmPicture::FeteHot:
        return QSize(100, 44);
    case TAlarmPicture::Mark1:
        return QSize(16, 16);
    case TAlarmPicture::Mark2:
        return QSize(16, 8);
    case TAlarmPicture::MarqueAge:
        return QSize(22, 22);
    case TAlarmPicture::Surlignage:
        return QSize(200, 22);
    case TAlarmPicture::Cursor1:
    case TAlarmPicture::Cursor2:
        return QSize(32, 32);
    default:
        return QSize(58, 44);
    }
}

// Each case paints within AlarmPictureSize's size; the hot variants differ from the normal ones
// only in the Hot argument.
QImage AlarmPicture(TAlarmPicture picture, qreal ratio)
{
    const QSize size = AlarmPictureSize(picture);
    using P = TAlarmPicture;
    switch (picture) {
    case P::BackGrnd: {
        QImage image = Canvas(size, ratio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The body is inset 4 on each side and drawn with a 2-wide pen, so its outline stays
        // inside the picture and the rounded corners outside it stay transparent.
        const QRectF body(4, 4, size.width() - 8, size.height() - 8);
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, kLight);
        g.setColorAt(1, kPaper);
        p.setBrush(g);
        p.setPen(QPen(kInk, 2));
        p.drawRoundedRect(body, 22, 22);
        // The reminder's frame, where the panels lie.
        p.setPen(QPen(QColor(0x9C, 0xAC, 0xD0), 1));
        p.setBrush(QColor(0xF0, 0xE0, 0xE0).lighter(104));
        // The half-pixel origin puts the 1-wide frame line onto whole pixel rows and columns at
        // ratio 1 instead of blurring it over two.
        p.drawRoundedRect(QRectF(33.5, 119.5, 383, 170), 8, 8);
        return image;
    }
    case P::FormTop: {
        QImage image = Canvas(size, ratio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, size.height());
        g.setColorAt(0, QColor(0x3C, 0x4C, 0x9C));
        g.setColorAt(1, kInk);
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 6, 6);
        Caption(p, QRectF(10, 0, 200, size.height()).adjusted(0, 0, 0, 0), QStringLiteral("Alarme Kestrova5"),
                Qt::white, 13);
        // This second caption is right-aligned by its box, from 110 to 10 short of the right edge,
        // and is drawn not bold.
        Caption(p, QRectF(size.width() - 110, 0, 100, size.height()), QStringLiteral("www"),
                QColor(0xC8, 0xD8, 0xFF), 11, false);
        return image;
    }
    case P::Birth:
        return Category(size, ratio, false, QStringLiteral("Dates"), Cake);
    case P::BirthHot:
        return Category(size, ratio, true, QStringLiteral("Dates"), Cake);
    case P::Memo:
        return Category(size, ratio, false, QStringLiteral("Mémos"), Note);
    case P::MemoHot:
        return Category(size, ratio, true, QStringLiteral("Mémos"), Note);
    case P::Fete:
        return Category(size, ratio, false, QStringLiteral("Fêtes"), Flower);
    case P::FeteHot:
        return Category(size, ratio, true, QStringLiteral("Fêtes"), Flower);
    case P::VoirOff:
        return Action(size, ratio, false, QStringLiteral("Voir"), Eye);
    case P::VoirOn:
        return Action(size, ratio, true, QStringLiteral("Voir"), Eye);
    case P::EcrireOff:
        return Action(size, ratio, false, QStringLiteral("Écrire"), Envelope);
    case P::EcrireOn:
        return Action(size, ratio, true, QStringLiteral("Écrire"), Envelope);
    case P::AddMemoOff:
        return Action(size, ratio, false, QStringLiteral("Ajouter"), Plus);
    case P::AddMemoOn:
        return Action(size, ratio, true, QStringLiteral("Ajouter"), Plus);
    case P::FermerOff:
        return Action(size, ratio, false, QStringLiteral("Fermer"), Cross);
    case P::FermerOn:
        return Action(size, ratio, true, QStringLiteral("Fermer"), Cross);
    case P::Mark1: {
        QImage image = Canvas(size, ratio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A tick drawn as one polyline with round caps and joins, so its two strokes meet without
        // a notch.
        p.drawPolyline(QPolygonF({{2, 9}, {6, 13}, {14, 3}}));
        return image;
    }
    case P::Mark2: {
        QImage image = Canvas(size, ratio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0x80, 0x00));
        // A triangle across the full 16 width pointing down to (8, 8), the bottom centre.
        p.drawPolygon(QPolygonF({{0, 0}, {16, 0}, {8, 8}}));
        return image;
    }
    case P::MarqueAge: {
        QImage image = Canvas(size, ratio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xFF, 0xD0, 0x20));
        QPolygonF star;
        // Ten points every 36 degrees, starting straight up (-90), alternating radius 10 and 4.5
        // around (11, 11.5): a five-pointed star.
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 4.5 : 10;
            const qreal a = (i * 36.0 - 90.0) * 3.14159265358979 / 180.0;
            star << QPointF(11 + r * std::cos(a), 11.5 + r * std::sin(a));
        }
        p.drawPolygon(star);
        return image;
    }
    case P::Surlignage: {
        QImage image = Canvas(size, ratio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xF0, 0x40, 0xC0));
        // The highlight is inset 3 at top and bottom, 16 high in a 22-high picture, and
        // translucent (alpha 0xC0) so the text behind shows through.
        p.drawRoundedRect(QRectF(QPointF(0, 3), QSizeF(size.width(), size.height() - 6)), 8, 8);
        return image;
    }
    case P::Cursor1:
        return MoveCursor(size, ratio, false);
    case P::Cursor2:
        return MoveCursor(size, ratio, true);
    }
    // Reached only by a value outside the enumeration, which gets a blank transparent picture of
    // the default size.
    return Canvas(size, ratio);
}

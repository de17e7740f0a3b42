#include "DeskFixture.h"
#include "shared/gui/Colors.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

const QColor kDesk(100, 150, 200);
const QColor kBirth(255, 0, 0);
const QColor kDays(0, 160, 0);
const QColor kMemo(0, 0, 255);

// A note drawn at (100, 100) on a plain desk, 341 x 231 unless said otherwise.
class DrawMemoProbe : public ::testing::Test
{
protected:
    DrawMemoProbe()
    {
        UDeclar& d = env.Decl();
        d.OnDeskFontName = QStringLiteral("Arial");
        d.OnDeskMemoBkColor = 0xFFFFFF;
        d.OnDeskBirthColor = QColorToTColor(kBirth);
        d.OnDeskDaysColor = QColorToTColor(kDays);
        d.OnDeskOtherColor = QColorToTColor(kDays);
        d.OnDeskMemoColor = QColorToTColor(kMemo);
        PrepareOnDeskDrawing(d);
        image.fill(kDesk);
    }

    void Draw(const QStringList& lines, TRect box = {100, 100, 441, 331}, const QString& title = QString())
    {
        Box = box;
        QPainter canvas(&image);
        DrawMemo(env.Decl(), box, lines, canvas, title, Pin());
    }

    // A white pin with one black 4 x 4 square at (10, 10).
    static QImage Pin()
    {
        QImage pin(48, 45, QImage::Format_RGB32);
        pin.fill(Qt::white);
        for (int y = 10; y < 14; ++y)
            for (int x = 10; x < 14; ++x)
                pin.setPixel(x, y, qRgb(0, 0, 0));
        return pin;
    }

    QRgb At(int x, int y) const { return image.pixel(x, y); }

    // The rows between Top and Bottom (excluded) holding a pixel near Color.
    QList<int> InkRows(QColor color, int top, int bottom, int tolerance = 60) const
    {
        QList<int> rows;
        for (int y = top; y < bottom; ++y)
            for (int x = Box.Left; x < Box.Right; ++x)
                if (Near(At(x, y), color, tolerance)) {
                    rows << y;
                    break;
                }
        return rows;
    }

    TFakeDesktop desk;
    TTestEnv env;
    QImage image{800, 700, QImage::Format_RGB32};
    TRect Box;
};

TEST_F(DrawMemoProbe, BoxShadowAndRules)
{
    Draw({QStringLiteral("0Anniversaire")});
    // The box is the note's colour.
    EXPECT_TRUE(Near(At(105, 160), Qt::white, 0));
    // The shadow is black at alpha 115 over the desk, 10 px right and down.
    const QColor shaded(kDesk.red() * 140 / 255, kDesk.green() * 140 / 255, kDesk.blue() * 140 / 255);
    EXPECT_TRUE(Near(At(445, 200), shaded, 2)) << QColor(At(445, 200)).name().toStdString();
    EXPECT_TRUE(Near(At(200, 335), shaded, 2));
    EXPECT_TRUE(Near(At(105, 335), kDesk, 0)); // the shadow starts 10 px in
    EXPECT_TRUE(Near(At(452, 200), kDesk, 0));
    // Five rules 30 px apart from 74 px down, in the 85 % shade, from L + 20 to R - 20.
    const QColor rule = TColorToQColor(env.Decl().OnDeskLineColor);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Near(At(300, 174 + 30 * i), rule, 0)) << "rule " << i;
    EXPECT_TRUE(Near(At(121, 174), rule, 0));
    EXPECT_TRUE(Near(At(118, 174), Qt::white, 0));
    EXPECT_TRUE(Near(At(300, 174 + 150), Qt::white, 0)); // no sixth rule for one line
}

TEST_F(DrawMemoProbe, PinIsCopiedWithoutItsWhite)
{
    Draw({QStringLiteral("3x")});
    // The pin's top-left corner is 8 px left of and 12 px above the box.
    EXPECT_TRUE(Near(At(92 + 11, 88 + 11), Qt::black, 0));
    // Its white shows what lies below: the desk above the box, the note inside it.
    EXPECT_TRUE(Near(At(92 + 30, 88 + 2), kDesk, 0));
    EXPECT_TRUE(Near(At(92 + 40, 88 + 40), Qt::white, 0));
}

TEST_F(DrawMemoProbe, TitleIsCentredTwentyPixelsRightAndEngraved)
{
    Draw({QStringLiteral("3x")}, {100, 100, 441, 331}, QStringLiteral("Memo de Kestrova"));
    int left = 10000, right = -1, top = 10000;
    bool dark = false;
    const QColor titleColor = TColorToQColor(env.Decl().OnDeskTitleColor);
    // Right of the pin, above the first rule.
    for (int y = 100; y < 170; ++y)
        for (int x = 140; x < 441; ++x) {
            const QRgb p = At(x, y);
            if (Near(p, Qt::white, 8)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            dark = dark || Near(p, titleColor, 10);
        }
    ASSERT_GE(right, 0) << "no title drawn";
    EXPECT_NEAR((left + right) / 2.0, 100 + 341 / 2.0 + 20, 3);
    EXPECT_GE(top, 107);
    EXPECT_LE(top, 115);
    EXPECT_TRUE(dark) << "the title's shade shows below the note colour";
}

struct LineCase
{
    int Count;
    int FirstRule; // 0-based rule the first line stands on
};

class FirstLine : public DrawMemoProbe, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(FirstLine, StandsOnItsRule)
{
    QStringList lines(GetParam().Count, QStringLiteral("3Rendez-vous"));
    lines[0] = QStringLiteral("0Anniversaire de Jules");
    Draw(lines);
    const int rule = 100 + 74 + 30 * GetParam().FirstRule;
    const QList<int> rows = InkRows(kBirth, 100, 331);
    ASSERT_FALSE(rows.isEmpty());
    // Just above the rule, and below the one before it.
    EXPECT_LT(rows.last(), rule);
    EXPECT_GE(rows.last(), rule - 6);
    EXPECT_GT(rows.first(), rule - 30);
    // The next line stands on the next rule, in the memo colour.
    if (GetParam().Count > 1) {
        const QList<int> next = InkRows(kMemo, rule, rule + 30);
        ASSERT_FALSE(next.isEmpty());
        EXPECT_LT(next.last(), rule + 30);
    }
}

INSTANTIATE_TEST_SUITE_P(ByCount, FirstLine,
                         ::testing::Values(LineCase{1, 2}, LineCase{2, 1}, LineCase{3, 1}, LineCase{4, 0},
                                           LineCase{5, 0}));

TEST_F(DrawMemoProbe, SixLinesGetSixRules)
{
    Draw(QStringList(6, QStringLiteral("1Fête")), {100, 100, 441, 361});
    const QColor rule = TColorToQColor(env.Decl().OnDeskLineColor);
    EXPECT_TRUE(Near(At(300, 174 + 150), rule, 0));
    EXPECT_TRUE(Near(At(300, 174 + 180), Qt::white, 0));
    const QList<int> rows = InkRows(kDays, 300, 361);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LT(rows.last(), 324);
}

TEST_F(DrawMemoProbe, LongLinesLoseTheirEnd)
{
    Draw({QStringLiteral("0") + QString(200, QLatin1Char('W'))});
    // Text starts at L + 28 and may be BW - 56 wide: it ends by R - 28.
    int rightmost = -1;
    for (int y = 180; y < 234; ++y)
        for (int x = 100; x < 441; ++x)
            if (Near(At(x, y), kBirth, 60)) rightmost = std::max(rightmost, x);
    EXPECT_GE(rightmost, 441 - 28 - 30);
    EXPECT_LT(rightmost, 441 - 28);
}

TEST(NoteLine, ALongWordKeepsItsStartAndIsMarkedCut)
{
    const QFontMetrics fm(OnDeskFont(QStringLiteral("Arial"), 9));
    const QString word =
        QStringLiteral("Rendez-vous_chez_le_dentiste_pour_le_controle_annuel_de_toute_la_famille");
    const QString drawn = NoteLineText(fm, word, 285);
    EXPECT_TRUE(drawn.startsWith(QStringLiteral("Rendez-vous_chez"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.endsWith(QStringLiteral("…"))) << drawn.toStdString();
    EXPECT_LE(fm.horizontalAdvance(drawn), 285);
    EXPECT_EQ(NoteLineText(fm, QStringLiteral("Jules"), 285), QStringLiteral("Jules"));
}

TEST_F(DrawMemoProbe, BoxCutToTheWorkAreaKeepsItsRulesInside)
{
    // Ten lines in a box only 231 px high: rules 8 and 9 would fall below it.
    Draw(QStringList(10, QStringLiteral("3Rendez-vous")));
    const QColor rule = TColorToQColor(env.Decl().OnDeskLineColor);
    EXPECT_TRUE(Near(At(300, 174 + 30 * 5), rule, 0));
    EXPECT_TRUE(Near(At(300, 174 + 30 * 8), kDesk, 0));
    EXPECT_TRUE(InkRows(kMemo, 331, 460).isEmpty());
}

TEST_F(DrawMemoProbe, LargeFontShrinksUntilItFitsItsRule)
{
    env.Decl().OnDeskFontSize = 40;
    Draw({QStringLiteral("2Autre")});
    const int size = env.Decl().OnDeskFontSize;
    ASSERT_LT(size, 40);
    EXPECT_LE(QFontMetrics(OnDeskFont(QStringLiteral("Arial"), size)).height(), 28);
    EXPECT_GT(QFontMetrics(OnDeskFont(QStringLiteral("Arial"), size + 1)).height(), 28);
}

TEST(MemoColours, DarkNoteGetsLighterShades)
{
    UDeclar d;
    d.OnDeskMemoBkColor = 0;
    PrepareOnDeskDrawing(d);
    EXPECT_EQ(d.OnDeskFontSize, 9);
    EXPECT_EQ(d.OnDeskLineColor, 0x3D3D3Du);
    EXPECT_EQ(d.OnDeskTitleColor, 0x454545u);
}

TEST(PinPicture, HasTheSizeOfTheFormsAndAWhiteBackground)
{
    const QImage pin = MakePinPicture();
    EXPECT_EQ(pin.size(), QSize(48, 45));
    EXPECT_EQ(pin.pixel(47, 44) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(pin.pixel(13, 13) & 0xFFFFFF, 0xFFFFFFu);
    const QImage sharp = MakePinPicture(2);
    EXPECT_EQ(sharp.size(), QSize(96, 90));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(48, 45));
}

} // namespace

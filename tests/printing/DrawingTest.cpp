// Boxes, text cells and pictures on the recording canvas, to the dot.
#include "FakePrinterBackend.h"
#include "printing/MPrinters.h"
#include "printing/UUtimp32.h"
#include "printing/UtImp32b.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using TKind = TCanvasOp::TKind;

// A job open on the default printer (600 dpi); every text is 50 dots high
// and 10 dots wide per character, so positions do not depend on fonts.
class Drawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Text size depends only on its length, 10 dots per character and 50 high whatever the
        // font, so "Dupont" measures 60 x 50 and every expected position below can be worked out
        // by hand.
        printer.Canvas().SetMeasure([](const TCanvasFont&, const QString& text, int, int) {
            return QSize(int(text.size()) * 10, 50);
        });
        // Every test starts inside a job, so backend->Jobs holds one job whose recording Page
        // reads.
        printer.BeginDoc();
    }
    void TearDown() override
    {
        // Some tests end the job themselves; ending it only while still printing keeps TearDown
        // from ending it a second time.
        if (printer.Printing()) printer.EndDoc();
    }
    // Reads the first job recorded by the fake backend, so BeginDoc must already have run; the
    // recording stays readable after EndDoc, which TextOutsideAJobIsIgnored relies on.
    const TRecordingSurface& Page() { return *backend->Jobs.first().Recording; }

    // The fixture keeps its own pointer to the backend it gives the printer, so Page can read the
    // jobs the printer records there.
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    TPrinter printer{backend};
};

// One drawn line reduced to what the box tests compare: its two ends, the pen width and the pen
// colour. The defaulted == lets EXPECT_EQ compare whole lists.
struct TLine
{
    QPoint From;
    QPoint To;
    int Width;
    TColor Color;
    bool operator==(const TLine&) const = default;
};

// GoogleTest finds this overload by argument lookup and uses it to print a TLine when a comparison
// fails.
void PrintTo(const TLine& l, std::ostream* os)
{
    *os << "(" << l.From.x() << "," << l.From.y() << ")-(" << l.To.x() << "," << l.To.y() << ") w" << l.Width
        << " c" << std::hex << l.Color;
}

// Keeps the Line operations in recording order, so the expected lists check the drawing order as
// well as the lines.
QList<TLine> Lines(const TRecordingSurface& surface)
{
    QList<TLine> lines;
    for (const TCanvasOp& op : surface.Ops(TKind::Line))
        lines.append(TLine{op.From, op.To, op.Pen.Width, op.Pen.Color});
    return lines;
}

} // namespace

TEST_F(Drawing, ABoxWithoutReliefHasFourEdgesOneDotWideInThePenColour)
{
    // Box at x 100, y 200, 300 wide and 120 high, so its right edge is at 400 and its bottom at
    // 320.
    PrintBox(printer, 100, 200, 300, 120, 0xE1FFFF, false, true, 0x0000FF);
    const QList<TLine> expected = {
        {{100, 320}, {100, 200}, 1, 0x0000FF}, // left, upwards
        {{100, 200}, {400, 200}, 1, 0x0000FF}, // top
        {{400, 200}, {400, 320}, 1, 0x0000FF}, // right
        {{400, 320}, {100, 320}, 1, 0x0000FF}, // bottom
    };
    EXPECT_EQ(Lines(Page()), expected);
    const QList<TCanvasOp> fills = Page().Ops(TKind::FillRect);
    ASSERT_EQ(fills.size(), 1);
    // The fill stays one dot inside each one-dot edge: 100 + 1 = 101 to 400 - 1 = 399 across, 201
    // to 319 down.
    EXPECT_EQ(fills[0].Rect, (TRect{101, 201, 399, 319}));
    EXPECT_EQ(fills[0].Brush.Color, 0xE1FFFFu);
}

TEST_F(Drawing, ABoxWithReliefLooksSunk)
{
    // 0.4 mm is 9 dots at 600 dpi.
    PrintBox(printer, 100, 200, 300, 120, 0xE1FFFF, true, true, 0);
    // The thick dark edges stop 4 dots short at one end (316, 204, 396), while the grey bottom
    // edge runs 4 dots past the left edge, to 96.
    const QList<TLine> expected = {
        {{100, 316}, {100, 204}, 9, 0},        // thick dark left edge
        {{100, 200}, {396, 200}, 9, 0},        // thick dark top edge
        {{400, 200}, {400, 320}, 1, 0x808080}, // thin grey right edge
        {{400, 320}, {96, 320}, 1, 0x808080},  // thin grey bottom edge
    };
    EXPECT_EQ(Lines(Page()), expected);
    // Inside the 9-dot relief the fill shrinks by 9 on every side: 100 + 9 = 109, 400 - 9 = 391,
    // 200 + 9 = 209, 320 - 9 = 311.
    EXPECT_EQ(Page().Ops(TKind::FillRect).value(0).Rect, (TRect{109, 209, 391, 311}));
}

TEST_F(Drawing, ABoxLeavesThePenAndBrushAsTheyWere)
{
    TCanvas& canvas = printer.Canvas();
    canvas.Pen = TCanvasPen{0x123456, 3, TPenStyle::Solid};
    canvas.Brush = TCanvasBrush{0x654321, TBrushStyle::Clear};
    PrintBox(printer, 0, 0, 50, 50, 0xFFFFFF, true, true, 0);
    EXPECT_EQ(canvas.Pen, (TCanvasPen{0x123456, 3, TPenStyle::Solid}));
    EXPECT_EQ(canvas.Brush, (TCanvasBrush{0x654321, TBrushStyle::Clear}));
    // Also when drawing fails (no job any more).
    printer.EndDoc();
    // Without a job the box throws EPrinterError, and the pen must still come back on that path.
    EXPECT_THROW(PrintBox(printer, 0, 0, 50, 50, 0xFFFFFF, true, true, 0), EPrinterError);
    EXPECT_EQ(canvas.Pen, (TCanvasPen{0x123456, 3, TPenStyle::Solid}));
}

TEST_F(Drawing, AnUnfilledBoxDrawsNoFill)
{
    PrintBox(printer, 0, 0, 50, 50, 0xE1FFFF, false, false, 0);
    // FillBox with false as its last argument records no fill either.
    FillBox(printer, TRect{0, 0, 10, 10}, 0xFF, false);
    EXPECT_TRUE(Page().Ops(TKind::FillRect).isEmpty());
    EXPECT_EQ(Page().Ops(TKind::Line).size(), 4);
}

TEST_F(Drawing, ATextCellFramesItsTextTwoMillimetresInAndCentred)
{
    TCanvas& canvas = printer.Canvas();
    // A solid white brush lets the test see the cell colour used behind the text and the white
    // brush restored afterwards.
    canvas.Brush = TCanvasBrush{0xFFFFFF, TBrushStyle::Solid};
    PrintTextCell(printer, QStringLiteral("Dupont"), 0xE1FFFF, 25, 30, 62, 6, false, true);
    // 25 mm = 591, 30 mm = 709, 62 mm = 1465, 6 mm = 142 dots.
    const QList<TLine> lines = Lines(Page());
    ASSERT_EQ(lines.size(), 4);
    // lines[0] is the left edge; the top runs from x 591 to 591 + 1465 = 2056 at y 709, and the
    // right edge goes down by the 142-dot height.
    EXPECT_EQ(lines[1], (TLine{{591, 709}, {591 + 1465, 709}, 1, 0}));
    EXPECT_EQ(lines[2], (TLine{{591 + 1465, 709}, {591 + 1465, 709 + 142}, 1, 0}));
    const QList<TCanvasOp> texts = Page().Ops(TKind::Text);
    ASSERT_EQ(texts.size(), 1);
    // 2 mm = 47 dots in; (142 - 50) / 2 = 46 dots down.
    EXPECT_EQ(texts[0].From, QPoint(591 + 47, 709 + 46));
    // The text's background matches the cell; the brush colour comes back.
    EXPECT_EQ(texts[0].Brush.Color, 0xE1FFFFu);
    EXPECT_EQ(canvas.Brush.Color, 0xFFFFFFu);
}

TEST_F(Drawing, ATextWiderThanItsCellEndsWithAnEllipsisInsideIt)
{
    // 25 mm = 591 dots, 20 mm = 472: the text starts 47 dots in and ends
    // 1 mm (24 dots) before the right edge, at 1039, far from the paper's.
    PrintTextCell(printer, QString(60, u'x'), 0xE1FFFF, 25, 30, 20, 6, true, true);
    const QList<TCanvasOp> texts = Page().Ops(TKind::Text);
    ASSERT_EQ(texts.size(), 1);
    // 638 = 591 + 47, the 2 mm inset at 600 dpi.
    EXPECT_EQ(texts[0].From.x(), 638);
    // 10 dots a character: 40 fit, 39 with the "…".
    EXPECT_EQ(texts[0].Text, QString(39, u'x') + u'…');
    EXPECT_LE(texts[0].Rect.Right, 591 + 472 - 24);
}

TEST_F(Drawing, AnUnfilledTextCellKeepsTheBrushForTheText)
{
    printer.Canvas().Brush = TCanvasBrush{0xFFFFFF, TBrushStyle::Clear};
    // With the last argument false no fill is drawn, and the text keeps the clear brush the canvas
    // already had.
    PrintTextCell(printer, QStringLiteral("x"), 0xE1FFFF, 0, 0, 10, 6, true, false);
    EXPECT_EQ(Page().Ops(TKind::Text).value(0).Brush, (TCanvasBrush{0xFFFFFF, TBrushStyle::Clear}));
    EXPECT_TRUE(Page().Ops(TKind::FillRect).isEmpty());
}

TEST_F(Drawing, TextOutsideAJobIsIgnored)
{
    printer.EndDoc();
    // Unlike PrintBox after EndDoc, text without a job throws nothing and records nothing.
    PrintText(printer, 0, 0, QStringLiteral("perdu"));
    EXPECT_TRUE(Page().Ops(TKind::Text).isEmpty());
}

namespace {

struct TFitCase
{
    // Picture is the source size, Box the room it must fit into, Fitted the expected drawn size,
    // empty when either picture side is zero.
    QSize Picture;
    QSize Box;
    QSize Fitted;
};

void PrintTo(const TFitCase& c, std::ostream* os)
{
    *os << c.Picture.width() << "x" << c.Picture.height() << " in " << c.Box.width() << "x" << c.Box.height();
}

class PictureFit : public ::testing::TestWithParam<TFitCase>
{
};

} // namespace

TEST_P(PictureFit, KeepsProportionsInsideTheBox)
{
    EXPECT_EQ(FitPicture(GetParam().Picture, GetParam().Box), GetParam().Fitted);
}

// Worked: 200 x 100 into 756 x 756 scales by 756 / 200 = 3.78, giving 756 x 378; 80 x 80 into 100
// x 50 is held by the height, giving 50 x 50.
INSTANTIATE_TEST_SUITE_P(Cases, PictureFit,
                         ::testing::Values(TFitCase{{200, 100}, {756, 756}, {756, 378}},
                                           TFitCase{{100, 200}, {756, 756}, {378, 756}},
                                           TFitCase{{80, 80}, {756, 756}, {756, 756}},
                                           TFitCase{{80, 80}, {100, 50}, {50, 50}},
                                           // 3 x 5 into 10 high: 6 wide (Round(6)); into 5 wide: 8.33 high
                                           TFitCase{{3, 5}, {5, 10}, {5, 8}},
                                           // halves go to even: 5 x 2 into 5 high gives 12.5, so 12
                                           TFitCase{{5, 2}, {20, 5}, {12, 5}},
                                           TFitCase{{0, 100}, {756, 756}, {}},
                                           TFitCase{{100, 0}, {756, 756}, {}}));

TEST_F(Drawing, APictureIsFittedAtTheBoxCorner)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide.bmp"));
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(wide, "BMP"));

    // Placed at 137 mm across and 40 mm down in a 32 x 32 mm box; the 2:1 picture takes the full
    // width and half the height.
    PrintBitmapFile(printer, wide, 137, 40, 32, 32);
    const QList<TCanvasOp> pictures = Page().Ops(TKind::Picture);
    ASSERT_EQ(pictures.size(), 1);
    // 137 mm = 3236 dots, 40 mm = 945; 32 mm wide and 16 mm high.
    EXPECT_EQ(pictures[0].Rect, (TRect{3236, 945, 3236 + 756, 945 + 378}));
    // Converting the drawn size back gives whole millimetres again: 756 dots is 32 mm, 378 is 16.
    EXPECT_EQ(DotsToMmX(printer, pictures[0].Rect.Width()), 32);
    EXPECT_EQ(DotsToMmY(printer, pictures[0].Rect.Height()), 16);
    EXPECT_EQ(pictures[0].PictureSize, QSize(756, 378));
}

TEST_F(Drawing, AMissingUnreadableOrEmptyPictureDrawsNothing)
{
    QTemporaryDir dir;
    const QString notAPicture = dir.filePath(QStringLiteral("texte.bmp"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("pas une image");
    file.close();
    // A missing file, a file that is not an image and an empty name each draw nothing and throw
    // nothing.
    PrintBitmapFile(printer, dir.filePath(QStringLiteral("absent.bmp")), 0, 0, 32, 32);
    PrintBitmapFile(printer, notAPicture, 0, 0, 32, 32);
    PrintBitmapFile(printer, QString(), 0, 0, 32, 32);
    EXPECT_TRUE(Page().Ops(TKind::Picture).isEmpty());
}

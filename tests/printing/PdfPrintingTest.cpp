// Pages printed through Qt into PDF files and read back with poppler's tools.
#include "PdfCheck.h"
#include "TestEnv.h"
#include "printing/CreatePrinter.h"
#include "printing/MPrinters.h"
#include "printing/UUtimp32.h"
#include "printing/UtImp32b.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each test gets a fresh temporary directory and a PDF path inside it. QTemporaryDir deletes the
// directory and its files when the fixture is destroyed.
class PdfPrinting : public ::testing::Test
{
protected:
    // Runs a job titled "Essai" through RunPrintJob. A failed job is reported without stopping the
    // test, with the backend's error text attached. The returned path is the file the tests read
    // back with the pdf helpers.
    QString Print(TPrinter& printer, const std::function<void(TPrinter&)>& draw)
    {
        const TPrintResult result = RunPrintJob(printer, QStringLiteral("Essai"), draw);
        EXPECT_TRUE(result.Ok) << result.Error.toStdString();
        return file;
    }

    // dir must stay declared before file, because members are built in declaration order and
    // file's initialiser calls dir.filePath.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("sortie.pdf"));
};

// 0.75 pt is 0.75 × 25.4 / 72 ≈ 0.26 mm, which leaves room for the whole-point sizes and glyph
// placement in the PDF.
constexpr double kTolerancePt = 0.75; // about a quarter of a millimetre

} // namespace

// When system printers are turned off, the only entry in the list is the PDF file, and it comes
// with an A4 page of 210 × 297 mm.
TEST_F(PdfPrinting, WithoutPrintersTheListOffersAPdfFile)
{
    TTestEnv env;
    TQtPrinterOptions options;
    options.SystemPrinters = false;
    EXPECT_TRUE(CreatePrinter(env.Decl(), std::make_shared<TQtPrinterBackend>(options)));
    EXPECT_EQ(env.Decl().PrinterName, QStringLiteral("Imprimer dans un fichier PDF"));
    ASSERT_EQ(env.Decl().ThePrinter->Printers().size(), 1);
    EXPECT_EQ(PhysicalWidthMm(*env.Decl().ThePrinter), 210);
    EXPECT_EQ(PhysicalHeightMm(*env.Decl().ThePrinter), 297);
}

// Building the printer does not ask for the file name; the question comes only when RunPrintJob
// starts, and the job title is passed to it. An empty answer counts as a cancellation: draw never
// runs, the result is Cancelled rather than an error, and the printer is not left printing.
TEST_F(PdfPrinting, TheFileNameIsAskedWhenTheJobStarts)
{
    TQtPrinterOptions options;
    options.SystemPrinters = false;
    int asked = 0;
    QString title;
    options.AskPdfFileName = [&](const QString& t) {
        ++asked;
        title = t;
        return QString(); // the user gives up
    };
    TPrinter printer(std::make_shared<TQtPrinterBackend>(options));
    EXPECT_EQ(asked, 0);
    const TPrintResult result = RunPrintJob(printer, QStringLiteral("Fiches Kestrova"),
                                            [](TPrinter&) { ADD_FAILURE() << "nothing is drawn"; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(title, QStringLiteral("Fiches Kestrova"));
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(printer.Printing());
}

// The folder "absent" is never created, so the file cannot be opened. This is reported as an
// error, not a cancellation, the message ends with the path, and no file is left behind.
TEST_F(PdfPrinting, AFileThatCannotBeWrittenIsAFailureWithItsName)
{
    const QString unwritable = dir.filePath(QStringLiteral("absent/sortie.pdf"));
    TPrinter printer(PdfBackend(unwritable));
    const TPrintResult result = RunPrintJob(printer, QStringLiteral("Essai"), [](TPrinter&) {});
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(result.Error, QStringLiteral("Impossible de créer le fichier ") + unwritable);
    EXPECT_FALSE(QFile::exists(unwritable));
}

namespace {

// Width and Length are the sides of the upright paper in tenths of a millimetre, so 2200 is 220
// mm. PageWidthMm and PageHeightMm are the size of the resulting PDF page.
struct TPaperCase
{
    qint16 Width;
    qint16 Length;
    TPrinterOrientation Orientation;
    double PageWidthMm;
    double PageHeightMm;
};

void PrintTo(const TPaperCase& c, std::ostream* os)
{
    *os << c.Width << " x " << c.Length
        << (c.Orientation == TPrinterOrientation::Landscape ? " landscape" : " portrait");
}

// Combines the PDF fixture, with its temporary file, and a TPaperCase parameter.
class PdfPaper : public PdfPrinting, public ::testing::WithParamInterface<TPaperCase>
{
};

} // namespace

// The sides are kept as given, even when the width is larger than the length. Landscape swaps
// them: 1100 × 2200 in landscape gives a 220 × 110 mm page, and A4 in landscape gives 297 × 210.
TEST_P(PdfPaper, TheUserPaperSizeAndOrientationMakeThePage)
{
    const TPaperCase c = GetParam();
    TPrinter printer(PdfBackend(file));
    printer.SetPaperWidth(c.Width);
    printer.SetPaperLength(c.Length);
    printer.SetOrientation(c.Orientation);
    // One text is drawn so that the job produces a page to measure.
    Print(printer, [](TPrinter& p) { PrintText(p, 0, 0, QStringLiteral("Enveloppe")); });
    const auto info = pdf::Info(file);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->Pages, 1);
    // Qt writes page sizes in whole points.
    EXPECT_NEAR(info->PageSizes[0].width(), pdf::MmToPt(c.PageWidthMm), 1.0);
    EXPECT_NEAR(info->PageSizes[0].height(), pdf::MmToPt(c.PageHeightMm), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfPaper,
                         ::testing::Values(TPaperCase{2200, 1100, TPrinterOrientation::Portrait, 220, 110},
                                           TPaperCase{1100, 2200, TPrinterOrientation::Landscape, 220, 110},
                                           TPaperCase{1100, 2200, TPrinterOrientation::Portrait, 110, 220},
                                           TPaperCase{2100, 2970, TPrinterOrientation::Landscape, 297, 210}));

// There are 5 mm margins all round and 10-point text. Coordinates passed to PrintText start at the
// printable area, so 15 and 20 mm land at 20 and 25 mm on the paper. NewPage sends the next text
// to page 2, at the left margin.
TEST_F(PdfPrinting, TextLiesAtItsMillimetresFromThePrintableArea)
{
    TPrinter printer(PdfBackend(file, 600, QMarginsF(5, 5, 5, 5)));
    printer.Canvas().Font = TCanvasFont{QStringLiteral("Arial"), 10, 0, 0};
    Print(printer, [](TPrinter& p) {
        PrintText(p, MmToDotsX(p, 15), MmToDotsY(p, 20), QStringLiteral("Kestrova"));
        p.NewPage();
        PrintText(p, 0, 0, QStringLiteral("Suite"));
    });
    EXPECT_EQ(pdf::Info(file)->Pages, 2);
    const auto word = pdf::FindWord(file, QStringLiteral("Kestrova"));
    ASSERT_TRUE(word);
    EXPECT_EQ(word->Page, 1);
    EXPECT_NEAR(word->Box.left(), pdf::MmToPt(5 + 15), kTolerancePt);
    EXPECT_NEAR(word->Box.top(), pdf::MmToPt(5 + 20), kTolerancePt);
    const auto next = pdf::FindWord(file, QStringLiteral("Suite"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Page, 2);
    EXPECT_NEAR(next->Box.left(), pdf::MmToPt(5), kTolerancePt);
}

TEST_F(PdfPrinting, LandscapeMovesThePrintableAreaWithThePaper)
{
    // Upright margins 4 left, 6 top, 8 right, 10 bottom: turned into landscape,
    // the page's left margin is the paper's top (6), its top the paper's right (8).
    TPrinter printer(PdfBackend(file, 600, QMarginsF(4, 6, 8, 10)));
    // The orientation is set before the job starts, and the margins given to the backend turn with
    // the paper.
    printer.SetOrientation(TPrinterOrientation::Landscape);
    Print(printer, [](TPrinter& p) { PrintText(p, 0, 0, QStringLiteral("Coin")); });
    const auto word = pdf::FindWord(file, QStringLiteral("Coin"));
    ASSERT_TRUE(word);
    // The left edge at 6 mm and the top edge at 8 mm are the upright top and right margins.
    EXPECT_NEAR(word->Box.left(), pdf::MmToPt(6), kTolerancePt);
    EXPECT_NEAR(word->Box.top(), pdf::MmToPt(8), kTolerancePt);
}

// The box is 60 × 20 mm with its corner at 20, 30 mm in the printable area, which is 25..85 ×
// 35..55 mm on the paper. Rendered at 254 dpi, with 10 pixels per millimetre, that is 250..850 ×
// 350..550 pixels.
TEST_F(PdfPrinting, BoxesAreFramedAndFilledWhereTheyBelong)
{
    TPrinter printer(PdfBackend(file, 600, QMarginsF(5, 5, 5, 5)));
    Print(printer, [](TPrinter& p) {
        PrintBox(p, MmToDotsX(p, 20), MmToDotsY(p, 30), MmToDotsX(p, 60), MmToDotsY(p, 20), 0xE1FFFF, true,
                 true, 0);
    });
    const int dpi = 254; // 10 pixels per millimetre
    const QImage page = pdf::PageImage(file, 1, dpi);
    ASSERT_FALSE(page.isNull());
    // Pixels within 60 of black are counted as the dark frame; their bounding box gives the
    // top-left corner.
    const QRect dark = pdf::InkBounds(page, [](QRgb c) { return pdf::Near(c, qRgb(0, 0, 0), 60); });
    // The sunk box's dark edges: left and top, from (25, 35) mm.
    EXPECT_NEAR(dark.left(), 250, 2);
    EXPECT_NEAR(dark.top(), 350, 2);
    // A tighter tolerance of 30 keeps the mid-grey edges apart from the black ones.
    const QRect grey = pdf::InkBounds(page, [](QRgb c) { return pdf::Near(c, qRgb(0x80, 0x80, 0x80), 30); });
    // The grey right and bottom edges end at (85, 55) mm.
    EXPECT_NEAR(grey.right(), 850, 2);
    EXPECT_NEAR(grey.bottom(), 550, 2);
    // Inside: the fill colour ($BBGGRR $E1FFFF is pale yellow).
    EXPECT_TRUE(pdf::Near(page.pixel(550, 450), qRgb(0xFF, 0xFF, 0xE1), 4));
    // Pixel 950 is at 95 mm, right of the box, so it must still be the white paper.
    EXPECT_TRUE(pdf::Near(page.pixel(950, 450), qRgb(0xFF, 0xFF, 0xFF), 4));
}

// A 200 × 100 red picture, with a 2:1 ratio, is placed at 50, 60 mm in a 32 × 32 mm box. The red
// area is expected at 55, 65 mm on the paper, 32 mm wide and 16 mm high: the picture fills the
// box's width and keeps its proportions.
TEST_F(PdfPrinting, APictureIsFittedIntoItsBox)
{
    const QString picture = dir.filePath(QStringLiteral("photo.bmp"));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0, 0));
    ASSERT_TRUE(image.save(picture, "BMP"));
    TPrinter printer(PdfBackend(file, 600, QMarginsF(5, 5, 5, 5)));
    Print(printer, [&](TPrinter& p) { PrintBitmapFile(p, picture, 50, 60, 32, 32); });
    const QImage page = pdf::PageImage(file, 1, 254);
    const QRect red = pdf::InkBounds(page, [](QRgb c) { return pdf::Near(c, qRgb(0xFF, 0, 0), 40); });
    ASSERT_FALSE(red.isNull());
    EXPECT_NEAR(red.left(), 550, 2);
    EXPECT_NEAR(red.top(), 650, 2);
    EXPECT_NEAR(red.width(), 320, 2);
    EXPECT_NEAR(red.height(), 160, 2);
}

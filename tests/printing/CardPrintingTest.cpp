// Contact cards on the recording canvas, to the dot, and through PDF.
#include "printing/CardPrinting.h"
#include "ContactBook.h"
#include "FakePrinterBackend.h"
#include "PdfCheck.h"
#include "PlacedTexts.h"
#include "printing/UUtimp32.h"
#include "shared/UtilDate.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TKind = TCanvasOp::TKind;

// Texts measure 9.5 dots per point in height (an 11-point title is 104
// dots, 4.4 mm at 600 dpi) and 5 dots per point and character in width.
QSize Measure(const TCanvasFont& font, const QString& text, int, int)
{
    return QSize(int(text.size()) * font.Size * 5, font.Size * 19 / 2);
}

class Card : public ::testing::Test
{
protected:
    Card() { printer.Canvas().SetMeasure(Measure); }

    const TRecordingSurface& Print(const TDataPerso& contact, double y = 0)
    {
        printer.BeginDoc();
        top = y;
        PrintCard(printer, env.Decl(), contact, cfg, top);
        printer.EndDoc();
        return *backend->Jobs.last().Recording;
    }

    static QList<TText> Texts(const TRecordingSurface& page) { return ::Texts(page.Pages.first()); }
    static const TCanvasOp* Find(const TRecordingSurface& page, const QString& text)
    {
        for (const TCanvasOp& op : page.Pages.first()) {
            if (op.Kind == TKind::Text && op.Text == text) return &op;
        }
        return nullptr;
    }

    TTestEnv env;
    TPrintCfg cfg;
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    TPrinter printer{backend}; // 600 dpi
    double top = 0;
};

TDataPerso Sample()
{
    TDataPerso p = Contact(QStringLiteral("DUPONT"), QStringLiteral("Jean"));
    p.Adresse1 = QStringLiteral("1 rue A");
    p.Adresse2 = QStringLiteral("Bât. B");
    p.CodePostal = QStringLiteral("75001");
    p.Ville = QStringLiteral("Paris");
    p.Pays = QStringLiteral("France");
    p.Tel1 = QStringLiteral("T1");
    p.Tel2 = QStringLiteral("T2");
    p.Mobile = QStringLiteral("MO");
    p.TelPro = QStringLiteral("TP");
    p.Poste = QStringLiteral("PO");
    p.Fax = QStringLiteral("FX");
    p.eMail = QStringLiteral("EM");
    p.Web = QStringLiteral("WW");
    p.Description = QStringLiteral("Mariage");
    p.DateAniv = DayMonthToNumDate(1, 1);
    p.DateFete = DayMonthToNumDate(12, 3);
    p.DateAutre = 0;
    return p;
}

} // namespace

// At 600 dpi the title is 104 dots and G (2 mm) 47: rows from R1 = 7 mm
// (165 dots) by 104 + 3G + 6 mm, then 104 + 3G + 27 mm, then 104 + 2G + 6 mm.
// Columns at 25, 108, 75, 125, 62 and 99 mm.
TEST_F(Card, LabelsStandInColumnsAndRows)
{
    const TRecordingSurface& page = Print(Sample());
    const QList<TText> texts = Texts(page);
    const QList<TText> labels = texts.mid(0, 14);
    const QList<TText> expected = {
        {QStringLiteral("Nom"), 591, 165},
        {QStringLiteral("Prénom"), 2552, 165},
        {QStringLiteral("Adresse"), 591, 552},
        {QStringLiteral("Téléphone primaire"), 591, 1435},
        {QStringLiteral("Téléphone secondaire"), 1772, 1435},
        {QStringLiteral("Mobile"), 2953, 1435},
        {QStringLiteral("Téléphone bureau"), 591, 1775},
        {QStringLiteral("Poste"), 1772, 1775},
        {QStringLiteral("Fax"), 2953, 1775},
        {QStringLiteral("Adresse email"), 591, 2115},
        {QStringLiteral("Site Web"), 591, 2455},
        {QStringLiteral("Anniversaire"), 591, 2795},
        {QStringLiteral("Fête"), 1465, 2795},
        {QStringLiteral("Mariage"), 2339, 2795},
    };
    EXPECT_EQ(labels, expected);
    const TCanvasOp* nom = Find(page, QStringLiteral("Nom"));
    ASSERT_TRUE(nom);
    EXPECT_EQ(nom->Font, (TCanvasFont{QStringLiteral("Times New Roman"), 11, 0x808080, fsBold}));
    EXPECT_EQ(nom->Brush.Style, TBrushStyle::Clear);
    // The date cells' top, 125 mm down, is how far the card moves Y.
    EXPECT_EQ(top, 125);
}

// Each cell's place is taken in whole millimetres; its text is 2 mm in and
// centred in the 6 mm (142-dot) row: (142 - 95) / 2 = 23 dots down.
TEST_F(Card, DataCellsTakeWholeMillimetres)
{
    const TRecordingSurface& page = Print(Sample(), 10);
    const struct
    {
        const char* Text;
        int XMm;
        int YMm;
    } cells[] = {
        {"DUPONT", 25, 23}, {"Jean", 108, 23}, {"T1", 25, 77},           {"T2", 75, 77},
        {"MO", 125, 77},    {"TP", 25, 92},    {"PO", 75, 92},           {"FX", 125, 92},
        {"EM", 25, 106},    {"WW", 25, 120},   {"1er janvier", 25, 135}, {"12 mars", 62, 135},
    };
    for (const auto& c : cells) {
        const TCanvasOp* op = Find(page, QString::fromUtf8(c.Text));
        ASSERT_TRUE(op) << c.Text;
        EXPECT_EQ(op->From, QPoint(MmToDotsX(printer, c.XMm) + 47, MmToDotsY(printer, c.YMm) + 23)) << c.Text;
        EXPECT_EQ(op->Font, (TCanvasFont{QStringLiteral("Arial"), 10, 0, 0})) << c.Text;
        // The text's background is the cell's fill.
        EXPECT_EQ(op->Brush, (TCanvasBrush{0xE1FFFF, TBrushStyle::Solid})) << c.Text;
    }
    // Y started at 10 mm: 10 + 135.
    EXPECT_EQ(top, 145);
}

TEST_F(Card, TheAddressBoxHoldsFourLinesInBothLayouts)
{
    TDataPerso montreal = Sample();
    montreal.Ville = QStringLiteral("Montréal");
    montreal.Pays = QStringLiteral("QC");
    montreal.CodePostal = QStringLiteral("H2X 1Y4");
    // The box: 27 mm (638 dots) below the address label's data row, 703.
    // Four lines of 95 dots: gaps of (638 - 380) / 5 = 51, so 754, 900, 1046, 1192.
    const struct
    {
        const char* Country;
        TDataPerso Person;
        QList<TText> Lines;
    } cases[] = {
        {"France",
         Sample(),
         {{QStringLiteral("1 rue A"), 638, 754},
          {QStringLiteral("Bât. B"), 638, 900},
          {QStringLiteral("75001"), 638, 1046},
          {QStringLiteral("Paris"), 638 + 250 + 213, 1046}, // after the code and 9 mm
          {QStringLiteral("France"), 638, 1192}}},
        {"Canada",
         montreal,
         {{QStringLiteral("1 rue A"), 638, 754},
          {QStringLiteral("Bât. B"), 638, 900},
          {QStringLiteral("Montréal,"), 638, 1046},
          {QStringLiteral("QC"), 638 + 400 + 118, 1046}, // after the town and 5 mm
          {QStringLiteral("H2X 1Y4"), 638, 1192}}},
    };
    for (const auto& c : cases) {
        env.Decl().LandCountry = QString::fromLatin1(c.Country);
        const QList<TText> texts = Texts(Print(c.Person));
        EXPECT_EQ(texts.mid(14, 5), c.Lines) << c.Country;
    }
    // The box itself, sunk (0.4 mm edges, 9 dots) and filled inside them.
    const QList<TCanvasOp> fills = backend->Jobs.last().Recording->Ops(TKind::FillRect);
    ASSERT_FALSE(fills.isEmpty());
    EXPECT_EQ(fills[0].Rect, (TRect{591 + 9, 703 + 9, 591 + 2102 - 9, 703 + 638 - 9}));
}

TEST_F(Card, AValueWiderThanItsBoxEndsWithAnEllipsisInsideIt)
{
    // Each value as long as its field holds, in capitals, at the default
    // sizes and at 28 points: it ends with "…" 1 mm (24 dots) before its
    // own box's right edge, never over the frame or the next column.
    const QString web = QStringLiteral("https://exemple.fr/") + QString(216, u'a');
    const struct
    {
        QString TDataPerso::*Field;
        int Length;
        int LeftMm;  // the box's left edge
        int WidthMm; // and its width
        int TextX;   // where the text starts (dots)
    } cases[] = {
        {&TDataPerso::Nom, 25, 25, 62, 591 + 47},      {&TDataPerso::Prenom, 25, 108, 62, 2551 + 47},
        {&TDataPerso::Tel2, 20, 75, 46, 1772 + 47},    {&TDataPerso::Poste, 8, 75, 26, 1772 + 47},
        {&TDataPerso::eMail, 50, 25, 148, 591 + 47},   {&TDataPerso::Web, 235, 25, 148, 591 + 47},
        {&TDataPerso::Adresse1, 35, 25, 89, 591 + 47}, {&TDataPerso::Pays, 20, 25, 89, 591 + 47},
    };
    for (const int size : {10, 28}) {
        cfg.DataFontSize = size;
        for (const auto& c : cases) {
            TDataPerso p = Sample();
            p.*c.Field = c.Field == &TDataPerso::Web ? web.left(c.Length) : QString(c.Length, u'M');
            const QString value = p.*c.Field;
            const TRecordingSurface& page = Print(p);
            const TCanvasOp* shown = nullptr;
            for (const TCanvasOp& op : page.Pages.first()) {
                if (op.Kind == TKind::Text && op.From.x() == c.TextX && !op.Text.isEmpty() &&
                    value.startsWith(op.Text.chopped(1)))
                    shown = &op;
            }
            ASSERT_NE(shown, nullptr) << c.Length << " at " << size;
            const int right = MmToDotsX(printer, c.LeftMm + c.WidthMm) - MmToDotsX(printer, 1);
            EXPECT_LE(shown->Rect.Right, right) << shown->Text.toStdString() << " at " << size;
            // 5 dots a point and character: whole when it fits, else as
            // many as fit with the "…".
            const int perCharacter = shown->Font.Size * 5;
            const int room = right - c.TextX;
            EXPECT_EQ(shown->Text, value.size() * perCharacter <= room
                                       ? value
                                       : value.left(room / perCharacter - 1) + u'…')
                << c.Length << " at " << size;
        }
    }
    // A value that fits is printed whole.
    TDataPerso p = Sample();
    p.eMail = QString(50, u'm');
    cfg.DataFontSize = 10;
    EXPECT_NE(Find(Print(p), p.eMail), nullptr);
}

TEST_F(Card, ThePhotoIsFittedIntoItsBoxFromABareNameOnly)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(env.Decl().PersodatDir + QStringLiteral("Image7.bmp"), "BMP"));
    ASSERT_TRUE(wide.save(env.TempDir() + QStringLiteral("/Ailleurs.bmp"), "BMP"));
    const struct
    {
        const char* Photo;
        bool Print;
        bool Drawn;
    } cases[] = {
        {"Image7.bmp", true, true},   {"image7.BMP", true, true}, // the data folder's spelling is found
        {"Image7.bmp", false, false}, {"../Ailleurs.bmp", true, false}, {"", true, false},
        {"Image8.bmp", true, false}, // no such file
    };
    for (const auto& c : cases) {
        TDataPerso p = Sample();
        p.Photo = QString::fromLatin1(c.Photo);
        cfg.Photo = c.Print;
        const QList<TCanvasOp> pictures = Print(p).Ops(TKind::Picture);
        ASSERT_EQ(pictures.size(), c.Drawn ? 1 : 0) << c.Photo << " " << c.Print;
        if (c.Drawn) {
            // 137 mm, 25 mm; 32 mm wide (756 dots), half as high.
            EXPECT_EQ(pictures[0].Rect, (TRect{3236, 591, 3236 + 756, 591 + 378}));
        }
    }
    // Absolute paths are no photo names either.
    TDataPerso p = Sample();
    p.Photo = env.TempDir() + QStringLiteral("/Ailleurs.bmp");
    EXPECT_TRUE(Print(p).Ops(TKind::Picture).isEmpty());
}

TEST_F(Card, FontsShrinkToTheirRows)
{
    const struct
    {
        const char* Name;
        int Title;
        int Data;
        int TitleUsed;
        int DataUsed;
    } cases[] = {
        // The title fits 142 dots (15 points), the data 138 (14 points).
        {"large", 40, 40, 15, 14},
        {"tiny", 2, 1, 2, 1},
        {"fits", 11, 10, 11, 10},
    };
    for (const auto& c : cases) {
        cfg.TitleFontSize = c.Title;
        cfg.DataFontSize = c.Data;
        const TRecordingSurface& page = Print(Sample());
        EXPECT_EQ(Find(page, QStringLiteral("Nom"))->Font.Size, c.TitleUsed) << c.Name;
        EXPECT_EQ(Find(page, QStringLiteral("DUPONT"))->Font.Size, c.DataUsed) << c.Name;
    }
    // A font that never gets smaller stops at 2 points for titles, 1 for data.
    printer.Canvas().SetMeasure([](const TCanvasFont&, const QString&, int, int) { return QSize(10, 500); });
    cfg.TitleFontSize = 11;
    cfg.DataFontSize = 10;
    const TRecordingSurface& page = Print(Sample());
    EXPECT_EQ(Find(page, QStringLiteral("Nom"))->Font.Size, 2);
    EXPECT_EQ(Find(page, QStringLiteral("DUPONT"))->Font.Size, 1);
}

TEST_F(Card, AContactWithoutDatesHasThreeEmptyDateCells)
{
    TDataPerso p = Sample();
    p.DateAniv = p.DateFete = p.DateAutre = 0;
    p.Description.clear();
    const QList<TText> texts = Texts(Print(p));
    // The last three cells: empty texts at the date columns, 125 mm down.
    const QList<TText> dates = texts.mid(texts.size() - 3);
    const int y = MmToDotsY(printer, 125) + 23;
    EXPECT_EQ(dates, (QList<TText>{{QString(), 638, y}, {QString(), 1512, y}, {QString(), 2386, y}}));
}

TEST(NumDateToStr, DayAndMonthOrNothing)
{
    EXPECT_EQ(NumDateToStr(DayMonthToNumDate(1, 1)), QStringLiteral("1er janvier"));
    EXPECT_EQ(NumDateToStr(DayMonthToNumDate(12, 3)), QStringLiteral("12 mars"));
    EXPECT_EQ(NumDateToStr(0), QString());
    EXPECT_EQ(NumDateToStr(367), QString());
}

// ---- Card runs through PDF ---------------------------------------------------

class CardRun : public ::testing::Test
{
protected:
    // The pages of a run over three contacts on Paper.
    int Pages(QPageSize::PageSizeId paper, bool oneCardPerPage)
    {
        const TContactBook book(env.Decl(), {Contact(QStringLiteral("A")), Contact(QStringLiteral("B")),
                                             Contact(QStringLiteral("C"))});
        TPrinter printer(PdfBackend(file, 300, QMarginsF(5, 5, 5, 5), paper));
        const TPrintResult result = RunPrintJob(printer, QStringLiteral("Fiches Kestrova"), [&](TPrinter& p) {
            PrintCards(p, env.Decl(), cfg, book.Entries(), oneCardPerPage);
        });
        EXPECT_TRUE(result.Ok) << result.Error.toStdString();
        const auto info = pdf::Info(file);
        return info ? info->Pages : -1;
    }

    TTestEnv env;
    TPrintCfg cfg;
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("fiches.pdf"));
};

TEST_F(CardRun, TwoCardsGoOnAPageAtLeast280MillimetresHigh)
{
    EXPECT_EQ(Pages(QPageSize::A4, false), 2);     // 287 mm printable
    EXPECT_EQ(Pages(QPageSize::Letter, false), 3); // 269 mm
    EXPECT_EQ(Pages(QPageSize::A4, true), 3);
}

TEST_F(CardRun, TheSecondCardOfAPageStandsTenMillimetresBelowTheFirstsDates)
{
    const TContactBook book(env.Decl(),
                            {Contact(QStringLiteral("Premier")), Contact(QStringLiteral("Second"))});
    TPrinter printer(PdfBackend(file, 300));
    const TPrintResult result = RunPrintJob(printer, QStringLiteral("Fiches Kestrova"), [&](TPrinter& p) {
        PrintCards(p, env.Decl(), cfg, book.Entries(), false);
    });
    ASSERT_TRUE(result.Ok);
    const auto first = pdf::FindWord(file, QStringLiteral("Premier"));
    const auto second = pdf::FindWord(file, QStringLiteral("Second"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Page, 1);
    EXPECT_EQ(second->Page, 1);
    // The first card's date cells start about 125 mm down: the second card's
    // Y is 135 mm, its name cell about 13 mm below that.
    EXPECT_NEAR(pdf::PtToMm(second->Box.top() - first->Box.top()), 135, 2);
}

TEST(CardPdf, TheCellsAreFilledWithinTheirFrames)
{
    TTestEnv env;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fiche.pdf"));
    TPrinter printer(PdfBackend(file, 600)); // A4, 5 mm margins
    const TPrintCfg cfg;
    const TDataPerso p = Sample();
    const TPrintResult result =
        RunPrintJob(printer, QStringLiteral("Impression fiche DUPONT"), [&](TPrinter& pr) {
            double y = 0;
            PrintCard(pr, env.Decl(), p, cfg, y);
        });
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    const int dpi = 150;
    const QImage image = pdf::PageImage(file, 1, dpi);
    ASSERT_FALSE(image.isNull());
    const auto mm = [dpi](int pixels) { return pixels * 25.4 / dpi; };
    const QRect filled =
        pdf::InkBounds(image, [](QRgb c) { return pdf::Near(c, qRgb(0xFF, 0xFF, 0xE1), 6); });
    ASSERT_FALSE(filled.isNull());
    // From the name cell (25 mm, 13 mm) to the e-mail cell's right (173 mm)
    // and the date cells' bottom (about 131 mm: the rows follow the title
    // font's height), plus the 5 mm margins; the sunk edges take 0.4 mm.
    EXPECT_NEAR(mm(filled.left()), 30, 0.6);
    EXPECT_NEAR(mm(filled.top()), 18, 0.6);
    EXPECT_NEAR(mm(filled.right() + 1), 178, 0.6);
    EXPECT_NEAR(mm(filled.bottom() + 1), 136, 1.5);
    // The name cell alone: 62 by 6 mm, less its edges.
    const QRect nameArea(int(28 * dpi / 25.4), int(16 * dpi / 25.4), int(75 * dpi / 25.4),
                         int(10 * dpi / 25.4));
    const QRect nameCell =
        pdf::InkBounds(image.copy(nameArea), [](QRgb c) { return pdf::Near(c, qRgb(0xFF, 0xFF, 0xE1), 6); });
    EXPECT_NEAR(mm(nameCell.width()), 62 - 0.8, 0.3);
    EXPECT_NEAR(mm(nameCell.height()), 6 - 0.8, 0.3);
}

// One envelope: its lines on the recording canvas to the dot, the printer's
// paper and orientation for the job and back, and through PDF.
#include "FakePrinterBackend.h"
#include "MessageRecorder.h"
#include "PdfCheck.h"
#include "TestEnv.h"
#include "printing/EnveloppeLayouts.h"
#include "printing/UImpenv.h"
#include "printing/UUtimp32.h"
#include "shared/UDeclar.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using TKind = TCanvasOp::TKind;

struct TText
{
    QString Text;
    int X;
    int Y;
    int Size;
    bool operator==(const TText&) const = default;
};

void PrintTo(const TText& t, std::ostream* os)
{
    *os << '"' << t.Text.toStdString() << "\" at " << t.X << "," << t.Y << " size " << t.Size;
}

// Every text 50 dots high, whatever its font; 10 dots per character wide.
QSize Fixed(const TCanvasFont&, const QString& text, int, int)
{
    return QSize(int(text.size()) * 10, 50);
}

// Text height growing with the size: 9.5 dots per point.
QSize BySize(const TCanvasFont& font, const QString& text, int, int)
{
    return QSize(int(text.size()) * 10, font.Size * 19 / 2);
}

TDataAdresse Address(const QString& nom, const QString& a1, const QString& a2, const QString& cp,
                     const QString& ville, const QString& pays = QString())
{
    TDataAdresse a;
    a.Nom = nom;
    a.Adresse1 = a1;
    a.Adresse2 = a2;
    a.CodePostal = cp;
    a.Ville = ville;
    a.Pays = pays;
    return a;
}

TDataEnveloppe Layout()
{
    TDataEnveloppe l = enveloppe::DefaultLayout();
    l.Largeur = 220;
    l.Hauteur = 110;
    l.Orientation = 0;
    l.ImprimeExp = false;
    l.ExpFontName = QStringLiteral("Arial");
    l.ExpFontSize = 10;
    l.ExpFontStyle = 0;
    l.ExpBold = true;
    l.DestFontName = QStringLiteral("Arial");
    l.DestFontSize = 12;
    l.DestFontStyle = fsItalic;
    l.DestBold = true;
    l.XExp = 10;
    l.YExp = 12;
    l.XDest = 100;
    l.YDest = 50;
    l.InterLigne = 3;
    l.CodePostalEnCase = false;
    l.HCase = 8;
    l.LCase = 7;
    l.XCase = 120;
    l.YCase = 80;
    return l;
}

class EnvelopeLines : public ::testing::Test
{
protected:
    EnvelopeLines()
    {
        d.DataEnveloppe = Layout();
        d.LandCountry = QStringLiteral("France");
        printer.Canvas().SetMeasure(Fixed);
    }

    QList<TText> Draw(int offX = 0, int offY = 0)
    {
        printer.BeginDoc();
        DrawEnveloppe(printer, d, exp, dest, offX, offY);
        printer.EndDoc();
        QList<TText> texts;
        for (const TCanvasOp& op : backend->Jobs.last().Recording->Ops(TKind::Text))
            texts.append(TText{op.Text, op.From.x(), op.From.y(), op.Font.Size});
        return texts;
    }
    int X(double mm) { return MmToDotsX(printer, mm); }
    int Y(double mm) { return MmToDotsY(printer, mm); }

    TTestEnv env;
    UDeclar& d = env.Decl();
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    TPrinter printer{backend}; // 600 dpi
    TDataAdresse exp = Address(QStringLiteral("Dupré Anne"), QStringLiteral("3 rue Haute"), QString(),
                               QStringLiteral("44000"), QStringLiteral("Nantes"), QStringLiteral("France"));
    TDataAdresse dest =
        Address(QStringLiteral("Martin Paul"), QStringLiteral("1 place Ronde"), QStringLiteral("Bât. B"),
                QStringLiteral("75001"), QStringLiteral("Paris"), QStringLiteral("France"));
};

} // namespace

TEST_F(EnvelopeLines, TheRecipientsSpacingGrowsByInterLigneForEachPrintedLine)
{
    const int y0 = Y(50);
    const int x = X(100);
    EXPECT_EQ(Draw(), (QList<TText>{
                          {QStringLiteral("Martin Paul"), x, y0, 12},
                          {QStringLiteral("1 place Ronde"), x, y0 + 56, 12},
                          {QStringLiteral("Bât. B"), x, y0 + 115, 12},
                          {QStringLiteral("75001       Paris"), x, y0 + 177, 12},
                      }));
    // The name line in bold over the layout's style, the others in the style.
    const auto ops = backend->Jobs.last().Recording->Ops(TKind::Text);
    EXPECT_EQ(ops[0].Font.Style, fsBold | fsItalic);
    EXPECT_EQ(ops[1].Font.Style, fsItalic);
}

TEST_F(EnvelopeLines, ABlankLineKeepsItsPlaceWithoutGrowingTheSpacing)
{
    dest.Adresse2 = QStringLiteral("   ");
    const QList<TText> texts = Draw();
    ASSERT_EQ(texts.size(), 3);
    // After the first address line S is 9; the blank line adds 50 + 9.
    EXPECT_EQ(texts[2].Y, Y(50) + 115 + 59);
}

TEST_F(EnvelopeLines, TheSenderBlockComesFirstAtItsPlaceClampedToThePrintableArea)
{
    d.DataEnveloppe.ImprimeExp = true;
    d.ImprimerPays = true;
    const int offX = X(4);
    const int offY = Y(4);
    QList<TText> texts = Draw(offX, offY);
    ASSERT_EQ(texts.size(), 9);
    const int x = X(10) - offX;
    const int y = Y(12) - offY;
    EXPECT_EQ(texts[0], (TText{QStringLiteral("Dupré Anne"), x, y, 10}));
    EXPECT_EQ(texts[1], (TText{QStringLiteral("3 rue Haute"), x, y + 50, 10}));
    // The empty second line keeps its place; no spacing in the sender block.
    EXPECT_EQ(texts[2], (TText{QStringLiteral("44000       Nantes"), x, y + 150, 10}));
    EXPECT_EQ(texts[3], (TText{QStringLiteral("France"), x, y + 200, 10}));
    EXPECT_EQ(texts[4].Y, Y(50) - offY);
    EXPECT_EQ(texts[8],
              (TText{QStringLiteral("France"), X(100) - offX, Y(50) - offY + 56 + 59 + 62 + 65, 12}));

    // Placed inside the unprintable edge, both blocks start at the edge.
    d.DataEnveloppe.XExp = 2;
    d.DataEnveloppe.YExp = 1;
    d.DataEnveloppe.YDest = 2;
    texts = Draw(offX, offY);
    EXPECT_EQ(texts[0].X, 0);
    EXPECT_EQ(texts[0].Y, 0);
    EXPECT_EQ(texts[4].Y, 0);
}

TEST_F(EnvelopeLines, WithoutTheSenderBlockOrCountryNothingOfThemIsPrinted)
{
    const QList<TText> texts = Draw();
    for (const TText& t : texts) {
        EXPECT_NE(t.Text, QStringLiteral("Dupré Anne"));
        EXPECT_NE(t.Text, QStringLiteral("France"));
    }
}

TEST_F(EnvelopeLines, CanadaWritesTownProvinceAndCodeThenTheCountryLine)
{
    d.LandCountry = QStringLiteral("Canada");
    d.DataEnveloppe.ImprimeExp = true;
    d.DataEnveloppe.CodePostalEnCase = true; // no boxes in the Canadian form
    exp = Address(QStringLiteral("Dupré Anne"), QStringLiteral("3 rue Haute"), QString(),
                  QStringLiteral("H2X 1Y4"), QStringLiteral("Montréal"), QStringLiteral("QC"));
    dest = Address(QStringLiteral("Tremblay Luc"), QStringLiteral("9 rue Est"), QString(),
                   QStringLiteral("G1R 4P5"), QStringLiteral("Québec"), QStringLiteral("QC"));
    d.ExpLand = QStringLiteral("CANADA");
    d.DestLand = QStringLiteral("FRANCE");
    QStringList texts;
    for (const TText& t : Draw())
        texts << t.Text;
    EXPECT_EQ(texts, (QStringList{"Dupré Anne", "3 rue Haute", "Montréal QC  H2X 1Y4", "CANADA",
                                  "Tremblay Luc", "9 rue Est", "Québec QC  G1R 4P5", "FRANCE"}));
}

TEST_F(EnvelopeLines, ThePostalCodeGoesIntoItsBoxesAndTheTownFollowsOnTheRow)
{
    printer.Canvas().SetMeasure(BySize);
    d.DataEnveloppe.CodePostalEnCase = true;
    d.ImprimerPays = true;
    const int offX = X(4);
    const int offY = Y(4);
    const QList<TText> texts = Draw(offX, offY);
    ASSERT_EQ(texts.size(), 10);
    // The smallest size whose height (9.5 dots a point) reaches 8 - 2 mm
    // (142 dots): 15 points.
    const int x0 = X(121) - offX;
    const int y = Y(81) - offY;
    const QString code = QStringLiteral("75001");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(texts[3 + i], (TText{code.mid(i, 1), x0 + i * X(7), y, 15})) << i;
    EXPECT_EQ(texts[8], (TText{QStringLiteral("    Paris"), x0 + 5 * X(7), y, 15}));
    // The country goes back under the recipient, in its size.
    EXPECT_EQ(texts[9].X, X(100) - offX);
    EXPECT_EQ(texts[9].Size, 12);
    // Four printed lines have grown the spacing to 4 x 3 + 3.
    EXPECT_EQ(texts[9].Y, y + 142 + 15);
}

TEST_F(EnvelopeLines, WithoutAPostalCodeTheTownStandsAtTheFirstBoxInTheRecipientsSize)
{
    printer.Canvas().SetMeasure(BySize);
    d.DataEnveloppe.CodePostalEnCase = true;
    dest.CodePostal.clear();
    const QList<TText> texts = Draw();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[3], (TText{QStringLiteral("    Paris"), X(121), Y(81), 12}));
}

TEST(ImprimeCodePostal, SizeFromTwoPointsUpAndOneCharacterPerBox)
{
    auto backend = std::make_shared<TFakePrinterBackend>();
    TPrinter printer(backend);
    printer.Canvas().SetMeasure(BySize);
    TDataEnveloppe l = Layout();
    int x = 0;
    int y = 0;
    printer.BeginDoc();
    EXPECT_EQ(ImprimeCodePostal(printer, QString(), l, 0, 0, x, y), 2);
    l.HCase = 3; // 1 mm: two points reach it already
    EXPECT_EQ(ImprimeCodePostal(printer, QStringLiteral("1"), l, 0, 0, x, y), 3);
    printer.EndDoc();
    EXPECT_EQ(x, MmToDotsX(printer, 121) + MmToDotsX(printer, 7));
    EXPECT_EQ(y, MmToDotsY(printer, 81));
}

// A box taller than any text: the growth ends where the measured height
// stops growing (as Qt's does near 20,200 dots) or where the font is as tall
// as the box. The measure counts its calls and answers a height beyond any
// box after 5,000 of them, so a loop that would never end shows as a size in
// the thousands rather than as a test that never returns.
TEST(ImprimeCodePostal, ATallBoxStopsTheGrowth)
{
    const struct
    {
        const char* Case;
        int Ceiling; // the highest height the measure gives
        int DotsPerPoint;
        quint16 HCase; // mm
        int Size;
    } cases[] = {
        // 100 mm less 2: 2,315 dots. The height stops at 2,000 dots at 200 points.
        {"height stops growing", 2000, 10, 100, 200},
        // At 2 dots a point the text never reaches the box; the font's own
        // height (600 / 72 dots a point) does at 278 points.
        {"font reaches the box", 1000000, 2, 100, 278},
        // 999 mm at 600 dpi, the tallest the file can hold, with Qt's ceiling.
        {"tallest box", 20200, 10, 999, 2020},
    };
    for (const auto& c : cases) {
        auto backend = std::make_shared<TFakePrinterBackend>();
        TPrinter printer(backend);
        int calls = 0;
        printer.Canvas().SetMeasure([&](const TCanvasFont& font, const QString& text, int, int) {
            const int height = ++calls > 5000 ? 1000000000 : std::min(font.Size * c.DotsPerPoint, c.Ceiling);
            return QSize(int(text.size()) * 10, height);
        });
        TDataEnveloppe l = Layout();
        l.HCase = c.HCase;
        int x = 0;
        int y = 0;
        printer.BeginDoc();
        EXPECT_EQ(ImprimeCodePostal(printer, QStringLiteral("75001"), l, 0, 0, x, y), c.Size) << c.Case;
        printer.EndDoc();
        EXPECT_LT(calls, 5000) << c.Case;
    }
}

// ---- The printer around one envelope -----------------------------------------

class EnvelopeJob : public ::testing::Test
{
protected:
    EnvelopeJob()
    {
        d.DataEnveloppe = Layout();
        d.LandCountry = QStringLiteral("France");
    }

    TPrintResult Print(int orientation)
    {
        return ImprimeEnveloppe(printer, d, orientation, TDataAdresse(), dest,
                                [this](int tag, const QString& name) {
                                    prompts << QStringLiteral("%1 %2").arg(tag).arg(name);
                                    return answer;
                                });
    }
    std::optional<TDevMode> Settings() { return printer.DevModeCopy(); }

    TTestEnv env;
    UDeclar& d = env.Decl();
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    TPrinter printer{backend};
    TDataAdresse dest = Address(QStringLiteral("Martin Paul"), QStringLiteral("1 place Ronde"), QString(),
                                QStringLiteral("75001"), QStringLiteral("Paris"));
    QStringList prompts;
    bool answer = true;
};

TEST_F(EnvelopeJob, TheEnvelopesPaperForTheJobAndThePrintersOwnSettingsAfter)
{
    const std::optional<TDevMode> before = Settings();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->PaperSize, QPageSize::A4);

    TPrintResult result = Print(0);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    ASSERT_EQ(backend->Jobs.size(), 1);
    const auto& horizontal = backend->Jobs[0];
    EXPECT_EQ(horizontal.Title, QStringLiteral("Impresion enveloppe Martin Paul"));
    EXPECT_EQ(horizontal.Settings.PaperLength, 1100);
    EXPECT_EQ(horizontal.Settings.PaperWidth, 2200);
    EXPECT_EQ(horizontal.Settings.Orientation, TPrinterOrientation::Portrait);
    EXPECT_EQ(horizontal.Settings.PaperSize, QPageSize::Custom);
    // A4 comes back as A4, not as a paper of the user's of the same size.
    EXPECT_EQ(Settings(), before);

    printer.SetOrientation(TPrinterOrientation::Landscape);
    const std::optional<TDevMode> landscape = Settings();
    result = Print(1);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    const auto& vertical = backend->Jobs[1];
    EXPECT_EQ(vertical.Settings.PaperLength, 2200);
    EXPECT_EQ(vertical.Settings.PaperWidth, 1100);
    EXPECT_EQ(vertical.Settings.Orientation, TPrinterOrientation::Landscape);
    EXPECT_EQ(Settings(), landscape);
    EXPECT_EQ(prompts, (QStringList{"1 Laser Bureau", "3 Laser Bureau"}));
}

TEST_F(EnvelopeJob, ThePaperIsKeptWithinThePrintersLimits)
{
    printer.SetPrinterIndex(2); // Enveloppes Pro: 1270 x 1270 to 2159 x 3556
    d.DataEnveloppe.Largeur = 90;
    d.DataEnveloppe.Hauteur = 60;
    ASSERT_TRUE(Print(0).Ok);
    EXPECT_EQ(backend->Jobs.last().Settings.PaperLength, 1270);
    EXPECT_EQ(backend->Jobs.last().Settings.PaperWidth, 1270);
    d.DataEnveloppe.Largeur = 250;
    d.DataEnveloppe.Hauteur = 400;
    ASSERT_TRUE(Print(0).Ok);
    EXPECT_EQ(backend->Jobs.last().Settings.PaperLength, 3556);
    EXPECT_EQ(backend->Jobs.last().Settings.PaperWidth, 2159);

    // A printer that gives no limits takes the envelope's size as it is.
    printer.SetPrinterIndex(0);
    d.DataEnveloppe.Largeur = 90;
    d.DataEnveloppe.Hauteur = 60;
    ASSERT_TRUE(Print(0).Ok);
    EXPECT_EQ(backend->Jobs.last().Settings.PaperLength, 600);
    EXPECT_EQ(backend->Jobs.last().Settings.PaperWidth, 900);
}

TEST_F(EnvelopeJob, APrinterWithoutLandscapeRefusesAVerticalEnvelopeBeforeAsking)
{
    printer.SetPrinterIndex(1); // Jet Couleur
    const std::optional<TDevMode> before = Settings();
    const TPrintResult result = Print(1);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, QStringLiteral("L' imprimante ne peut pas imprimer en mode paysage !"));
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_TRUE(backend->Jobs.isEmpty());
    EXPECT_EQ(Settings(), before);
    // Lying across the feed it prints.
    EXPECT_TRUE(Print(0).Ok);
}

TEST_F(EnvelopeJob, ACancelledPromptLeavesThePrinterAsItWas)
{
    const std::optional<TDevMode> before = Settings();
    answer = false;
    const TPrintResult result = Print(1);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(backend->Jobs.isEmpty());
    EXPECT_EQ(Settings(), before);
}

TEST_F(EnvelopeJob, AJobThatCannotStartIsReportedAndThePrinterRestored)
{
    const std::optional<TDevMode> before = Settings();
    backend->FailStart = QStringLiteral("Imprimante hors ligne");
    const TPrintResult result = Print(0);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, QStringLiteral("Imprimante hors ligne"));
    EXPECT_EQ(Settings(), before);
}

// ---- Through PDF ----------------------------------------------------------------

class EnvelopePdf : public ::testing::Test
{
protected:
    EnvelopePdf()
    {
        d.DataEnveloppe = Layout();
        d.DataEnveloppe.ImprimeExp = true;
        d.LandCountry = QStringLiteral("France");
    }
    TPrintResult Print(int orientation)
    {
        TPrinter printer(PdfBackend(file, 600, QMarginsF(5, 5, 5, 5)));
        return ImprimeEnveloppe(printer, d, orientation, exp, dest, [](int, const QString&) { return true; });
    }

    TTestEnv env;
    UDeclar& d = env.Decl();
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("enveloppe.pdf"));
    TDataAdresse exp = Address(QStringLiteral("Expediteur"), QStringLiteral("Rue"), QString(),
                               QStringLiteral("44000"), QStringLiteral("Nantes"));
    TDataAdresse dest = Address(QStringLiteral("Destinataire"), QStringLiteral("Place"), QString(),
                                QStringLiteral("75001"), QStringLiteral("Paris"));
};

TEST_F(EnvelopePdf, ThePageIsTheEnvelopeInBothOrientations)
{
    for (const int orientation : {0, 1}) {
        const TPrintResult result = Print(orientation);
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
        const auto info = pdf::Info(file);
        ASSERT_TRUE(info);
        ASSERT_EQ(info->Pages, 1);
        EXPECT_NEAR(pdf::PtToMm(info->PageSizes[0].width()), 220, 0.5) << orientation;
        EXPECT_NEAR(pdf::PtToMm(info->PageSizes[0].height()), 110, 0.5) << orientation;
    }
}

TEST_F(EnvelopePdf, TheSendersFirstLineStandsAtItsPlaceOnThePaper)
{
    ASSERT_TRUE(Print(0).Ok);
    const auto word = pdf::FindWord(file, QStringLiteral("Expediteur"));
    ASSERT_TRUE(word);
    EXPECT_NEAR(pdf::PtToMm(word->Box.left()), 10, 0.5);
    EXPECT_NEAR(pdf::PtToMm(word->Box.top()), 12, 1.0);
    const auto name = pdf::FindWord(file, QStringLiteral("Destinataire"));
    ASSERT_TRUE(name);
    EXPECT_NEAR(pdf::PtToMm(name->Box.left()), 100, 0.5);
}

TEST_F(EnvelopePdf, ThePostalCodeDigitsStandOneBoxApart)
{
    d.DataEnveloppe.CodePostalEnCase = true;
    d.DataEnveloppe.LCase = 7;
    ASSERT_TRUE(Print(0).Ok);
    const QImage page = pdf::PageImage(file, 1, 300);
    ASSERT_FALSE(page.isNull());
    // The row of the boxes: from 1 mm inside the first box, 6 mm high.
    const auto px = [](double mm) { return int(mm * 300 / 25.4); };
    const QImage row = page.copy(QRect(px(120), px(80), px(40), px(8)));
    const auto dark = [](QRgb p) { return qGray(p) < 128; };
    // The left edge of each digit's ink, column by column.
    QList<int> starts;
    bool inInk = false;
    for (int x = 0; x < row.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < row.height() && !ink; ++y)
            ink = dark(row.pixel(x, y));
        if (ink && !inInk) starts << x;
        inInk = ink;
    }
    ASSERT_GE(starts.size(), 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR((starts[i] - starts[i - 1]) * 25.4 / 300, 7, 0.6) << i;
    EXPECT_NEAR(starts[0] * 25.4 / 300, 1, 0.8);
}

// The address list on the recording canvas, to the dot, and once through PDF.
#include "printing/AddressList.h"
#include "ContactBook.h"
#include "FakePrinterBackend.h"
#include "PdfCheck.h"
#include "PlacedTexts.h"
#include "printing/UUtimp32.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TKind = TCanvasOp::TKind;

// The default printer of the fake system: A4 at 600 dpi. Texts are 10 dots
// high per point; each character is 5 dots wide per point, 6 in bold.
class AddressList : public ::testing::Test
{
protected:
    AddressList()
    {
        printer.Canvas().SetMeasure([](const TCanvasFont& font, const QString& text, int, int) {
            return QSize(int(text.size()) * font.Size * (font.Bold() ? 6 : 5), font.Size * 10);
        });
    }

    // Prints the whole book (or Entries) as one job; the pages it made.
    const QList<QList<TCanvasOp>>& Print(const TPrintSelection& entries)
    {
        printer.BeginDoc();
        PrintAddressList(printer, env.Decl(), cfg, entries);
        printer.EndDoc();
        return backend->Jobs.last().Recording->Pages;
    }
    const QList<QList<TCanvasOp>>& Print(const TContactBook& book) { return Print(book.Entries()); }

    static QStringList Bold(const QList<TCanvasOp>& page)
    {
        QStringList texts;
        for (const TCanvasOp& op : page) {
            if (op.Kind == TKind::Text && op.Font.Bold() && op.Font.Size == 10) texts << op.Text;
        }
        return texts;
    }
    TText PageNumber(int n)
    {
        return TText{QStringLiteral("Page %1").arg(n), pageWidth - 472, pageHeight - 354};
    }

    TTestEnv env;
    TPrintCfg cfg;
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    TPrinter printer{backend};
    const int pageWidth = printer.PageWidth();
    const int pageHeight = printer.PageHeight();
};

TDataPerso Full(const QString& nom, const QString& prenom)
{
    TDataPerso p = Contact(nom, prenom);
    p.Adresse1 = QStringLiteral("1 rue A");
    p.CodePostal = QStringLiteral("75001");
    p.Ville = QStringLiteral("Paris");
    p.Pays = QStringLiteral("France");
    p.Tel1 = QStringLiteral("01");
    p.Tel2 = QStringLiteral("09");
    p.Mobile = QStringLiteral("06");
    p.TelPro = QStringLiteral("02");
    p.Poste = QStringLiteral("12");
    p.Fax = QStringLiteral("08");
    p.eMail = QStringLiteral("a@b.fr");
    p.Web = QStringLiteral("www.a.fr");
    return p;
}

} // namespace

// At 600 dpi: 1 mm = 24 dots, 2 mm = 47, 6 mm = 142, 15 mm = 354. A line of
// 10 points (100 dots) advances 124 dots; a letter header (grown to 19
// points, 190 dots, for 8 mm) advances 142 + 190 = 332, its letter centred
// in an 11 mm cell 2 mm from its left edge.
TEST_F(AddressList, ASmallBookIsLaidOutLineByLine)
{
    TDataPerso gaulle = Contact(QStringLiteral("de Gaulle"), QStringLiteral("Charles"));
    gaulle.Tel1 = QStringLiteral("03");
    const TContactBook book(env.Decl(), {Full(QStringLiteral("Adam"), QStringLiteral("Paul")),
                                         Contact(QStringLiteral("Arnaud"), QStringLiteral("Zoé")), gaulle,
                                         Contact(QStringLiteral("Dupont"), QStringLiteral("Jean")),
                                         Contact(QStringLiteral("Martin"))});
    const auto& pages = Print(book);
    ASSERT_EQ(pages.size(), 1);
    const QList<TText> expected = {
        {QStringLiteral("A"), 401, 35},
        {QStringLiteral("Adam  Paul"), 354, 332},
        {QStringLiteral("1 rue A"), 354, 456},
        {QStringLiteral("75001   Paris   France"), 354, 580},
        {QStringLiteral("Tél. principal"), 354, 704},
        {QStringLiteral(":  01"), 1194, 704}, // 14 bold A: 840 dots
        {QStringLiteral("Tél. mobile"), 354, 828},
        {QStringLiteral(":  06"), 1194, 828},
        {QStringLiteral("Tél. bureau"), 354, 952},
        {QStringLiteral(":  02"), 1194, 952},
        {QStringLiteral("Poste"), 1674, 952}, // after "02AAAAAA" in bold
        {QStringLiteral(":  12"), 1974, 952}, // 5 bold A further
        {QStringLiteral("Adresse email"), 354, 1076},
        {QStringLiteral(":  a@b.fr"), 1194, 1076},
        {QStringLiteral("Site Web"), 354, 1200},
        {QStringLiteral(":  www.a.fr"), 1194, 1200},
        {QStringLiteral("Arnaud  Zoé"), 354, 1371},
        // A new initial: 2 mm more; the header at 67 mm. "de Gaulle" is a D.
        {QStringLiteral("D"), 401, 1583 + 35},
        {QStringLiteral("de Gaulle  Charles"), 354, 1921},
        {QStringLiteral("Tél. principal"), 354, 2045},
        {QStringLiteral(":  03"), 1194, 2045},
        {QStringLiteral("Dupont  Jean"), 354, 2216},
        {QStringLiteral("M"), 401, 2433 + 35},
        {QStringLiteral("Martin  "), 354, 2766},
        PageNumber(1),
    };
    EXPECT_EQ(Texts(pages[0]), expected);
}

TEST_F(AddressList, AValueWiderThanThePaperEndsWithAnEllipsisAtItsEdge)
{
    TDataPerso p = Full(QStringLiteral("Adam"), QStringLiteral("Paul"));
    p.Web = QStringLiteral("https://exemple.fr/") + QString(180, u'a');
    p.Adresse1 = QString(35, u'B');
    const TContactBook book(env.Decl(), {p});
    const auto& pages = Print(book);
    ASSERT_EQ(pages.size(), 1);
    for (const TCanvasOp& op : pages[0]) {
        if (op.Kind == TKind::Text) {
            EXPECT_LE(op.Rect.Right, pageWidth) << op.Text.toStdString();
        }
    }
    // 50 dots a character from 1194: as many as fit with the "…".
    const QList<TText> texts = Texts(pages[0]);
    const QString web = QStringLiteral(":  ") + p.Web;
    EXPECT_TRUE(texts.contains(TText{web.left((pageWidth - 1194) / 50 - 1) + u'…', 1194, 1200}));
    // What fits stays whole.
    EXPECT_TRUE(texts.contains(TText{p.Adresse1, 354, 456}));
}

TEST_F(AddressList, TheLetterHeaderIsAFilledCellOverAShadowOneMillimetreOff)
{
    const struct
    {
        bool Fill;
        TColor Cell;
    } cases[] = {{true, 0xE1FFFF}, {false, 0xFFFFFF}};
    for (const auto& c : cases) {
        cfg.Fill = c.Fill;
        const TContactBook book(env.Decl(), {Contact(QStringLiteral("Adam"))});
        const auto& pages = Print(book);
        const QList<TCanvasOp> fills = backend->Jobs.last().Recording->Ops(TKind::FillRect);
        ASSERT_EQ(fills.size(), 2) << c.Fill;
        // The shadow: a 261-dot square (3 mm + the letter) from 16 mm, 1 mm, less a dot.
        EXPECT_EQ(fills[0].Rect, (TRect{378, 24, 637, 283}));
        EXPECT_EQ(fills[0].Brush.Color, 0xDEDEDEu);
        // The cell: 11 mm square at 15 mm, 0 mm, inside its one-dot frame.
        EXPECT_EQ(fills[1].Rect, (TRect{355, 1, 613, 259}));
        EXPECT_EQ(fills[1].Brush.Color, c.Cell) << c.Fill;
        ASSERT_FALSE(pages[0].isEmpty());
        const QList<TCanvasOp> lines = backend->Jobs.last().Recording->Ops(TKind::Line);
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines[0].Pen.Color, 0xDEDEDEu);
        EXPECT_EQ(lines[7].Pen.Color, 0u);
        // The letter in the data font, bold, without background.
        const QList<TCanvasOp> texts = backend->Jobs.last().Recording->Ops(TKind::Text);
        EXPECT_EQ(texts[0].Font, (TCanvasFont{QStringLiteral("Arial"), 19, 0, fsBold}));
        EXPECT_EQ(texts[0].Brush.Style, TBrushStyle::Clear);
        EXPECT_EQ(texts[1].Font, (TCanvasFont{QStringLiteral("Times New Roman"), 10, 0x808080, 0}));
    }
}

TEST_F(AddressList, TheOptionsChooseTheLines)
{
    const struct
    {
        const char* Name;
        bool Options[5];
        QStringList Labels;
    } cases[] = {
        {"defaults",
         {false, true, false, true, true},
         {"Tél. principal", "Tél. mobile", "Tél. bureau", "Poste", "Adresse email", "Site Web"}},
        {"all",
         {true, true, true, true, true},
         {"Tél. principal", "Tél. secondaire", "Tél. mobile", "Tél. bureau", "Poste", "Fax", "Adresse email",
          "Site Web"}},
        {"none", {false, false, false, false, false}, {"Tél. principal", "Tél. mobile"}},
    };
    const TContactBook book(env.Decl(), {Full(QStringLiteral("Adam"), QStringLiteral("Paul"))});
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i)
            cfg.SetPrintOption(i, c.Options[i]);
        EXPECT_EQ(Bold(Print(book)[0]), c.Labels) << c.Name;
    }
}

TEST_F(AddressList, BlankLinesAreLeftOutAndCanadaWritesTheTownFirst)
{
    TDataPerso montreal = Contact(QStringLiteral("Roy"), QStringLiteral("Luc"));
    montreal.Adresse2 = QStringLiteral("12 rue Sherbrooke");
    montreal.Ville = QStringLiteral("Montréal");
    montreal.Pays = QStringLiteral("QC");
    montreal.CodePostal = QStringLiteral("H2X 1Y4");
    TDataPerso blank = Contact(QStringLiteral("Vide"));
    blank.Adresse1 = QStringLiteral("   ");
    blank.Pays = QStringLiteral(" ");
    const struct
    {
        const char* Country;
        TDataPerso Person;
        QStringList Lines;
    } cases[] = {
        {"France", montreal, {"Roy  Luc", "12 rue Sherbrooke", "H2X 1Y4   Montréal   QC"}},
        {"Canada", montreal, {"Roy  Luc", "12 rue Sherbrooke", "Montréal,   QC  H2X 1Y4"}},
        {"France", blank, {"Vide  "}},
        {"canada", blank, {"Vide  "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressBlockLines(c.Person, QString::fromLatin1(c.Country)), c.Lines) << c.Country;

    // A name of 25 characters keeps two blanks before the first name.
    EXPECT_EQ(AddressBlockLines(Contact(QString(25, QLatin1Char('N')), QStringLiteral("Anne")), QString()),
              QStringList{QString(25, QLatin1Char('N')) + QStringLiteral("  Anne")});
}

// The printable height is 289 mm (6828 dots): a block starts on a new page
// from 5529 (55 mm above the bottom), and nothing may run below 6474, where
// the page number stands.
TEST_F(AddressList, PagesBreakBeforeTheBottomReserveAndBeforeABlockThatWouldCrossThePageNumber)
{
    ASSERT_EQ(pageHeight, 6828);
    QList<TDataPerso> contacts;
    for (int i = 0; i < 32; ++i)
        contacts.append(Contact(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'))));
    TDataPerso tall = Full(QStringLiteral("B30"), QStringLiteral("Grand")); // 11 lines, 1364 dots
    tall.Adresse2 = QStringLiteral("Bâtiment C");

    // Names of one line, 171 dots apart: the 31st starts at 5462, within the
    // reserve; the 32nd would start at 5633.
    {
        const TContactBook book(env.Decl(), contacts);
        const auto& pages = Print(book);
        ASSERT_EQ(pages.size(), 2);
        const QList<TText> first = Texts(pages[0]);
        EXPECT_EQ(first[first.size() - 2], (TText{QStringLiteral("B30  "), 354, 332 + 30 * 171}));
        EXPECT_EQ(first.last(), PageNumber(1));
        // The page after goes on with the same letter: no header.
        const QList<TText> second = Texts(pages[1]);
        EXPECT_EQ(second.first(), (TText{QStringLiteral("B31  "), 354, 0}));
        EXPECT_EQ(second.last(), PageNumber(2));
        EXPECT_TRUE(backend->Jobs.last().Recording->Ops(TKind::FillRect, 1).isEmpty());
    }
    // A tall block at the same place would run to 6802: it goes to the next page.
    contacts[30] = tall;
    {
        const TContactBook book(env.Decl(), contacts);
        const auto& pages = Print(book);
        ASSERT_EQ(pages.size(), 2);
        const QList<TText> first = Texts(pages[0]);
        EXPECT_EQ(first[first.size() - 2], (TText{QStringLiteral("B29  "), 354, 332 + 29 * 171}));
        EXPECT_EQ(Texts(pages[1]).first(), (TText{QStringLiteral("B30  Grand"), 354, 0}));
        for (const TText& t : Texts(pages[1])) {
            if (!t.Text.startsWith(QLatin1String("Page"))) {
                EXPECT_LE(t.Y + 100, pageHeight - 354) << t.Text.toStdString();
            }
        }
    }
}

TEST_F(AddressList, UnreadableContactsAndEmptyEntriesStartNoGroup)
{
    const TContactBook book(env.Decl(), {Contact(QStringLiteral("Adam")), Contact(QStringLiteral("Zola"))});
    TPrintSelection entries = book.Entries();
    entries.insert(1, TPrintEntry{QStringLiteral("Xavier"), 99}); // no such record
    entries.insert(1, TPrintEntry{QString(), 0});                 // Adam again, no initial
    const QList<TText> texts = Texts(Print(entries)[0]);
    QStringList shown;
    for (const TText& t : texts)
        shown << t.Text;
    EXPECT_EQ(shown, (QStringList{"A", "Adam  ", "Adam  ", "Z", "Zola  ", "Page 1"}));
}

TEST_F(AddressList, APaperLessThan100MillimetresHighGetsNothing)
{
    printer.SetPaperLength(990);
    const TContactBook book(env.Decl(), {Contact(QStringLiteral("Adam"))});
    const auto& pages = Print(book);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].isEmpty());
}

// ---- Through PDF ------------------------------------------------------------

TEST(AddressListPdf, TheListStands15MillimetresInAndNumbersItsPageAtTheBottomRight)
{
    TTestEnv env;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.pdf"));
    TPrinter printer(PdfBackend(file)); // A4, 5 mm margins
    const TContactBook book(env.Decl(), {Contact(QStringLiteral("Dupont"), QStringLiteral("Jean"))});
    const TPrintCfg cfg;
    const TPrintResult result = RunPrintJob(printer, QStringLiteral("Répertoire Kestrova"), [&](TPrinter& p) {
        PrintAddressList(p, env.Decl(), cfg, book.Entries());
    });
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();

    const auto name = pdf::FindWord(file, QStringLiteral("Dupont"));
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->Box.left(), pdf::MmToPt(5 + 15), 1.0);
    const auto page = pdf::FindWord(file, QStringLiteral("Page"));
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->Box.left(), pdf::MmToPt(210 - 5 - 20), 1.0);
    EXPECT_NEAR(page->Box.top(), pdf::MmToPt(297 - 5 - 15), 1.5);
    EXPECT_TRUE(pdf::FindWord(file, QStringLiteral("1")));

    // The letter's cell is framed in black; its shadow shows 1 mm right of
    // and below it.
    const int dpi = 400;
    const QImage image = pdf::PageImage(file, 1, dpi);
    ASSERT_FALSE(image.isNull());
    const auto mm = [dpi](int pixels) { return pixels * 25.4 / dpi; };
    // The header alone: the name line starts 14 mm below it.
    const QRect region(0, 0, int(40 * dpi / 25.4), int(18 * dpi / 25.4));
    const QImage corner = image.copy(region);
    const QRect frame = pdf::InkBounds(corner, [](QRgb p) { return pdf::Near(p, qRgb(0, 0, 0), 60); });
    const QRect shadow =
        pdf::InkBounds(corner, [](QRgb p) { return pdf::Near(p, qRgb(0xDE, 0xDE, 0xDE), 3); });
    ASSERT_FALSE(frame.isNull());
    ASSERT_FALSE(shadow.isNull());
    EXPECT_NEAR(mm(frame.left()), 5 + 15, 0.3);
    EXPECT_NEAR(mm(frame.top()), 5, 0.3);
    EXPECT_NEAR(mm(shadow.right() - frame.right()), 1, 0.3);
    EXPECT_NEAR(mm(shadow.bottom() - frame.bottom()), 1, 0.3);
    EXPECT_NEAR(mm(shadow.left() - frame.left()), 1, 0.3);
}

/*
 * Lays out the printed address list. PrintAddressList reads each selected contact and builds its
 * lines with BlockLines: the AddressBlockLines texts, then the labelled phone, e-mail and web
 * lines the configuration allows. It then decides whether the block, with any new letter header,
 * still fits above the page number, and draws it with PrintLetterHeader and PrintBlock. A running
 * y in dots and the page number n are passed by reference through these calls. The helpers change
 * the shared canvas font, so the block font is set again after each header.
 */
#include "printing/AddressList.h"

#include "printing/UUtimp32.h"
#include "printing/UtImp32b.h"
#include "shared/FilePerso.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

namespace {

// Left edge, in mm, of every block and letter header.
constexpr double kLeftMm = 15;
constexpr TColor kShadowColor = 0xDEDEDE;
// A header font that never reaches the height asked for (a broken font)
// must not grow for ever.
constexpr int kMaxHeaderPoints = 400;

void SetBlockFont(TCanvas& canvas, const TPrintCfg& cfg)
{
    // Blocks are drawn at 10 points, regular, with a clear brush so text leaves its background
    // untouched.
    canvas.Font = TCanvasFont{cfg.TitleFontName, 10, cfg.TitleFontColor, 0};
    canvas.Brush.Style = TBrushStyle::Clear;
}

// The letter headers' font: the data font, bold, grown from 2 points until
// a "Q" is 8 mm high.
TCanvasFont LetterHeaderFont(TPrinter& printer, const TPrintCfg& cfg)
{
    TCanvas& canvas = printer.Canvas();
    canvas.Font = TCanvasFont{cfg.DataFontName, 2, cfg.DataFontColor, fsBold};
    const int height = MmToDotsY(printer, 8);
    // The size rises one point at a time and stops at the first size whose "Q" reaches 8 mm, or at
    // the cap.
    while (canvas.TextHeight(QStringLiteral("Q")) < height && canvas.Font.Size < kMaxHeaderPoints)
        ++canvas.Font.Size;
    return canvas.Font;
}

// One line of a block: a plain text, or a bold label with its value (and,
// on the office phone line, the extension).
struct TBlockLine
{
    QString Text; // plain line; the value of a labelled one
    QString Label;
    QString TelPro; // the office phone line: its number, to place "Poste"
    QString Poste;
    // One mm of gap plus the height of the line's text, so the last line of a block carries a
    // trailing gap.
    int Advance = 0; // dots down to the next line
};

struct TBlockMeasures
{
    // The value column starts this far right of the label.
    int LabelWidth = 0; // 14 capital A in bold
    int PosteGap = 0;   // 5 capital A in bold
};

QList<TBlockLine> BlockLines(TPrinter& printer, const TDataPerso& p, const TPrintCfg& cfg,
                             const QString& landCountry)
{
    TCanvas& canvas = printer.Canvas();
    const int gap = MmToDotsY(printer, 1);
    QList<TBlockLine> lines;
    for (const QString& text : AddressBlockLines(p, landCountry)) {
        TBlockLine line;
        line.Text = text;
        line.Advance = gap + canvas.TextHeight(text);
        lines.append(line);
    }
    // The main and mobile phones always print when they are not blank; the other lines follow
    // cfg's Print0 to Print4 flags.
    const struct
    {
        const char16_t* Label;
        const QString& Field;
        bool Printed;
        bool Office;
    } phones[] = {
        {u"Tél. principal", p.Tel1, true, false}, {u"Tél. secondaire", p.Tel2, cfg.Print0, false},
        {u"Tél. mobile", p.Mobile, true, false},  {u"Tél. bureau", p.TelPro, cfg.Print1, true},
        {u"Fax", p.Fax, cfg.Print2, false},       {u"Adresse email", p.eMail, cfg.Print3, false},
        {u"Site Web", p.Web, cfg.Print4, false},
    };
    for (const auto& phone : phones) {
        if (!phone.Printed || phone.Field.trimmed().isEmpty()) continue;
        TBlockLine line;
        line.Label = QString::fromUtf16(phone.Label);
        line.Text = phone.Field;
        // The extension is kept only on the office line and only when it is not blank; PrintBlock
        // tests Poste to decide whether to draw it.
        if (phone.Office && !p.Poste.trimmed().isEmpty()) {
            line.TelPro = p.TelPro;
            line.Poste = p.Poste;
        }
        // The advance is measured on the value, not on the label.
        line.Advance = gap + canvas.TextHeight(phone.Field);
        lines.append(line);
    }
    return lines;
}

void PrintBlock(TPrinter& printer, const QList<TBlockLine>& lines, const TBlockMeasures& m, int& y)
{
    TCanvas& canvas = printer.Canvas();
    const int x = MmToDotsX(printer, kLeftMm);
    for (const TBlockLine& line : lines) {
        if (line.Label.isEmpty()) {
            PrintTextOnPage(printer, x, y, line.Text);
        } else {
            canvas.Font.Style = fsBold;
            PrintTextOnPage(printer, x, y, line.Label);
            canvas.Font.Style = 0;
            PrintTextOnPage(printer, x + m.LabelWidth, y, QStringLiteral(":  ") + line.Text);
            if (!line.Poste.isEmpty()) {
                canvas.Font.Style = fsBold;
                // "Poste" starts after the office number's width plus six capital A, measured in
                // bold because the style is set first.
                const int xp = x + m.LabelWidth + canvas.TextWidth(line.TelPro + QStringLiteral("AAAAAA"));
                PrintTextOnPage(printer, xp, y, QStringLiteral("Poste"));
                canvas.Font.Style = 0;
                PrintTextOnPage(printer, xp + m.PosteGap, y, QStringLiteral(":  ") + line.Poste);
            }
        }
        y += line.Advance;
    }
}

// Sum of the advances, trailing gap of the last line included; the caller subtracts it when
// testing the fit.
int BlockHeight(const QList<TBlockLine>& lines)
{
    int height = 0;
    for (const TBlockLine& line : lines)
        height += line.Advance;
    return height;
}

} // namespace

QStringList AddressBlockLines(const TDataPerso& p, const QString& landCountry)
{
    QStringList lines;
    // The surname keeps at most 27 characters including two trailing blanks, so a 26-letter
    // surname is followed by one blank; the whole line is cut at 52.
    lines << QString(QString(p.Nom + QStringLiteral("  ")).left(27) + p.Prenom).left(52);
    QString town;
    if (IsCanada(landCountry)) {
        // Pays holds the province in that layout.
        town = p.Ville.trimmed();
        if (!town.isEmpty()) town += QLatin1Char(',');
        town += QStringLiteral("   ") + p.Pays + QStringLiteral("  ") + p.CodePostal;
    } else {
        // left() only truncates and never pads. For example, "75001" and "Paris" give "75001
        // Paris   " followed by Pays: the postcode is capped at 10 characters, the town line at
        // 30, then 33, then 53.
        town = QString(p.CodePostal + QStringLiteral("   ")).left(10);
        town = QString(town + p.Ville).left(30);
        town = QString(town + QStringLiteral("   ")).left(33);
        town = QString(town + p.Pays).left(53);
    }
    // A blank address or town line is dropped; the name line is always kept.
    for (const QString& line : {p.Adresse1, p.Adresse2, town}) {
        if (!line.trimmed().isEmpty()) lines << line;
    }
    return lines;
}

void PrintPageNumber(TPrinter& printer, int& n)
{
    // 0 means no page has been started, so an empty list prints no number.
    if (n == 0) return;
    TCanvas& canvas = printer.Canvas();
    canvas.Font.Size = 8;
    canvas.Font.Style = fsItalic;
    PrintText(printer, printer.PageWidth() - MmToDotsX(printer, 20),
              printer.PageHeight() - MmToDotsY(printer, 15), QStringLiteral("Page ") + QString::number(n));
    // The block size and style are set back; the font name is left unchanged.
    canvas.Font.Size = 10;
    canvas.Font.Style = 0;
    ++n;
}

void PrintLetterHeader(TPrinter& printer, QChar initial, const TPrintCfg& cfg, double x, double y)
{
    TCanvas& canvas = printer.Canvas();
    const TColor keptBrush = canvas.Brush.Color;
    LetterHeaderFont(printer, cfg);
    // The cell is white unless the configuration asks for a fill.
    const TColor cellColor = cfg.Fill ? cfg.FillColor : 0xFFFFFF;
    canvas.Brush.Color = cellColor;
    const int dx = MmToDotsX(printer, x + 1);
    const int dy = MmToDotsY(printer, y + 1);
    // The square's side is 3 mm plus the height of "Q" in the header font, in dots; 388 and 389
    // turn it back to whole mm for the cell.
    const int side = MmToDotsY(printer, 3) + canvas.TextHeight(QStringLiteral("Q"));
    const int hc = DotsToMmY(printer, side);
    const int wc = DotsToMmX(printer, side);
    // The grey box sits 1 mm right and below the cell's corner, less one dot, and is drawn before
    // the cell so the cell covers it and leaves a shadow.
    PrintBox(printer, dx - 1, dy - 1, side, side, kShadowColor, false, true, kShadowColor);
    PrintTextCell(printer, QString(initial), cellColor, x, y, wc, hc, false, true);
    // Only the brush colour is restored; the header font stays on the canvas.
    canvas.Brush.Color = keptBrush;
}

void PrintAddressList(TPrinter& printer, UDeclar& d, const TPrintCfg& cfg, const TPrintSelection& entries,
                      const TPrintProgress& progress)
{
    TCanvas& canvas = printer.Canvas();
    // The block font is set even before the paper test, so the canvas is left as promised on short
    // paper too.
    SetBlockFont(canvas, cfg);
    if (PhysicalHeightMm(printer) < kMinListPaperHeightMm) return;

    // A block may not start in the last 55 mm of the page.
    const int limit = printer.PageHeight() - MmToDotsY(printer, 55);
    // Nothing is drawn below the top of the page number.
    const int bottom = printer.PageHeight() - MmToDotsY(printer, 15);
    const int lineGap = MmToDotsY(printer, 1);
    const int blockGap = MmToDotsY(printer, 2);
    const int headerAdvance = MmToDotsY(printer, 6);
    const TCanvasFont headerFont = LetterHeaderFont(printer, cfg);
    // LetterHeaderFont left the header font on the canvas.
    SetBlockFont(canvas, cfg);
    TBlockMeasures measures;
    canvas.Font.Style = fsBold;
    measures.LabelWidth = canvas.TextWidth(QString(14, QLatin1Char('A')));
    measures.PosteGap = canvas.TextWidth(QString(5, QLatin1Char('A')));
    canvas.Font.Style = 0;

    int y = 0;
    int n = 0;
    QChar initial;
    bool firstGroup = true;
    const qsizetype total = entries.size();
    for (qsizetype i = 0; i < total; ++i) {
        // n becomes 1 at the first entry, even an unreadable one, so the final page number is
        // printed whenever the selection has entries.
        if (n == 0) n = 1;
        const TPrintEntry& entry = entries.at(i);
        // A contact that cannot be read is left out, its header with it.
        if (ReadPersoRecord(d, entry.RecIndex, d.DataPerso)) {
            const QList<TBlockLine> lines = BlockLines(printer, d.DataPerso, cfg, d.LandCountry);
            // Initials are compared as the main window's tabs list them:
            // "de Gaulle" belongs with "Dupont".
            const QChar c = entry.Text.isEmpty() ? QChar() : UpperChar(entry.Text.at(0));
            // An entry with empty text never opens a group and keeps the current initial.
            const bool newGroup = !entry.Text.isEmpty() && (firstGroup || c != initial);
            int headerHeight = 0;
            if (newGroup) {
                canvas.Font = headerFont;
                // Same height as the header will take at 449 and 454: a block gap except for the
                // first group, then the header advance and the capital's height.
                headerHeight = (firstGroup ? 0 : blockGap) + headerAdvance + canvas.TextHeight(QString(c));
                SetBlockFont(canvas, cfg);
            }
            int gap = y > 0 ? blockGap : 0;
            // A header and block that would run over the page number go
            // to the next page, as do those that start in the bottom reserve.
            const int end = y + gap + headerHeight + BlockHeight(lines) - lineGap;
            // A block starting at the top of a page is always drawn, even when it is too tall, so
            // one oversized block cannot cause endless new pages.
            if (y > 0 && (y + gap >= limit || end > bottom)) {
                PrintPageNumber(printer, n);
                printer.NewPage();
                y = 0;
                gap = 0;
            }
            y += gap;
            if (newGroup) {
                if (!firstGroup) y += blockGap;
                firstGroup = false;
                initial = c;
                // kLeftMm goes through dots and back so the header lines up with the blocks' left
                // edge in dots.
                PrintLetterHeader(printer, c, cfg, DotsToMmX(printer, MmToDotsX(printer, kLeftMm)),
                                  DotsToMmY(printer, y));
                y += headerAdvance + canvas.TextHeight(QString(c));
                SetBlockFont(canvas, cfg);
            }
            PrintBlock(printer, lines, measures, y);
        }
        // Progress counts every entry, the unreadable ones included, from 1 to total.
        if (progress) progress(i + 1, total);
    }
    PrintPageNumber(printer, n);
}

/*
 * Lays out and draws contact cards. PrintCards walks the selection, reads each record into
 * d.DataPerso, decides where pages break and passes the contact to PrintCard with a running top Y
 * in millimetres. PrintCard computes its gaps from the printer's resolution and places seven label
 * rows in dots. It draws the labels in the title font with a clear brush, then the address box,
 * the framed value cells and the photo in the data font, and moves Y on. It restores the canvas
 * brush on return but leaves the canvas font set to the data font.
 */
#include "printing/CardPrinting.h"
#include "shared/ContactPhoto.h"

#include "platform/FileNames.h"
#include "printing/UUtimp32.h"
#include "printing/UtImp32b.h"
#include "shared/ContactEntry.h"
#include "shared/FilePerso.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"

namespace {

// The text whose height measures a font.
const QString kMeasureText = QStringLiteral("Ip");

} // namespace

TCardLayout InitCardLayout(TPrinter& printer)
{
    TCardLayout layout;
    // Recomputed on every card, since dots per millimetre follow the current printer's resolution.
    layout.GapY = MmToDotsY(printer, 2);
    layout.PrenomGap = MmToDotsX(printer, 21);
    layout.PhotoGap = MmToDotsX(printer, 23);
    layout.ColumnGap = MmToDotsX(printer, 4);
    return layout;
}

QString NumDateToStr(NumDate code)
{
    quint16 day = 0;
    quint16 month = 0;
    // Zero gives an empty text without asking NumDateToDayMonth; a code it rejects gives the same.
    if (code == 0 || !NumDateToDayMonth(code, day, month)) return QString();
    return DayMonthToStr(day, month);
}

void PrintCard(TPrinter& printer, const UDeclar& d, const TDataPerso& contact, const TPrintCfg& cfg,
               double& y)
{
    const TCardLayout layout = InitCardLayout(printer);
    const int g = layout.GapY;
    TCanvas& canvas = printer.Canvas();
    const TCanvasBrush keptBrush = canvas.Brush;
    // Labels are drawn without a background; the kept brush is put back at the end.
    canvas.Brush.Style = TBrushStyle::Clear;

    canvas.Font =
        TCanvasFont{cfg.TitleFontName, int(cfg.TitleFontSize), cfg.TitleFontColor, cfg.TitleFontStyle};
    const int rowHeight = MmToDotsY(printer, TCardLayout::RowHeight);
    // The test needs 3 points or more before each decrement, so the title font stops at 2 points
    // at the least.
    while (canvas.TextHeight(kMeasureText) > rowHeight && canvas.Font.Size >= 3)
        --canvas.Font.Size;
    // With Qt's metrics the height is the font's line height, whatever the text.
    const int th = canvas.TextHeight(kMeasureText);

    const int x0 = MmToDotsX(printer, TCardLayout::LeftMm);
    const int xPrenom = x0 + MmToDotsX(printer, TCardLayout::NameWidth) + layout.PrenomGap;
    const int xCol2 = x0 + MmToDotsX(printer, TCardLayout::PhoneWidth) + layout.ColumnGap;
    const int xCol3 = xCol2 + MmToDotsX(printer, TCardLayout::PhoneWidth) + layout.ColumnGap;
    const int xDate2 = x0 + MmToDotsX(printer, TCardLayout::DateWidth) + layout.ColumnGap;
    const int xDate3 = xDate2 + MmToDotsX(printer, TCardLayout::DateWidth) + layout.ColumnGap;

    int r[8] = {};
    // r holds the top of each label row in dots, with r[0] unused; the first row starts 7 mm below
    // Y.
    r[1] = MmToDotsY(printer, y + 7);
    // A row lies below the previous label (th), its gaps and its value row, or the address box
    // after row 2: with th 100, g 40 and a 140-dot row, r[2] = r[1] + 360.
    r[2] = r[1] + th + 3 * g + rowHeight;
    r[3] = r[2] + th + 3 * g + MmToDotsY(printer, TCardLayout::AddressHeight);
    // Rows 4 to 7 are separated by two gaps instead of three.
    for (int k = 4; k <= 7; ++k)
        r[k] = r[k - 1] + th + 2 * g + rowHeight;

    const struct
    {
        QString Text;
        int X;
        int Row;
    } labels[] = {
        {QStringLiteral("Nom"), x0, 1},
        {QStringLiteral("Prénom"), xPrenom, 1},
        {QStringLiteral("Adresse"), x0, 2},
        {QStringLiteral("Téléphone primaire"), x0, 3},
        {QStringLiteral("Téléphone secondaire"), xCol2, 3},
        {QStringLiteral("Mobile"), xCol3, 3},
        {QStringLiteral("Téléphone bureau"), x0, 4},
        {QStringLiteral("Poste"), xCol2, 4},
        {QStringLiteral("Fax"), xCol3, 4},
        {QStringLiteral("Adresse email"), x0, 5},
        {QStringLiteral("Site Web"), x0, 6},
        {QStringLiteral("Anniversaire"), x0, 7},
        {QStringLiteral("Fête"), xDate2, 7},
        {contact.Description, xDate3, 7},
    };
    for (const auto& label : labels)
        PrintTextOnPage(printer, label.X, r[label.Row], label.Text);

    int dRow[8] = {};
    // A value cell starts one label height and one gap below the top of its label.
    for (int k = 1; k <= 7; ++k)
        dRow[k] = r[k] + th + g;

    canvas.Font = TCanvasFont{cfg.DataFontName, int(cfg.DataFontSize), cfg.DataFontColor, cfg.DataFontStyle};
    // The data must fit inside a cell, its frame aside; a font that never
    // gets that small stops at 1 point.
    while (canvas.TextHeight(kMeasureText) > rowHeight - 4 && canvas.Font.Size > 1)
        --canvas.Font.Size;
    const int dh = canvas.TextHeight(kMeasureText);

    const int boxHeight = MmToDotsY(printer, TCardLayout::AddressHeight);
    PrintBox(printer, x0, dRow[2], MmToDotsX(printer, TCardLayout::AddressWidth), boxHeight, cfg.FillColor,
             cfg.Ctl3D, cfg.Fill, 0);
    // Four address lines share the box with five equal gaps: a 600-dot box and 100-dot lines give
    // lg 40 and lines at 40, 180, 320 and 460 from its top. A font too tall for that leaves lg at
    // 1.
    int lg = (boxHeight - 4 * dh) / 5;
    if (lg <= 0) lg = 1;
    // With a fill, the address text is drawn on the box's fill colour.
    if (cfg.Fill) {
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = cfg.FillColor;
    }
    const int xa = x0 + MmToDotsX(printer, 2);
    // The address ends inside its box, as the cells' values do.
    const int boxRight = x0 + MmToDotsX(printer, TCardLayout::AddressWidth) - MmToDotsX(printer, 1);
    const auto lineY = [&](int i) { return dRow[2] + lg + i * (dh + lg); };
    const auto address = [&](int x, int i, const QString& text) {
        PrintTextUpTo(printer, x, lineY(i), text, boxRight);
    };
    address(xa, 0, contact.Adresse1);
    address(xa, 1, contact.Adresse2);
    if (IsCanada(d.LandCountry)) {
        // Pays holds the province in that layout.
        address(xa, 2, contact.Ville + QLatin1Char(','));
        // The province starts 5 mm after the town's width, measured in the data font without the
        // comma.
        address(xa + canvas.TextWidth(contact.Ville) + MmToDotsX(printer, 5), 2, contact.Pays);
        address(xa, 3, contact.CodePostal);
    } else {
        address(xa, 2, contact.CodePostal);
        // The town starts 9 mm after the postal code's width.
        address(xa + canvas.TextWidth(contact.CodePostal) + MmToDotsX(printer, 9), 2, contact.Ville);
        address(xa, 3, contact.Pays);
    }

    const int px = x0 + MmToDotsX(printer, TCardLayout::AddressWidth) + layout.PhotoGap;
    // This works out one gap below the top of the address label, th higher than the address box
    // itself.
    const int py = dRow[1] + rowHeight + 3 * g;

    const struct
    {
        QString Text;
        int X;
        int Row;
        int Width;
    } cells[] = {
        {contact.Nom, x0, 1, TCardLayout::NameWidth},
        {contact.Prenom, xPrenom, 1, TCardLayout::NameWidth},
        {contact.Tel1, x0, 3, TCardLayout::PhoneWidth},
        {contact.Tel2, xCol2, 3, TCardLayout::PhoneWidth},
        {contact.Mobile, xCol3, 3, TCardLayout::PhoneWidth},
        {contact.TelPro, x0, 4, TCardLayout::PhoneWidth},
        {contact.Poste, xCol2, 4, TCardLayout::PosteWidth},
        {contact.Fax, xCol3, 4, TCardLayout::PhoneWidth},
        {contact.eMail, x0, 5, TCardLayout::MailWidth},
        {contact.Web, x0, 6, TCardLayout::MailWidth},
        {NumDateToStr(contact.DateAniv), x0, 7, TCardLayout::DateWidth},
        {NumDateToStr(contact.DateFete), xDate2, 7, TCardLayout::DateWidth},
        {NumDateToStr(contact.DateAutre), xDate3, 7, TCardLayout::DateWidth},
    };
    // PrintTextCell takes millimetres, so the dot positions are converted back; widths and the row
    // height are already in mm.
    for (const auto& cell : cells)
        PrintTextCell(printer, cell.Text, cfg.FillColor, DotsToMmX(printer, cell.X),
                      DotsToMmY(printer, dRow[cell.Row]), cell.Width, TCardLayout::RowHeight, cfg.Ctl3D,
                      cfg.Fill);

    // The photo is only ever a file of the data folder.
    if (cfg.Photo && IsBarePhotoName(contact.Photo))
        PrintBitmapFile(printer, platform::FindFileNoCase(d.PersodatDir, contact.Photo),
                        DotsToMmX(printer, px), DotsToMmY(printer, py), TCardLayout::PhotoWidth,
                        TCardLayout::PhotoHeight);

    canvas.Brush = keptBrush;
    // dRow[7] counts from the top of the printable area, so it already includes the card's
    // starting Y and its 7 mm offset.
    y += DotsToMmY(printer, dRow[7]);
}

void PrintCards(TPrinter& printer, UDeclar& d, const TPrintCfg& cfg, const TPrintSelection& entries,
                bool oneCardPerPage, const TPrintProgress& progress)
{
    double y = 0;
    int n = 0; // cards on the current page
    const qsizetype total = entries.size();
    for (qsizetype i = 0; i < total; ++i) {
        if (ReadPersoRecord(d, entries.at(i).RecIndex, d.DataPerso)) {
            // In two-per-page mode a third card starts a new page.
            if (!oneCardPerPage && n == 2) {
                y = 0;
                printer.NewPage();
                n = 0;
            }
            // With one card per page or a page under 280 mm, each card starts at the top. The
            // first card of the job uses the current page and sets n to 1, so later cards each get
            // a new page. In two-per-page mode on a short page, the check above has already broken
            // the page and reset n, and this branch only sets n back to 1.
            if (oneCardPerPage || DotsToMmY(printer, printer.PageHeight()) < 280) {
                y = 0;
                if (n != 0)
                    printer.NewPage();
                else
                    n = 1;
            }
            PrintCard(printer, d, d.DataPerso, cfg, y);
            if (!oneCardPerPage) {
                // Leaves 10 mm before the next card on the same page.
                y += 10;
                ++n;
            }
        }
        // Progress counts every entry, including records that could not be read.
        if (progress) progress(i + 1, total);
    }
}

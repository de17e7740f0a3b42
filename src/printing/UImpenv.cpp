/*
 * Prints one envelope. ImprimeEnveloppe saves the printer's device and settings and, for a
 * vertical envelope, checks that landscape is accepted. It asks the presentation prompt, fits the
 * paper to the envelope within the printer's limits, and runs a job that calls DrawEnveloppe.
 * DrawEnveloppe writes the optional sender block and the recipient block line by line through
 * TLinePrinter, with the postal code optionally placed one character per box by ImprimeCodePostal.
 * The saved settings are put back on every exit, including cancellation and failure.
 */
#include "printing/UImpenv.h"
#include "shared/gui/Hourglass.h"

#include "printing/Fiche_Presentation.h"
#include "printing/UUtimp32.h"
#include "printing/UtImp32b.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

#include <algorithm>
#include <memory>

namespace {

// The town line: "town province  code" in Canada, else "code       town".
QString TownLine(const TDataAdresse& a, bool canada)
{
    if (canada) return a.Ville + QLatin1Char(' ') + a.Pays + QStringLiteral("  ") + a.CodePostal;
    return a.CodePostal + QStringLiteral("       ") + a.Ville;
}

// Each line advances by its height and the spacing S; a blank line keeps
// its place at the height of "QÉ".
struct TLinePrinter
{
    TPrinter& Printer;
    int X = 0;
    int Y = 0;
    int S = 0;

    // On recipient lines S grows by interLigne at each printed line, so the gaps widen down the
    // block: with S starting at 2 and interLigne 2, the gaps are 4, 6, 8. Blank lines leave S
    // unchanged.
    void Line(const QString& text, bool recipient, int interLigne)
    {
        TCanvas& canvas = Printer.Canvas();
        if (text.trimmed().isEmpty()) {
            Y += canvas.TextHeight(QStringLiteral("QÉ")) + S;
            return;
        }
        PrintText(Printer, X, Y, text);
        if (recipient) S += interLigne;
        Y += canvas.TextHeight(text) + S;
    }
};

} // namespace

QString LandscapeRefusedMessage()
{
    return QStringLiteral("L' imprimante ne peut pas imprimer en mode paysage !");
}

bool ShowPresentationPrompt(const UDeclar& d, int tag, const QString& printerDisplayName)
{
    const auto prompt = std::make_unique<TFiche_Presentation>(d);
    prompt->SetTag(tag, printerDisplayName);
    return prompt->exec() == QDialog::Accepted;
}

int ImprimeCodePostal(TPrinter& printer, const QString& code, const TDataEnveloppe& layout, int offX,
                      int offY, int& x, int& y)
{
    TCanvas& canvas = printer.Canvas();
    // Starts at size 2 and grows; an empty code skips the fitting, and 2 is returned.
    canvas.Font.Size = 2;
    if (!code.isEmpty()) {
        // The target height is the box height less 2 mm, in dots.
        const int reach = MmToDotsY(printer, double(layout.HCase) - 2);
        // Past some size a text's measured height stops growing, and a font
        // as tall as the box is as large as it can be: either ends the growth.
        const auto fontDots = [&](int size) { return qint64(size) * canvas.DpiY() / 72; };
        int height = canvas.TextHeight(code);
        while (reach > height && fontDots(canvas.Font.Size) < reach) {
            ++canvas.Font.Size;
            const int grown = canvas.TextHeight(code);
            // A step that does not raise the measured height is undone and ends the growth.
            if (grown <= height) {
                --canvas.Font.Size;
                break;
            }
            height = grown;
        }
    }
    // x and y are outputs: the first box's corner plus 1 mm, less the printable offset. After the
    // loop, x lies one pitch past the last character.
    x = MmToDotsX(printer, double(layout.XCase) + 1) - offX;
    y = MmToDotsY(printer, double(layout.YCase) + 1) - offY;
    const int pitch = MmToDotsX(printer, layout.LCase);
    for (const QChar c : code) {
        PrintText(printer, x, y, QString(c));
        x += pitch;
    }
    return canvas.Font.Size;
}

void DrawEnveloppe(TPrinter& printer, const UDeclar& d, const TDataAdresse& exp, const TDataAdresse& dest,
                   int offX, int offY)
{
    const TDataEnveloppe& l = d.DataEnveloppe;
    const bool canada = IsCanada(d.LandCountry);
    TCanvas& canvas = printer.Canvas();
    canvas.Brush.Style = TBrushStyle::Clear;
    TLinePrinter out{printer};

    if (l.ImprimeExp) {
        // Bold, when set, applies to the name only, because the style is reset right after the
        // first line.
        canvas.Font = TCanvasFont{l.ExpFontName, l.ExpFontSize, TColor(l.ExpFontColor),
                                  quint8(l.ExpFontStyle | (l.ExpBold ? fsBold : 0))};
        // Clamped at 0 so a position inside the unprintable edge still prints at the printable
        // area's edge.
        out.X = std::max(0, MmToDotsX(printer, l.XExp) - offX);
        out.Y = std::max(0, MmToDotsY(printer, l.YExp) - offY);
        out.Line(exp.Nom, false, 0);
        canvas.Font.Style = l.ExpFontStyle;
        out.Line(exp.Adresse1, false, 0);
        out.Line(exp.Adresse2, false, 0);
        out.Line(TownLine(exp, canada), false, 0);
        // In Canada the country line is d.ExpLand rather than the address's own country.
        if (canada || d.ImprimerPays) out.Line(canada ? d.ExpLand : exp.Pays, false, 0);
    }

    canvas.Font = TCanvasFont{l.DestFontName, l.DestFontSize, TColor(l.DestFontColor),
                              quint8(l.DestFontStyle | (l.DestBold ? fsBold : 0))};
    // Kept unclamped so the country line can return to this column after the postal-code boxes
    // have moved out.X.
    const int destX = MmToDotsX(printer, l.XDest) - offX;
    out.X = destX;
    // Clamped like the sender's: a layout placed inside the unprintable edge
    // still prints its first line.
    out.Y = std::max(0, MmToDotsY(printer, l.YDest) - offY);
    out.S = l.InterLigne;
    out.Line(dest.Nom, true, l.InterLigne);
    canvas.Font.Style = l.DestFontStyle;
    out.Line(dest.Adresse1, true, l.InterLigne);
    out.Line(dest.Adresse2, true, l.InterLigne);
    // Boxed codes apply only outside Canada. ImprimeCodePostal moves out.X and out.Y to the boxes
    // and leaves the fitted size, so the town follows the last box at that size.
    if (!canada && l.CodePostalEnCase) {
        ImprimeCodePostal(printer, dest.CodePostal, l, offX, offY, out.X, out.Y);
        // Without a code there is nothing to size the type on: the town keeps
        // the recipient's size.
        if (dest.CodePostal.isEmpty()) canvas.Font.Size = l.DestFontSize;
        out.Line(QStringLiteral("    ") + dest.Ville, true, l.InterLigne);
    } else {
        out.Line(TownLine(dest, canada), true, l.InterLigne);
    }
    if (canada || d.ImprimerPays) {
        // The country goes back to the recipient's size after a fitted postal code.
        canvas.Font.Size = l.DestFontSize;
        // After the boxes the country goes back under the recipient's lines.
        out.X = destX;
        out.Line(canada ? d.DestLand : dest.Pays, true, l.InterLigne);
    }
}

TPrintResult ImprimeEnveloppe(TPrinter& printer, UDeclar& d, int orientation, const TDataAdresse& exp,
                              const TDataAdresse& dest, const TPresentationPrompt& prompt)
{
    TPrintResult result;
    const TDataEnveloppe& l = d.DataEnveloppe;
    TPrinterDevice device;
    std::optional<TDevMode> kept;
    // restore runs only once GetDevice has succeeded, so a failure there never applies empty
    // settings.
    bool captured = false;
    // The printer's whole settings come back however the envelope ends.
    const auto restore = [&] {
        if (!captured) return;
        // Errors are swallowed so restoring can never replace the result already being returned.
        try {
            printer.SetDevice(device, kept);
        } catch (const EPrinterError&) {
        }
    };
    try {
        printer.GetDevice(device, kept);
        captured = true;
        printer.SetOrientation(TPrinterOrientation::Portrait);
        const bool vertical = orientation == 1;
        // A vertical envelope needs landscape. When the reported angle is 0, switching to
        // landscape and back tests whether it is accepted, and a refusal ends with a message.
        if (vertical && GetLandscapeAngle(printer) == 0) {
            try {
                printer.SetOrientation(TPrinterOrientation::Landscape);
                printer.SetOrientation(TPrinterOrientation::Portrait);
            } catch (const EPrinterError&) {
                restore();
                result.Error = LandscapeRefusedMessage();
                return result;
            }
        }
        const int tag = vertical ? 3 : 1;
        const QString displayName = GetPrinterDisplayName(printer);
        // A prompt supplied by the caller replaces the dialog, such as a fake in tests.
        const bool accepted = prompt ? prompt(tag, displayName) : ShowPresentationPrompt(d, tag, displayName);
        if (!accepted) {
            restore();
            result.Cancelled = true;
            return result;
        }
        // Millimetres times 10 gives tenths. Vertical swaps the sides: Largeur 220 and Hauteur 110
        // give length 2200 and width 1100, and landscape then turns the page.
        qint32 length = (vertical ? l.Largeur : l.Hauteur) * 10;
        qint32 width = (vertical ? l.Hauteur : l.Largeur) * 10;
        // Clamped only when the driver reports a maximum, since -1 means no limit.
        if (MaxPaperLength(printer) > 0) {
            length = std::min(std::max(length, MinPaperLength(printer)), MaxPaperLength(printer));
            width = std::min(std::max(width, MinPaperWidth(printer)), MaxPaperWidth(printer));
        }
        // Capped to what qint16 holds before the narrowing cast.
        printer.SetPaperLength(qint16(std::min<qint32>(length, 32767)));
        printer.SetPaperWidth(qint16(std::min<qint32>(width, 32767)));
        if (vertical) printer.SetOrientation(TPrinterOrientation::Landscape);
        const THourglass hourglass;
        // Offsets are read after paper and orientation are set, so they match the page the job
        // prints on.
        const int offX = PhysicalOffsetX(printer);
        const int offY = PhysicalOffsetY(printer);
        result = RunPrintJob(printer, QStringLiteral("Impresion enveloppe ") + dest.Nom,
                             [&](TPrinter& p) { DrawEnveloppe(p, d, exp, dest, offX, offY); });
    } catch (const EPrinterError& e) {
        result.Ok = false;
        result.Cancelled = e.Cancelled();
        result.Error = e.Message();
    }
    // Reached after success or a caught error; the early returns restore for themselves.
    restore();
    return result;
}

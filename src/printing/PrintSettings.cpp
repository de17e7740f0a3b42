/*
 * Copies print settings in both directions between the stored record d.PrintCfg and the Print*
 * working members of UDeclar. The card pair covers only how a card looks. The print pair calls the
 * card pair first. It then handles the run choices, and packs the list options into one bit mask.
 */
#include "printing/PrintSettings.h"

#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"

namespace {

// A font name is cut to its stored field.
constexpr int kFontNameCapacity = TPrintCfgLayout::TitleFontName.Capacity;

} // namespace

void ReadCardWorkingValues(UDeclar& d)
{
    const TPrintCfg& c = d.PrintCfg;
    d.PrintPhoto = c.Photo;
    d.PrintFill = c.Fill;
    d.PrintCtl3D = c.Ctl3D;
    d.PrintFillColor = c.FillColor;
    d.PrintTitleFontName = c.TitleFontName;
    d.PrintDataFontName = c.DataFontName;
    d.PrintTitleColor = c.TitleFontColor;
    d.PrintDataColor = c.DataFontColor;
    d.PrintTitleStyle = c.TitleFontStyle;
    d.PrintDataStyle = c.DataFontStyle;
    d.PrintTitleSize = c.TitleFontSize;
    d.PrintDataSize = c.DataFontSize;
}

void SaveCardWorkingValues(UDeclar& d)
{
    TPrintCfg& c = d.PrintCfg;
    c.Photo = d.PrintPhoto;
    c.Fill = d.PrintFill;
    c.Ctl3D = d.PrintCtl3D;
    c.FillColor = d.PrintFillColor;
    // left() keeps at most the field's capacity in characters, and a shorter name is kept whole.
    c.TitleFontName = d.PrintTitleFontName.left(kFontNameCapacity);
    c.DataFontName = d.PrintDataFontName.left(kFontNameCapacity);
    c.TitleFontColor = d.PrintTitleColor;
    c.DataFontColor = d.PrintDataColor;
    c.TitleFontStyle = d.PrintTitleStyle;
    c.DataFontStyle = d.PrintDataStyle;
    c.TitleFontSize = d.PrintTitleSize;
    c.DataFontSize = d.PrintDataSize;
}

void ReadPrintWorkingValues(UDeclar& d)
{
    ReadCardWorkingValues(d);
    const TPrintCfg& c = d.PrintCfg;
    d.PrintListe = c.Liste;
    d.PrintTout = c.Tout;
    d.PrintUneParPage = c.UneParPage;
    d.PrintDebut = c.Debut;
    d.PrintFin = c.Fin;
    // Cleared first because the loop below only sets bits, so a bit left from an earlier read
    // would otherwise stay on.
    d.PrintOptions = 0;
    for (int i = 0; i < TPrintCfg::PrintOptionCount; ++i) {
        // Option i becomes bit i: with options 0 and 2 on, PrintOptions is 5.
        if (c.PrintOption(i)) d.PrintOptions |= 1 << i;
    }
}

void SavePrintWorkingValues(UDeclar& d)
{
    SaveCardWorkingValues(d);
    TPrintCfg& c = d.PrintCfg;
    c.Liste = d.PrintListe;
    c.Tout = d.PrintTout;
    c.UneParPage = d.PrintUneParPage;
    // Stored as bytes, so only the low 8 bits of the working value are kept: 300 is saved as 44.
    c.Debut = quint8(d.PrintDebut);
    c.Fin = quint8(d.PrintFin);
    // Every option in range is written, on or off; mask bits at or above PrintOptionCount are not
    // stored.
    for (int i = 0; i < TPrintCfg::PrintOptionCount; ++i)
        c.SetPrintOption(i, d.PrintOptions & (1 << i));
}

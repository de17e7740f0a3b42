#pragma once

// A contact card: labelled, framed cells for every field of the contact, a
// framed address box, the photo and the three dates as day and month. Its
// fonts, colours, relief, fill and photo come from the print settings.
// Positions are millimetres from the top-left corner of the printable area.

#include "printing/MPrinters.h"
#include "printing/PrintSelection.h"
#include "shared/Records.h"

struct UDeclar;

// The card's fixed sizes (mm) and its gaps in dots at the printer's resolution.
struct TCardLayout
{
    static constexpr int RowHeight = 6;
    static constexpr int AddressHeight = 27;
    static constexpr int AddressWidth = 89;
    static constexpr int NameWidth = 62;
    static constexpr int PhoneWidth = 46;
    static constexpr int PosteWidth = 26;
    static constexpr int MailWidth = 148;
    static constexpr int DateWidth = 33;
    static constexpr int PhotoWidth = 32;
    static constexpr int PhotoHeight = 32;
    static constexpr int LeftMm = 25;
    int GapY = 0;      // 2 mm
    int PrenomGap = 0; // 21 mm, from the Nom cell to the Prenom column
    int PhotoGap = 0;  // 23 mm, from the address box to the photo
    int ColumnGap = 0; // 4 mm, between phone columns and between date columns
};
TCardLayout InitCardLayout(TPrinter& printer);

// Day and month of a day code ("1er janvier", "12 mars"); empty for 0 and
// for a code that is no day.
QString NumDateToStr(NumDate code);

// Draws Contact's card with its top at Y (mm); on return Y has grown by the
// distance, in whole mm, from the top of the printable area to the top of
// the card's date cells. A value wider than its cell, or than the address
// box, ends with "…" inside it. The photo is read only from a bare file name
// in the data folder. The title font is shrunk until it fits a 6 mm row (not
// below 2 points), the data font until it fits inside one (not below 1).
void PrintCard(TPrinter& printer, const UDeclar& d, const TDataPerso& contact, const TPrintCfg& cfg,
               double& y);

// The cards of Entries, read one by one into DataPerso (a contact that
// cannot be read is left out): two to a page at least 280 mm high, else and
// with OneCardPerPage one to a page.
void PrintCards(TPrinter& printer, UDeclar& d, const TPrintCfg& cfg, const TPrintSelection& entries,
                bool oneCardPerPage, const TPrintProgress& progress = {});

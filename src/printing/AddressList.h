#pragma once

// The address book printed as a compact list: one block per contact (name,
// address, phones, e-mail and web lines), the contacts grouped under a
// framed, shadowed capital for each new initial, pages numbered at the
// bottom right. Positions are millimetres from the top-left corner of the
// printable area, turned into dots with the printer's resolution.

#include "printing/MPrinters.h"
#include "printing/PrintSelection.h"
#include "shared/Records.h"

#include <QStringList>

struct UDeclar;

// Pages whose paper is less high than this (mm) are not printed on.
constexpr int kMinListPaperHeightMm = 100;

// Draws the list of Entries between the caller's BeginDoc and EndDoc: each
// contact is read into DataPerso; one that cannot be read is left out. The
// canvas is left at 10 points regular with a clear brush. Nothing is drawn
// on paper less high than kMinListPaperHeightMm.
void PrintAddressList(TPrinter& printer, UDeclar& d, const TPrintCfg& cfg, const TPrintSelection& entries,
                      const TPrintProgress& progress = {});

// The framed, shadowed Initial with its top-left corner at X, Y (mm); the
// header font is left on the canvas.
void PrintLetterHeader(TPrinter& printer, QChar initial, const TPrintCfg& cfg, double x, double y);

// "Page " + N at the bottom right, then N + 1; nothing for 0.
void PrintPageNumber(TPrinter& printer, int& n);

// The texts of a contact's block before its phone lines: the name line
// (always), then the address lines and the town line that are not blank.
QStringList AddressBlockLines(const TDataPerso& p, const QString& landCountry);

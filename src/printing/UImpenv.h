#pragma once

// Printing one envelope: the printer is given the envelope's paper and
// orientation for the job only, and the sender's and recipient's lines are
// printed at the selected layout's places (DataEnveloppe).

#include "printing/MPrinters.h"
#include "shared/Records.h"

#include <functional>

struct UDeclar;

// Asks the user to put the envelope into the printer; true to print.
// Tag 1: "Horizontale", 3: "Verticale".
using TPresentationPrompt = std::function<bool(int tag, const QString& printerDisplayName)>;
// The prompt window "Impression de l'enveloppe", shown modally.
bool ShowPresentationPrompt(const UDeclar& d, int tag, const QString& printerDisplayName);

// What the printer is told when it refuses landscape for a "Verticale" envelope.
QString LandscapeRefusedMessage();

// One envelope on Printer: Orientation 0 "Horizontale", 1 "Verticale". The
// printer's settings come back whole afterwards, however it ends. The result
// says whether it printed: Cancelled when the user gave up at the prompt, an
// Error to show otherwise (landscape refused, a printer failure).
[[nodiscard]] TPrintResult ImprimeEnveloppe(TPrinter& printer, UDeclar& d, int orientation,
                                            const TDataAdresse& exp, const TDataAdresse& dest,
                                            const TPresentationPrompt& prompt = {});

// The ten lines of an envelope on the open job's page; OffX and OffY are the
// printable area's offsets from the paper's edges, in dots.
void DrawEnveloppe(TPrinter& printer, const UDeclar& d, const TDataAdresse& exp, const TDataAdresse& dest,
                   int offX, int offY);

// The postal code one character per pre-printed box, from 1 mm inside the
// first box; X and Y come back at the row's end (the next box's place).
// Returns the font size used: the smallest from 2 points whose text reaches
// the box height less 2 mm, or, for a box taller than any text, the size
// where the text stops growing or the font's own height reaches the box.
int ImprimeCodePostal(TPrinter& printer, const QString& code, const TDataEnveloppe& layout, int offX,
                      int offY, int& x, int& y);

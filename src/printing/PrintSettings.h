#pragma once

// The print dialogs' working values (the Print* members of UDeclar) and the
// print settings record PrintCfg they come from and go back to.

struct UDeclar;

// The card settings (photo, fill, relief, fill colour, both fonts' name,
// size, colour and style): working values := PrintCfg.
void ReadCardWorkingValues(UDeclar& d);
// PrintCfg's card settings := the working values (font names cut to 255
// characters); its other fields stay as they are.
void SaveCardWorkingValues(UDeclar& d);
// Every setting: the card ones, the print dialog's choices (list or cards,
// whole book, one card per page, range) and the list options.
void ReadPrintWorkingValues(UDeclar& d);
void SavePrintWorkingValues(UDeclar& d);

#pragma once

#include "shared/UDeclar.h"

class QPlainTextEdit;

// Fills Memo with the first names celebrated on the day and month of Date,
// one per line in file order (FetesFile must be open). The box is cleared
// first; it shows a vertical scroll bar only when it holds more than
// MaxLines names, and is left scrolled to its top.
void AfficheFetesDuJour(UDeclar& decl, QPlainTextEdit* memo, quint8 maxLines, double date);

#pragma once

#include <QString>

class QLineEdit;

// A box's typing limit: the most characters the user may type in it. A
// stored text may be longer (an address line of 35 characters in a box that
// takes 30 typed, an e-mail address filled to its field): it is shown whole,
// never cut by the box, and once the user has brought it within the limit,
// the limit holds again.

// Limit as Box's typing limit and length.
void SetTypingLimit(QLineEdit* box, int limit);
// Box's typing limit; 0 when none was set.
int TypingLimit(const QLineEdit* box);
// Text in Box whole, the box's length raised for it when longer than the
// limit, and shown from its first character.
void SetTextOverLimit(QLineEdit* box, const QString& text);
// The typing limit back as the box's length (a box emptied for a new entry).
void ResetTypingLimit(QLineEdit* box);

// The width in pixels that Box has for its text, inside its frame and margins.
int TextRoom(const QLineEdit* box);

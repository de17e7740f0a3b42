#pragma once

#include <QChar>
#include <QString>

// General helpers shared by both programs: numbers typed by the user, text
// filters and normalisation.

// ---- Numbers -------------------------------------------------------------
//
// Numbers typed by the user are read leniently. The separators are those of
// the default QLocale (the system's locale in the programs, as is
// UDeclar::UserFormatSettings): its group separator is removed, and when that
// separator is a blank of any kind (French: narrow no-break space U+202F,
// older systems U+00A0) the plain space, U+00A0 and U+202F are all taken as
// group separators, since a French user types any of them.

// Text without every thousand separator of the locale.
QString DelThousandSeparator(const QString& text);
// Text without leading and trailing blanks and control characters, then
// without thousand separators.
QString TrimNumberText(const QString& text);
// The 32-bit integer written in TrimNumberText(Text), with an optional sign;
// 0 when empty, not an integer or out of range.
qint32 TextToInt(const QString& text);
// The same for a decimal number written with the locale's decimal separator
// (an exponent is allowed); 0 on any error.
double TextToFloat(const QString& text);

bool IsEven(qint64 value);
// As IsEven; with ExcludeZero, 0 gives false (stripes of alternate grid rows).
bool IsEvenNumber(qint64 value, bool excludeZero);

// ---- Texts ---------------------------------------------------------------

// The character upper-cased by the locale's rules (é gives É); unchanged when
// its upper case is not a single character.
QChar UpperChar(QChar ch);

// Filters: letters are A-Z, a-z and Ç É à ç è é; digits 0-9.
QString KeepLetters(const QString& text);
QString KeepLettersDigits(const QString& text);
QString KeepDigits(const QString& text);

// Accented letters (and æ ¢ µ ð ¥) replaced by their plain letter.
QString RemoveAccents(const QString& text);

// Capitalises each word of a name after a blank, apostrophe, hyphen, full
// stop or underscore; a letter followed by an apostrophe stays as it is
// (d'Artagnan), and nothing is ever lowered.
QString CapitalizeName(const QString& text);

// Text extended with Fill to Width characters, or cut to its first Width.
QString PadRight(const QString& text, quint16 width, QChar fill);
QString PadRightSpaces(const QString& text, quint16 width);

QString ReverseStr(const QString& text);

// 1-based position of the last occurrence of Sub in Text; 0 when none (or
// when Sub is empty).
qint32 LastPos(const QString& sub, const QString& text);

// Every Old replaced by New; a null New (#0) deletes every Old instead.
QString ReplaceChar(const QString& text, QChar oldCh, QChar newCh);

// Something before the first "@", something between it and the first "."
// after it, and that "." not last. The empty address is valid.
bool IsValidEmail(const QString& address);

#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QUrl>

// General helpers shared by both programs: numbers typed by the user, text
// filters and normalisation, and the shell calls (sounds and the hourglass,
// which need the window system: shared/gui/Sounds.h, shared/gui/Hourglass.h).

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
// its upper case is not a single character or has no Windows-1252 byte (µ).
QChar UpperChar(QChar ch);
// Every character of Text upper-cased so.
QString UpperText(const QString& text);
// The country of the settings is Canada (any case): its addresses and
// phone numbers take their own form.
bool IsCanada(const QString& country);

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

// "de" as written before a first name: "d'" before a vowel, accented or
// not (Émilie, Œdipe), before a y followed by a consonant (Yves) and before
// an h (Hélène), every h of a first name being taken as mute but those of a
// few names from other languages whose h is sounded (Hans, Heidi); "de"
// otherwise, and before an empty name.
QString DeBefore(const QString& firstName);
// FirstName, without its outer blanks, after its "de": "de Paul", "d'Émilie";
// "de" alone for an empty name, so that a text that goes on after it holds
// no double blank.
QString WithDe(const QString& firstName);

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

// ---- Shell and system --------------------------------------------------------

// The desktop's "open" of a local file or folder, or of a URL with a scheme;
// true when the desktop took it.
bool ShellOpen(const QString& target);

// Opens a web page. Only http, https and ftp addresses are opened (an address
// without a scheme gets "http://"); others are refused like a failure. A
// failure is also the desktop finding no program for the page, told when its
// opener has ended, after OpenUrl has returned. On failure: an ErrorMsg of blanks only becomes "Impossible
// d'ouvrir la page:\r"
// + Url, then ShowWarningStd(ErrorMsg), which shows nothing for an empty one.
// So callers choose their own message, the standard one (a blank) or silence ("").
void OpenUrl(const QString& url, const QString& errorMsg);
// The address OpenUrl would open; invalid when refused.
QUrl WebAddress(const QString& url);

// A new message to Address in the user's mail program. The mailto: address
// is percent-encoded, so a stored address cannot add headers or attachments.
// Failures: as OpenUrl, the standard message being "Erreur lors du
// chargement du programme de courrier électronique !".
void SendMailTo(const QString& address, const QString& errorMsg);
QUrl MailToAddress(const QString& address);

// The login name of the user; empty when unknown.
QString GetWindowsUserName();

// Starts Program with Arguments as a new process (never through a shell);
// true when it was created.
bool RunProgram(const QString& program, const QStringList& arguments = {});

// The user's documents folder ending in "/"; empty when the system knows none.
QString GetMyDocumentsPath();

// The programs only run on systems of the NT family's kind.
inline bool IsWinNT()
{
    return true;
}

// One copy in the manner of the shell (platform::CopyFiles: a file, a folder
// or a wildcard pattern; each target replaced through a temporary file).
// Flags are the shell's (platform::TCopyFlag). Without CopyNoConfirmation an
// existing file is replaced only when the user says so (No skips it, Annuler
// stops the copy). False when any copy failed or the user stopped it.
[[nodiscard]] bool ShellCopyFiles(const QString& source, const QString& dest, quint16 flags);

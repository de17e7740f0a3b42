#pragma once

#include "shared/Records.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class TClock;
struct UDeclar;

// Entry aids of the contact forms (the address book's card, its name-day
// dialogs and the viewer's contact sheet) that need no widget.

// ---- Dates, year and age ----------------------------------------------------

// The day and month typed in a pair of boxes as a date of the leap year 1996
// (so 29/02 passes); 0 when either text is empty, no number, or the pair is
// no day of that year.
double GetDate(const QString& dayText, const QString& monthText);
// The day code of a pair of boxes; 0 when either is empty or no number. The
// day is not checked against the month (see GetDate).
NumDate GetNumDate(const QString& dayText, const QString& monthText);
// A name day that cannot be saved: not both boxes empty, and the two numbers
// no day and month of the leap year 2000 (so one box alone is refused).
bool DateFeteNotValide(const QString& dayText, const QString& monthText);
// The year as the card's year box shows it: decimal, empty for 0.
QString AfficheAnnee(quint16 annee);
// The age wording: "30 ans 2 mois et 5 jours", "1 an", " 2 mois et 5 jours".
QString AgeToStr(quint16 years, quint16 months, quint16 days);

// What the year box and the birthday's boxes give for the age beside them.
enum class TAgeCheck
{
    NoYear,        // empty year box: acceptable, no age
    NotFourDigits, // the year is not 4 characters long: refused
    NoDate,        // 4 digits, but no date with the birthday (missing, or 29/02 of a common year)
    Future,        // a date after today: kept, no age
    Age,           // Text holds the age
};
struct TAge
{
    TAgeCheck Check = TAgeCheck::NoYear;
    QString Text; // AgeToStr of the age; empty unless Check is Age
};
TAge BirthAge(const TClock& clock, const QString& dayText, const QString& monthText, const QString& yearText);

// ---- Names and phones ---------------------------------------------------------

// The text a name or phone box is compared by: upper case, no accents, only
// letters and digits. Two texts that differ only in case, blanks,
// punctuation or accents give the same.
QString GetSingleName(const QString& text);

// ---- Postal codes --------------------------------------------------------------

// The configured countries whose towns the shipped postal-code files give:
// France, Belgique, Luxembourg and Suisse (any case).
bool CountryOk(const QString& country);
// The name the card writes into the country box for a town found: the
// configured country, spelled as the country choice stores it; empty for
// a country without postal-code files.
QString PostalCountryName(const QString& country);
// The towns of that exact code in its shipped file (Prgdat "Cp" + the first
// two characters + ".dat"), in file order. None for a missing file or a code
// that cannot name one; a file that cannot be opened is reported.
QStringList GetNomVille(UDeclar& decl, const QString& code);

// ---- Photos ---------------------------------------------------------------------

// A file the picture chooser takes: extension .bmp, .ico, .emf, .wmf, .jpg
// or .jpeg, any case.
bool IsGoodPictureFile(const QString& fileName);
// Where a picture of that size is drawn in Frame: scaled (also enlarged) to
// the frame's height, or to its width when the rounded width would not fit,
// and centred with integer halves. Empty for an empty picture.
QRect FitPicture(const QSize& picture, const QRect& frame);

#pragma once

#include "shared/Records.h"

#include <QList>
#include <QString>

struct TFormatSettings;
struct UDeclar;

// The name-day calendar Fetes.dat as the name-day dialogs use it: one record
// per first name and day; a name whose first character is "?" marks a free
// slot, which the next addition reuses.

// A date of a first name and the record that holds it.
struct TFeteDate
{
    quint16 Day = 0;
    quint16 Month = 0;
    qint64 Record = -1;
};

// ---- List entries ("14 février") ----------------------------------------------

// The day without leading zero, a blank and the French month name.
QString DateEntry(quint16 day, quint16 month);
// The number before the first blank of the trimmed entry; 0 when there is no
// blank or no number.
int GetDay(const QString& entry);
// The month whose abbreviation the upper-cased entry contains ("JAN", "FÉV"
// or "FEV", ... "DÉC" or "DEC"; the last month of the year that matches
// wins); 0 when none does.
int GetMonth(const QString& entry);
// " 1 date a été trouvée ", " 3 dates ont été trouvées "; empty for none.
QString GetNombreDate(int count);

// ---- The open calendar ----------------------------------------------------------

// Every date of Prenom, compared without regard to case, accents or anything
// but letters, in file order.
QList<TFeteDate> ChercherDates(UDeclar& decl, const QString& prenom);
// The first record named exactly Prenom on that day; -1 when none (or on a
// read error).
qint64 FeteExiste(UDeclar& decl, const QString& prenom, NumDate code);
// The first free slot, else the end of the file (also when it cannot be read).
qint64 GetNumRec(UDeclar& decl);
// Whether Prenom can be stored: it begins with a letter the file can hold (a
// "?" in its place would mark the record free).
bool IsStorablePrenom(const QString& prenom);
// Writes Prenom (cut to 25 characters) and the day code into the first free
// slot or at the end, the file saved whole (it is closed for that and opened
// again); the record written, -1 when the file could not be saved.
[[nodiscard]] qint64 WriteFete(UDeclar& decl, const QString& prenom, NumDate code);
// Marks record N free, the file saved whole; false for a negative number, a
// record already free, or a failed read or save.
[[nodiscard]] bool DelRecord(UDeclar& decl, qint64 n);

// ---- The names of a day ---------------------------------------------------------

// What the day dialog says of Date, seen from Today (both day numbers).
struct TSaintsWording
{
    QString Jour; // "Aujourd'hui", "Demain", "Hier" or empty
    QString Fete; // "nous fêtons les", ...
    QString Date;
    bool Link = false; // more than a day away: the day label leads back to today
};
TSaintsWording SaintsWording(const TFormatSettings& settings, double today, double date);

#pragma once

#include "shared/Records.h"

#include <QString>
#include <QStringList>

#include <vector>

class QTextDocument;
struct UDeclar;

// The reverse phone search: the contacts whose phone numbers hold typed
// digits, in file order, and the result text the search window shows.

// One contact's matching numbers.
struct TPhoneContact
{
    QString Heading; // Prenom, a blank, Nom
    // GetPhoneMatches' threes: 1-based position of the match in the line,
    // its length, the line (label + the number's digits).
    QStringList Matches;
};

struct TPhoneSearch
{
    std::vector<TPhoneContact> Contacts;
    int Count = 0;      // matching numbers, not contacts
    bool ReadOk = true; // false: the contact file could not be read to its end
};

// The digits of the primary, secondary, office, fax (only with IncludeFax)
// and mobile numbers, each followed by a comma.
QString PhoneString(const TDataPerso& rec, bool includeFax);

// Every live contact (private ones only with PrivateAccess) having a number
// that contains Search, or that begins with it with StartOnly. Nothing for
// an empty Search.
TPhoneSearch FindPhoneMatches(UDeclar& d, const QString& search, bool includeFax, bool startOnly);

// Appends Search's result to Doc as plain text (a name is never read as
// markup): per contact its heading in bold navy Arial 9, each matching line
// with the matching digits in bold red, then a line of one blank.
void AppendPhoneResult(QTextDocument& doc, const TPhoneSearch& search);

// "Aucune correspondance trouvée", "Une correspondance trouvée",
// "3 correspondances trouvées".
QString PhoneCountText(int count);

#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QString>
#include <QStringList>

#include <vector>

// The alarm window's two lists and what is derived from them, without any
// widget: the items, their order, the dismissals written back, and the
// day's lines for the desktop note.
//
// A birth item is eleven fields, each ended by a line feed:
//   1 event date "yyyymmdd" (the sort key)   2 day text   3 the entry's
//   description   4 Nom   5 Prenom   6 NumFiche   7 the entry's index in the
//   date index   8 Annee   9 the birthday's day code   10 "1" when the
//   contact has an e-mail address   11 hidden flag ("1": dismissed)
// A memo item is six fields, read from index 0:
//   0 alarm date "yymmdd" (the sort key)   1 alarm date in full   2 Libelle
//   3 day number of the alarm date   4 index in the memo file   5 hidden flag
// The hidden flag is the character before the final line feed.

// ---- Birth items -------------------------------------------------------------

// The item of a due date-index entry at RecIndex, whose contact is Contact.
QString MakeBirthItem(const TClock& clock, const TFormatSettings& settings, const TDataBirthDay& entry,
                      qint32 recIndex, const TDataPerso& contact);

// The fields of a birth item. Their names are those of the name list's
// fields too (ListeNoms.h), whose items are laid out otherwise: these stay in
// a namespace of their own.
namespace birthitem {
QString GetJour(const QString& item);
QString GetNom(const QString& item);
QString GetPrenom(const QString& item);
// The numeric fields; -1 when the field is no number.
qint32 GetNumFiche(const QString& item);
qint32 GetNumRec(const QString& item);
qint32 GetAnnee(const QString& item);
qint32 GetDateAniv(const QString& item);
} // namespace birthitem
// The item is not dismissed.
bool ShowMemo(const QString& item);

// The kind of a date-index description: 0 birthday ("#Anniversaire"), 1 name
// day ("#Fête"), 2 any other date.
quint8 GetDescription(const QString& description);
// The label shown for a description: without its leading "#".
QString DescriptionLabel(const QString& description);

// The age the contact of a birth item reaches at this birthday: "35 ans",
// "1 an", "(35 ans)" with Brackets; empty when no birth date can be formed
// (no year, or 29 February in a year without it).
QString GetCaptionAge(const TClock& clock, const QString& item, bool brackets);

// ---- Memo items ----------------------------------------------------------------

QString MakeRdvItem(const TFormatSettings& settings, const TDataRdv& rec, qint32 recIndex);
// Field 4 as a number; -1 when it is none.
qint32 GetNumRecRdv(const QString& item);
// The memo is not dismissed.
bool Show_Rdv(const QString& item);

// ---- Hidden flag ------------------------------------------------------------------

// The item with its hidden flag set to "1" (Hidden) or "0", in place.
QString WithHiddenFlag(const QString& item, bool hidden);
bool IsHiddenItem(const QString& item);

// ---- The lists ---------------------------------------------------------------------

// One entry of each list: the item, and the record as it was when the item
// was made, against which the record is checked again before a dismissal
// is written (the other program may have rewritten the file meanwhile).
struct TBirthAlarm
{
    QString Item;
    TDataBirthDay Entry;
    // The contact the entry named when it was listed: after a purge or a
    // restore the same number may name another person.
    QString Nom;
    QString Prenom;
};
struct TRdvAlarm
{
    QString Item;
    TDataRdv Rdv; // as brought up to its current occurrence
};

// The lists keep their items in text order (the event date first, so by
// date), an item equal to others going after them.
void InsertSorted(std::vector<TBirthAlarm>& list, TBirthAlarm alarm);
void InsertSorted(std::vector<TRdvAlarm>& list, TRdvAlarm alarm);

// The contact of a date-index entry: record NumFiche - 1 of the open contact
// file; false when the file was not opened at start or the record cannot be
// read.
bool ReadDataPerso(UDeclar& d, bool persoFileOpen, qint32 index, TDataPerso& rec);

// Every due entry of the date index from record First on (dismissed entries
// out of their window are armed again and written, as at start), each as a
// birth item; an entry whose contact cannot be read gives none. NotSaved,
// when given, is set when some of what it armed again could not be saved.
std::vector<TBirthAlarm> ListBirthAlarms(UDeclar& d, bool persoFileOpen, qint32 first,
                                         bool* notSaved = nullptr);

// Every due memo of the open memo file from record First on: expired
// one-offs skipped, periodic memos brought up to their current occurrence
// in memory only (the file is not written), then tested. A read error ends
// the list with the memos found before it.
std::vector<TRdvAlarm> ListRdvAlarms(UDeclar& d, qint32 first);

// Whether a date-index entry read again is still the one listed: the same
// description and day, and the contact it names, read back from the open
// contact file, is the person listed (a live record of that number, with
// the same name and first name). The address book
// may have rebuilt the index, purged the contacts (which renumbers them) or
// restored another set meanwhile.
bool IsListedEntry(UDeclar& d, const TDataBirthDay& entry, const TBirthAlarm& listed);

// ---- Dismissals ---------------------------------------------------------------------

// A dismissal that could not be saved.
struct TSaveFailure
{
    enum class TReason
    {
        WriteFailed, // the record could not be read or written
        NotFound,    // the record listed is no longer in the file (changed, removed, renumbered)
        ReadOnly,    // the file can be read but not written
    };
    TReason Reason = TReason::WriteFailed;
    QString FileName;
    qint32 Index = -1; // the record's index in the file
    QString What;      // the reminder, as the user knows it
    bool Memo = false; // a memo's, else a contact date's
};

// Show := 0 for each dismissed item. The file is first checked to be still
// the one at its name, and opened again by name when the other program has
// put a new one in its place (the contact file too, for the date entries).
// Each record is read again and written only when it is still the one
// listed (date entry: IsListedEntry; memo: same text and, once brought up
// to its current occurrence with Clock, the same anchor), at its listed
// index or, when it has moved, wherever the file now holds it; a memo is
// written as brought up to date. Each write is put on the disk at once, and
// undone when it fails. A dismissal whose record is found nowhere is
// written nowhere; it is returned with every write or read that failed, and
// every dismissal of a file that can only be read.
// SaveRdvChanges writes the memos' (those made so far, before the window
// adds a memo); the window's close writes the date entries' and the memos'
// together (SaveAllChanges), one command that a kill or a power cut leaves
// undone whole at the next start.
std::vector<TSaveFailure> SaveRdvChanges(UDeclar& d, const TClock& clock, const std::vector<TRdvAlarm>& list);
std::vector<TSaveFailure> SaveAllChanges(UDeclar& d, const TClock& clock,
                                         const std::vector<TBirthAlarm>& births,
                                         const std::vector<TRdvAlarm>& rdvs);

// What the user is told of a dismissal that could not be saved; the
// dismissals of one file that can only be read are told once.
QStringList SaveFailureMessages(const std::vector<TSaveFailure>& failures);

// ---- Texts -----------------------------------------------------------------------------

// "Nous sommes le vendredi 1er mars 2024".
QString DisplayDateText(const TFormatSettings& settings, double date);

// The day's reminders for the desktop note, from both lists in their order:
// the birth items of today's date ("0" birthday with its age in brackets or a
// lone blank, "1" name day, "2" other date, then label, " de ", first and last
// name), then the memos of today's day number ("3" and the text); dismissed
// items left out, each list read up to its first item of another day.
QStringList AlarmDesktopLines(const TClock& clock, const QStringList& birthItems,
                              const QStringList& rdvItems);

// The background of the memo list's even rows in colour scheme Scheme (above
// 6: scheme 0); scheme 6 is the desktop's highlight colour, SystemHighlight.
TColor ViewerGridSelColor(quint8 scheme, TColor systemHighlight);

#pragma once

#include "shared/Records.h"

#include <QImage>
#include <QString>

struct UDeclar;

// Where the next contact and its new date-index entries go: the record
// counts of the contact file and of the date index.
struct TContactEnds
{
    qint32 Contacts = 0;
    qint32 Entries = 0;
};
TContactEnds ContactEndsOf(const UDeclar& decl);

struct TContactSaveResult
{
    enum TStatus
    {
        Saved,
        Full,   // a new contact refused: the contact file holds MaxRecords
        Failed, // a file could not be written; ErrorFile names it
    };
    TStatus Status = Saved;
    QString ErrorFile;
};

// Saves Rec as contact Index (0-based) of the open contact file, with its
// three date-index entries, as the card and the import do. An Index below
// Ends.Contacts rewrites that contact in place, its entries where it has
// them; Index at Ends.Contacts appends a new contact, whose entry positions
// are dropped first. Dates without an entry get one at the end of the date
// index (from Ends.Entries on), one after the other; NumFiche := Index + 1.
//
// Photo is the contact's picture, written as a bitmap in the data folder;
// a null one leaves the contact without a photo (its file stays). An edited
// contact keeps its own numbered photo name; any other (a new contact, or a
// stored name that is not a numbered photo's, which may name a data file)
// takes the first free numbered name.
//
// On success Rec holds the record as stored (its texts cut to their fields,
// characters outside Windows-1252 as "?") and Ends is moved past what was
// written. On failure the entries the save appended are blanked (they
// belong to no contact), those it rewrote get back what the stored contact
// says, a photo file it created is removed and one it replaced gets its
// bytes back; Ends is taken again from the files. Nothing is shown.
[[nodiscard]] TContactSaveResult SaveContact(UDeclar& decl, qint32 index, TDataPerso& rec, TContactEnds& ends,
                                             const QImage& photo = QImage());

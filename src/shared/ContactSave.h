#pragma once

#include "platform/FileWrite.h"
#include "shared/Records.h"

#include <QByteArray>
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

// How a save ended (platform::TWriteResult: done, or the file that could not
// be written with the system's words for it, and whether every file is as it
// was), and what only a save says.
struct TContactSaveResult : platform::TWriteResult
{
    bool Full = false; // a new contact refused: the contact file holds MaxRecords
};

// Saves Rec as contact Index (0-based) of the open contact file, with its
// three date-index entries, as the card and the import do. An Index below
// Ends.Contacts rewrites that contact in place, its entries where it has
// them; Index at Ends.Contacts appends a new contact, whose entry positions
// are dropped first. A stored entry position is kept only while the entry
// there is the contact's own (it carries the contact's number, or belongs to
// no contact and is empty): any other may be another contact's alarm, and
// is never written. Dates without an entry get one at the end of the date
// index (from Ends.Entries on), one after the other; NumFiche := Index + 1.
//
// PhotoBmp is the contact's picture as a bitmap file's bytes, written in the
// data folder; none leaves the contact without a photo (its file stays). An edited
// contact keeps its own numbered photo name; any other (a new contact, or a
// stored name that is not a numbered photo's, which may name a data file)
// takes the first free numbered name.
//
// On success Rec holds the record as stored (its texts cut to their fields,
// characters outside Windows-1252 as "?") and Ends is moved past what was
// written. On failure every record written is put back (the entries
// appended are cut off the date index), a photo file the save created is
// removed and one it replaced gets its bytes back; Ends is taken again from
// the files. Nothing is shown.
//
// Every record the save writes, and the photo's file, are kept on the disk
// first (TRecordJournal), so that a save cut short is put back by the next
// start. A save that is part of a larger command (the import) gives that
// command's journal: what it wrote stays covered by it, and the command
// puts the files on the disk once at its end.
[[nodiscard]] TContactSaveResult SaveContact(UDeclar& decl, qint32 index, TDataPerso& rec, TContactEnds& ends,
                                             const QByteArray& photoBmp = QByteArray(),
                                             platform::TFileJournal* command = nullptr);

#pragma once

#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QString>

struct UDeclar;

// Rebuilding the date index Birthday.fic from the contact file.

struct TReindexResult : platform::TWriteResult
{
    bool EmptyBase = false; // the contact file holds no record
    qint64 Entries = 0;     // entries written to the index
};

// The rebuild without messages or cursor. Every live contact in file order
// gets one armed entry per date (birthday "#Anniversaire", name day "#Fête",
// other date its own label) and its three indexes rewritten; removed contacts
// keep their stale indexes; an empty contact file leaves an empty index.
// The new Birthday.fic, and the contact file when indexes move, are written
// beside the old files, flushed and renamed over them: on any failure the
// old index and every contact stay as they were. The files are those of
// Decl (opened, or created, when they are not open; open again afterwards).
[[nodiscard]] TReindexResult RebuildDateIndex(UDeclar& decl);

// One contact of a rebuild, at Position (0-based) of the contact file: when
// it is live, one armed entry per date appended to Entries (whose count is
// EntryCount) and its three indexes set to them. True when its indexes moved.
bool IndexContact(TPersoDates& rec, qint64 position, QByteArray& entries, qint64& entryCount);

// What the user is told of a rebuild: "Les fichiers ont été réindexés avec
// succès", the warning "La base de donnée est vide !" for an empty contact
// file, or an error naming the file that failed with the system's words for
// it (and a new file that could not be opened again). True when the index
// was rebuilt from contacts. The address book's command (ReindexeFichiers)
// shows the hourglass around the rebuild, then this.
bool ReportReindex(const TReindexResult& result);

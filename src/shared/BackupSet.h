#pragma once

#include "platform/FileWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct UDeclar;

// A backup set in a folder F of the user's choice: the folder
// F + "Kesbk_" + M + "/" holding a copy of Persodat/ and Kestrova.ini, and
// the pointer file F + "Kesbk_" + N + ".kbk" whose one line leads a restore
// to that folder. M and N are each the first free number from 1 up.

struct TBackupNames
{
    QString SetDir;      // ends in "/"
    QString PointerFile; // "Kesbk_" + N + ".kbk"
};
// The names the next backup into Folder takes.
TBackupNames NextBackupNames(const QString& folder);

// The mount point of the file system that holds Path ("/" for the root).
QString MountPointOf(const QString& path);

// The pointer's line for SetDir: its path below MountPoint, the mount point
// of the pointer's own file system, starting and ending with "/"; the whole
// path when it lies elsewhere. So a set on a removable medium is found again
// wherever the medium is mounted next time.
QString PointerLine(const QString& setDir, const QString& mountPoint);

// The pointer file's bytes: the line in Windows-1252 when it can be, else in
// UTF-8, then CR LF.
QByteArray PointerFileBytes(const QString& line);
// The first line of a pointer file: read as UTF-8 when it is valid UTF-8,
// else as Windows-1252.
QString PointerFileLine(const QByteArray& bytes);

// Where a pointer's line may lead, in the order they are tried: the line as
// an absolute path; the pointer's mount point + the line; the pointer's
// folder + the line's last component. A "\" of a line written on Windows is
// read as "/". None for an empty line.
QStringList BackupSetCandidates(const QString& pointerFile, const QString& line);
// The first candidate that is a backup set (a folder with a Persodat
// folder), ending in "/"; empty when none is.
QString FindBackupSet(const QString& pointerFile, const QString& line);

// How a backup ended: File names what could not be created or copied.
struct TBackupResult : platform::TWriteResult
{
    TBackupNames Names;
};

// A backup into Folder: the set folder (readable by the user only), the
// files of Persodat and the settings file copied into it, and the pointer
// written last, only when every copy succeeded. On a failure nothing of
// this backup is left behind. The caller writes the settings first.
[[nodiscard]] TBackupResult MakeBackup(const UDeclar& decl, const QString& folder);

// How a restore ended: File names the file that failed, or for a set that
// is refused what it lacks; Restored false when a replaced file could not be
// put back (the data folder is mixed until the next start).
struct TRestoreResult : platform::TWriteResult
{
    bool InvalidSet = false; // the set is incomplete or damaged: nothing was changed
};

// Restores the set in SetDir over the data folder and the settings file.
// The set is checked (a Persodat of plain files only, with a contact file,
// and a settings file) and copied into a staging folder
// beside the data before anything is replaced; then BeforeReplace is called
// (the caller closes the files it holds open), and each file of the set
// takes the place of its namesake (without regard to case); files of the
// data folder that the set lacks stay. On a failure every replaced file is
// put back. A set from an older version may hold Prgdat/Kestrova.cfg: it
// then becomes the password file.
[[nodiscard]] TRestoreResult RestoreBackupSet(const UDeclar& decl, const QString& setDir,
                                              const std::function<void()>& beforeReplace = {});

// The tips file made again from the shipped Astuces.sav when it is missing
// (a set made without it); false when it is missing and cannot be made.
[[nodiscard]] bool RestoreMissingTipsFile(UDeclar& decl);

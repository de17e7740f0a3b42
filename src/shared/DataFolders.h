#pragma once

#include <QString>
#include <QStringList>

struct UDeclar;

// Where both programs keep the user's data, and the first-run set-up of its
// folders.

// The user data root: the "Kestrova5/" folder that already exists in the
// documents folder, else in DataLocation (the user's data location; never
// the program folder, which an installed program cannot write); when there
// is none yet, a new one in the documents folder when that folder exists,
// else in DataLocation. The root is created, readable by the user only, when
// missing; a refusal is not reported here (the data files are then simply
// not found).
QString DataRootFor(const QString& documentsDir, const QString& dataLocation);

// The user's data location of the desktop (XDG_DATA_HOME).
QString UserDataLocation();

// The folders of a program run (ExeDir; the shipped Aide/, Prgdat/, Sons/;
// DataRoot, Persodat/, Email/) and the data files' paths
// (UDeclar::SetFolders). Missing folders are created, readable by the user
// only; what a command cut short left in Persodat/ is applied first
// (platform::ApplyJournals, told in UDeclar::Recovery); Persodat/ gets the
// shipped defaults that it lacks
// (CopyMissingDefaults), a new Email/ the shipped *.eml templates (a
// template the user deleted from an existing Email/ stays deleted). Returns
// the files that should have been copied and could not be.
QStringList SetDataFolders(UDeclar& d, const QString& exeDir, const QString& documentsDir,
                           const QString& dataLocation = UserDataLocation());
// The same in a data root already found (DataRootFor).
QStringList SetDataFoldersAt(UDeclar& d, const QString& exeDir, const QString& dataRoot);
// What the user is told of the files the set-up could not copy.
QString NotCopiedMessage(const QStringList& files);

// The message for a data file that cannot be opened for writing: its name,
// then the cause when the system tells one (its folder on a read-only
// medium or closed to the user, the file itself read only).
QString DataFileOpenError(const QString& fileName);

// Copies into Persodat/ each shipped default file (Prgdat/) that it lacks,
// readable by the user only: Astuces.sav as Astuces.fic, Envelop.cfg,
// Fetes.dat and Kestrova.cfg (no password), the last only while no contact
// of the book (Filepers.fic, or the earlier Fileper.fic) is private. A
// default that the build does not ship is skipped. Returns the files that
// could not be copied.
QStringList CopyMissingDefaults(UDeclar& d);

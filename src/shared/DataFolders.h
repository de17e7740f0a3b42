#pragma once

#include <QString>

struct UDeclar;

// Where both programs keep the user's data, and the first-run set-up of its
// folders.

// The user data root: the documents folder + "Kestrova5/" when that folder
// exists; else DataLocation + "/Kestrova5/" (the user's data location; never
// the program folder, which an installed program cannot write). The root is
// created, readable by the user only, when missing; a refusal is not
// reported here (the data files are then simply not found).
QString DataRootFor(const QString& documentsDir, const QString& dataLocation);

// The user's data location of the desktop (XDG_DATA_HOME).
QString UserDataLocation();

// The folders of a program run (ExeDir and its Aide/, Prgdat/, Sons/;
// DataRoot, Persodat/, Email/) and the data files' paths
// (UDeclar::SetFolders). A new
// Persodat/ (created readable by the user only) receives copies of the
// shipped Astuces.sav (as Astuces.fic), Envelop.cfg, Fetes.dat and
// Kestrova.cfg; a new Email/ receives the shipped *.eml templates. A folder
// that already exists gets nothing, even when files are missing from it.
void SetDataFolders(UDeclar& d, const QString& exeDir, const QString& documentsDir,
                    const QString& dataLocation = UserDataLocation());

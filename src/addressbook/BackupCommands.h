#pragma once

class QString;
class TFiche_Repertoire;
struct TRepertoireHooks;
struct TStartHooks;
struct UDeclar;

// Backup and restore of the user's data, and the link to the alarm viewer:
// its autostart entry and the command that starts it.

// "Sauvegarder...": a folder chosen, the settings written, then the backup
// set and its pointer (BackupSet.h); the outcome is said.
void M_SauveExecute(TFiche_Repertoire& main);

// The restore's question; true for Yes.
bool AcceptToRestore();
// "Restaurer...": a pointer file chosen, the question, then the restore of
// the set it leads to; the contact files are reopened, the password file
// checked again, the name list rebuilt and the settings read again, and the
// outcome is said.
void M_RestaureExecute(TFiche_Repertoire& main);

// The viewer's executable, beside the main program's.
QString MemoProgramPath(const UDeclar& d);
// That very program is running.
bool IsMemoLoaded(const UDeclar& d);
// "Afficher l'alerte du jour": starts the viewer unless it runs.
void M_AfficherAlerteExecute(TFiche_Repertoire& main);

// The viewer's autostart entry "Memo5.01" put in line with the viewer's
// path; a refused write is said.
void CreateAutoRunKey(UDeclar& d);

// Connects the autostart entry to the main window's creation, and these
// commands to the main window once it is made.
void AddBackupHooks(TRepertoireHooks& hooks, TStartHooks& startHooks);

#pragma once

// Qt's own dialogs (font, colour, file and folder choosers, the standard
// buttons) speak French like the rest of the programs: installs Qt's French
// translations when the system has them (Debian's qt6-translations-l10n).
// The file choosers' type names that Qt's catalogue lacks ("Dossier") are
// always installed. Returns false when Qt's translations are missing; the
// dialogs then stay in English.
bool InstallQtFrench();

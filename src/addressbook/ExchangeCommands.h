#pragma once

class TFiche_Export;
class TFiche_Import;
class TFiche_Repertoire;
struct TStartHooks;

// The main window's commands that exchange the book with other programs:
// "Exporter le carnet d'adresses..." and "Importer un carnet d'adresses...".
// Each shows its dialog modally, centred on the main window.
int M_ExportClick(TFiche_Repertoire& main, TFiche_Export& form);
int M_ImportClick(TFiche_Repertoire& main, TFiche_Import& form);

// The program's export dialog and import wizard: created with the forms
// that live for the run (owned by the main window), their commands connected;
// the wizard adds the imported contacts to the main window's name list.
void AddExchangeHooks(TStartHooks& startHooks);

#pragma once

// The envelope layouts file Envelop.cfg: opening, reading one layout,
// looking a name up, deleting a layout, and the rules that place the sender
// and recipient blocks automatically. The print dialog uses the file
// routines without any editor window; the layout editor
// (TFiche_ConfigEnveloppe) uses them all.

#include "shared/Records.h"

#include <QString>
#include <QStringList>

struct UDeclar;

namespace enveloppe {

// Layout names are kept in upper case, character by character (UpperText).

// "Enveloppe par défaut": what a layout that cannot be read becomes.
TDataEnveloppe DefaultLayout();

// A layout as the programs use it: a field outside its sane range takes
// its default. Name and font names without control characters, font sizes
// from 1 to 400 points, the four style bits, the orientation 0 or 1, a size
// from the smallest envelope to 999 mm (the default layout's otherwise), and
// places and boxes inside the envelope (those of AutomaticLayout, a box's
// size that of the default layout). Colours and switches stay as stored; a
// layout the editor wrote comes back unchanged.
TDataEnveloppe SaneLayout(TDataEnveloppe r);

// Opens EnveloppeFile (EnveloppeFileName): the existing file, or a new
// empty one. False when it cannot be opened.
[[nodiscard]] bool OuvreFichier(UDeclar& d);
void FermeFichier(UDeclar& d);
// Reads layout Index into DataEnveloppe (SaneLayout) and sets EnveloppeIndex to it. On
// any failure DataEnveloppe is the default layout, EnveloppeIndex -1, and
// the result false; nothing is shown.
[[nodiscard]] bool ReadRecord(UDeclar& d, qint32 index);
// Number of layouts in the open file.
qint32 Count(UDeclar& d);
// The names of the open file's layouts in their order, read in one pass
// (a damaged name is the default layout's, as SaneLayout gives it).
QStringList Noms(UDeclar& d);
// Index of the first layout whose name is exactly Name; -1 when none (or
// when the file cannot be read).
qint32 NomExiste(UDeclar& d, const QString& name);

// Deletes layout Index. The other layouts are written in their order to
// Mails.tmp, which is flushed and then renamed over Envelop.cfg in one step,
// so a failure at any point leaves Envelop.cfg as it was (and no Mails.tmp).
// Envelop.cfg is open again afterwards in every case. The selected layout
// of the print dialog (MailsNumber) and the layout being edited
// (EnveloppeIndex) keep pointing at the same layouts. Error is the message
// to show, also when the layout was deleted but the new file could not be
// opened again.
struct TLayoutDeletion
{
    bool Deleted = false;
    QString Error;
};
[[nodiscard]] TLayoutDeletion SupprimeEnveloppe(UDeclar& d, qint32 index);

// Automatic placement, in millimetres from the page's edges (H the
// envelope's height, W its width); halves are rounded to the even number.
// The sender block starts a tenth of the height from the left and top edges.
quint16 CalcExpY(quint16 h);
// The recipient block starts at 0.4 W, or at the first postal-code box's X
// when the code is printed in boxes.
quint16 CalcDestX(quint16 w, bool codePostalEnCase, qint32 xCase);
quint16 CalcDestY(quint16 h);
// Extra space between the recipient's lines.
quint16 CalcInterLigne(quint16 h);

// A layout of Largeur x Hauteur mm whose blocks are placed automatically
// (fonts, boxes and options as in the default layout).
TDataEnveloppe AutomaticLayout(const QString& nom, quint16 largeur, quint16 hauteur);

// The smallest envelope: 60 mm high, 90 mm wide.
constexpr quint16 kMinHauteur = 60;
constexpr quint16 kMinLargeur = 90;
// The largest size the editor's three digits can give.
constexpr quint16 kMaxSize = 999;

} // namespace enveloppe

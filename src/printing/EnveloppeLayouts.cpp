/*
 * Holds the layout records of the envelope file and the arithmetic that places the sender and
 * recipient blocks. DefaultLayout is the fallback for a failed read and for any field that is out
 * of range. SaneLayout repairs a record field by field and takes block positions from
 * AutomaticLayout for the same size. ReadRecord and Noms pass records through SaneLayout before
 * use, and NomExiste looks names up through Noms. SupprimeEnveloppe rewrites the file without one
 * record through a temporary file, reopens the file and shifts the indexes held in UDeclar.
 */
#include "printing/EnveloppeLayouts.h"
#include "shared/gui/Sounds.h"

#include "platform/FileWrite.h"
#include "printing/PageGeometry.h"
#include "shared/PrivateFiles.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

#include <QFile>

#include <algorithm>

namespace enveloppe {

TDataEnveloppe DefaultLayout()
{
    TDataEnveloppe r;
    r.Nom = UpperText(QStringLiteral("Enveloppe par défaut"));
    r.Orientation = 1;
    r.Largeur = 220;
    r.Hauteur = 110;
    r.ExpFontName = QStringLiteral("Arial");
    r.ExpFontSize = 8;
    r.ExpFontColor = 0;
    r.ExpFontStyle = 0;
    r.ExpBold = true;
    r.ImprimeExp = true;
    r.DestFontName = QStringLiteral("Arial");
    r.DestFontSize = 10;
    r.DestFontColor = 0;
    r.DestFontStyle = 0;
    r.DestBold = true;
    r.AutoExp = true;
    r.XExp = 10;
    r.YExp = 10;
    r.AutoDest = true;
    r.XDest = 88;
    r.YDest = 37;
    r.InterLigne = 3;
    r.CodePostalEnCase = false;
    r.HCase = 8;
    r.LCase = 7;
    r.XCase = 88;
    r.YCase = 78;
    return r;
}

TDataEnveloppe SaneLayout(TDataEnveloppe r)
{
    // The name, the fonts and the size fall back to the default layout.
    const TDataEnveloppe d = DefaultLayout();
    KeepSane(r.Nom, IsSaneName(r.Nom), d.Nom);
    KeepSane(r.Orientation, r.Orientation <= 1, d.Orientation);
    KeepSane(r.Largeur, r.Largeur >= kMinLargeur && r.Largeur <= kMaxSize, d.Largeur);
    KeepSane(r.Hauteur, r.Hauteur >= kMinHauteur && r.Hauteur <= kMaxSize, d.Hauteur);
    KeepSaneFont(r.ExpFontName, r.ExpFontSize, r.ExpFontStyle, d.ExpFontName, d.ExpFontSize, d.ExpFontStyle);
    KeepSaneFont(r.DestFontName, r.DestFontSize, r.DestFontStyle, d.DestFontName, d.DestFontSize,
                 d.DestFontStyle);
    // The automatic layout is computed from the already repaired width and height, so every
    // position fallback lies inside the envelope being checked.
    const TDataEnveloppe a = AutomaticLayout(r.Nom, r.Largeur, r.Hauteur);
    // Places across the envelope are within its width, places down within its height.
    const auto across = [&](quint16& x, quint16 fallback) { KeepSane(x, x <= r.Largeur, fallback); };
    const auto down = [&](quint16& y, quint16 fallback) { KeepSane(y, y <= r.Hauteur, fallback); };
    across(r.XExp, a.XExp);
    down(r.YExp, a.YExp);
    across(r.XDest, a.XDest);
    down(r.YDest, a.YDest);
    across(r.XCase, a.XCase);
    down(r.YCase, a.YCase);
    // Box height is bounded by the envelope's height and box pitch by its width, but their
    // fallbacks are the default layout's 8 and 7 mm, not automatic values.
    down(r.HCase, d.HCase);
    across(r.LCase, d.LCase);
    return r;
}

bool OuvreFichier(UDeclar& d)
{
    return d.EnveloppeFile.OpenOrCreate(d.EnveloppeFileName);
}

void FermeFichier(UDeclar& d)
{
    d.EnveloppeFile.Close();
}

bool ReadRecord(UDeclar& d, qint32 index)
{
    // index >= 0 is tested before Read, so -1 (nothing selected) goes straight to the default
    // layout.
    if (index >= 0 && d.EnveloppeFile.Read(index, d.DataEnveloppe)) {
        d.DataEnveloppe = SaneLayout(d.DataEnveloppe);
        d.EnveloppeIndex = index;
        return true;
    }
    d.DataEnveloppe = DefaultLayout();
    d.EnveloppeIndex = -1;
    return false;
}

qint32 Count(UDeclar& d)
{
    return qint32(d.EnveloppeFile.Count());
}

QStringList Noms(UDeclar& d)
{
    QStringList noms;
    for (const TDataEnveloppe& layout : d.EnveloppeFile.ReadAll())
        noms.append(SaneLayout(layout).Nom);
    return noms;
}

qint32 NomExiste(UDeclar& d, const QString& name)
{
    // The match is exact against the repaired names; the name given is not upper-cased here.
    return qint32(Noms(d).indexOf(name));
}

TLayoutDeletion SupprimeEnveloppe(UDeclar& d, qint32 index)
{
    TLayoutDeletion result;
    const qint64 count = d.EnveloppeFile.Count();
    if (index < 0 || index >= count) return result;
    // The whole file is read raw in one block. A short read, meaning a size other than count
    // records, stops before anything is written.
    const QByteArray image = d.EnveloppeFile.ReadRawRange(0, count);
    if (image.size() != count * TDataEnveloppe::Size) {
        result.Error = QStringLiteral("Erreur lors de la lecture du fichier %1").arg(d.EnveloppeFileName);
        return result;
    }
    QByteArray kept = image;
    // Exactly one record's bytes are removed at that index's offset. Example: index 2 removes
    // bytes 2*Size up to 3*Size-1.
    kept.remove(qsizetype(index) * TDataEnveloppe::Size, TDataEnveloppe::Size);

    const QString path =
        d.EnveloppeFile.FileName().isEmpty() ? d.EnveloppeFileName : d.EnveloppeFile.FileName();
    platform::TNewFile work(path, QStringLiteral("Mails.tmp"));
    if (!work.Open(kPrivateFile) || !work.Write(kept) || !work.Finish()) {
        result.Error = QStringLiteral("Erreur lors de l'écriture dans le fichier %1")
                           .arg(d.PersodatDir + QStringLiteral("Mails.tmp"));
        return result;
    }
    // The open file would keep the old layouts: it is closed for the
    // replacement and opened again whatever happens.
    FermeFichier(d);
    result.Deleted = work.ReplaceTarget();
    // The file is reopened before the replacement result is tested, so it is open again on both
    // paths.
    const bool reopened = OuvreFichier(d);
    if (!result.Deleted) {
        result.Error = QStringLiteral("Impossible de remplacer le fichier %1").arg(d.EnveloppeFileName);
        return result;
    }
    if (!reopened) result.Error = ReopenFailedMessage(d.EnveloppeFileName);

    // Later layouts moved down one place: the selected and the edited one
    // stay the same layouts.
    if (index < d.MailsNumber) --d.MailsNumber;
    if (index < d.EnveloppeIndex)
        --d.EnveloppeIndex;
    else if (index == d.EnveloppeIndex)
        d.EnveloppeIndex = -1; // the edited layout is gone: saving it adds it again
    PlayWav(d, QStringLiteral("Delete.wav"));
    return result;
}

quint16 CalcExpY(quint16 h)
{
    // Integer division truncates: a height of 110 gives 11 mm, and 65 gives 6.
    return quint16(h / 10);
}

quint16 CalcDestX(quint16 w, bool codePostalEnCase, qint32 xCase)
{
    if (codePostalEnCase) return quint16(xCase);
    // Example: a width of 220 gives 4*220/10 = 88 mm, which is the default layout's XDest.
    return quint16(RoundHalfEven(4 * qint64(w), 10));
}

quint16 CalcDestY(quint16 h)
{
    // The top margin is 0.4 H capped at 65, and a further 0.21 H is taken off. Example for H 110:
    // top = min(44, 65) = 44, 21*110/100 = 23.1 rounds to 23, so Y = 110 - 67 = 43.
    const qint64 top = std::min<qint64>(RoundHalfEven(4 * qint64(h), 10), 65);
    return quint16(h - (top + RoundHalfEven(21 * qint64(h), 100)));
}

quint16 CalcInterLigne(quint16 h)
{
    // Example: H 110 gives 110/2 = 55, then 55/10 = 5 in integer division, and the result is
    // capped at 7.
    return quint16(std::min<qint64>(RoundHalfEven(h, 2) / 10, 7));
}

TDataEnveloppe AutomaticLayout(const QString& nom, quint16 largeur, quint16 hauteur)
{
    TDataEnveloppe r = DefaultLayout();
    // The name is trimmed, upper-cased and cut to 25 characters, the same cut the editor makes
    // when it reads its name field.
    r.Nom = UpperText(nom.trimmed()).left(25);
    r.Largeur = largeur;
    r.Hauteur = hauteur;
    r.AutoExp = true;
    // X and Y of the sender are both a tenth of the height.
    r.XExp = r.YExp = CalcExpY(hauteur);
    r.AutoDest = true;
    r.XDest = CalcDestX(largeur, false, 0);
    r.YDest = CalcDestY(hauteur);
    r.InterLigne = quint8(CalcInterLigne(hauteur));
    // Boxes, when the user turns them on, start under the recipient's name.
    r.XCase = r.XDest;
    // The boxes sit 32 mm above the bottom edge: 110 gives 78, which with XCase 88 for a width of
    // 220 matches the default layout's boxes.
    r.YCase = quint16(hauteur - 32);
    return r;
}

} // namespace enveloppe

/*
 * Handles the envelope's sender record and the recipient checks without any window. The sender is
 * record 0 of ExpFile. OuvreFichierExp binds the file name and opens the file only when it exists.
 * ReadFichierExp loads record 0 or empties DataExp. WriteFichierExp replaces record 0 in an open
 * file; when the file is missing, it saves the encoded record as a whole file and then reopens it.
 * The rest are pure string helpers: province codes, the recipient completeness check, a
 * case-insensitive address comparison, field truncation and a contact's display name.
 */
#include "printing/EnveloppeAdresse.h"

#include "platform/FileWrite.h"
#include "printing/EnveloppeLayouts.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

#include <array>
#include <utility>

namespace enveloppe {

bool OuvreFichierExp(UDeclar& d)
{
    // A missing file is made by the first save, whole: a save that fails
    // then leaves no empty file behind.
    d.ExpFile.Assign(d.ExpFileName);
    if (!d.ExpFile.Exists()) return true;
    return d.ExpFile.OpenExisting();
}

void FermeFichierExp(UDeclar& d)
{
    d.ExpFile.Close();
}

bool ReadFichierExp(UDeclar& d)
{
    // Count is checked first, so an empty file never attempts a read. Any failure resets DataExp
    // to a default-constructed record.
    if (d.ExpFile.Count() >= 1 && d.ExpFile.Read(0, d.DataExp)) return true;
    d.DataExp = TDataAdresse();
    return false;
}

platform::TWriteResult WriteFichierExp(UDeclar& d)
{
    if (d.ExpFile.IsOpen()) return d.ExpFile.Replace(0, d.DataExp);
    // A file that exists but could not be opened is left alone.
    if (d.ExpFile.Exists()) return platform::TWriteResult::Failure(d.ExpFile.FileName());
    char bytes[TDataAdresse::Size];
    d.DataExp.encode(bytes);
    const platform::TWriteResult saved =
        platform::SaveWholeFile(d.ExpFile.FileName(), QByteArray(bytes, TDataAdresse::Size));
    // The bytes were saved but the file could not be opened again. The result then carries the
    // file name and the open error instead of the plain success, so the caller can tell the two
    // cases apart.
    if (saved.Done && !d.ExpFile.OpenExisting())
        return platform::TWriteResult::NotReopened(d.ExpFile.FileName(), d.ExpFile.ErrorString());
    return saved;
}

QString WriteExpErrorMessage(const UDeclar& d)
{
    return QStringLiteral("Erreur lors de l'écriture dans le fichier ") + d.ExpFileName;
}

QString GetProvince(const QString& text)
{
    // Rows in order: a later row's key wins over an earlier one's.
    static const std::array<std::pair<const char16_t*, const char16_t*>, 20> kKeys = {{
        {u"ALBERTA", u"AB"},      {u"COLOMBIE", u"BC"},     {u"COLUMBIA", u"BC"},    {u"PRINCE", u"PE"},
        {u"MANITOBA", u"MB"},     {u"BRUNSWICK", u"NB"},    {u"ECOSSE", u"NS"},      {u"ÉCOSSE", u"NS"},
        {u"SCOTIA", u"NS"},       {u"ONTARIO", u"ON"},      {u"NUNAVUT", u"NU"},     {u"QUEBEC", u"QC"},
        {u"QUÉBEC", u"QC"},       {u"SASKATCHEWAN", u"SK"}, {u"TERRE-NEUVE", u"NF"}, {u"TERRE NEUVE", u"NF"},
        {u"NEWFOUNDLAND", u"NF"}, {u"TERRITOIRES", u"NT"},  {u"TERRITORIES", u"NT"}, {u"YUKON", u"YT"},
    }};
    // Example: "  Toronto, Ontario " becomes "TORONTO, ONTARIO", which contains ONTARIO and gives
    // "ON". A text with no key comes back trimmed and upper-cased.
    const QString t = UpperText(text.trimmed());
    QString result = t;
    // Every row is tested without a break, so when two keys match, the later row's code is the one
    // that stands.
    for (const auto& [key, code] : kKeys) {
        if (t.contains(QString::fromUtf16(key))) result = QString::fromUtf16(code);
    }
    return result;
}

QString MissingDest(const TDestLines& dest)
{
    const auto blank = [](const QString& s) { return s.trimmed().isEmpty(); };
    // The checks run in a fixed order and the first gap found is returned. A field holding only
    // whitespace counts as empty, and either address line is enough.
    if (blank(dest.Nom)) return QStringLiteral("Il n'y a pas de nom de destinataire");
    if (blank(dest.Adresse1) && blank(dest.Adresse2)) return QStringLiteral("Il n'y a pas d'adresse");
    if (blank(dest.CodePostal)) return QStringLiteral("Il n'y a pas de code postal");
    if (blank(dest.Ville)) return QStringLiteral("Il n'y a pas de nom de ville");
    return {};
}

QString MissingDestQuestion(const QString& missing)
{
    return missing + QStringLiteral("\rVoulez-vous imprimer malgré tout ?");
}

bool SameAdresse(const TDataAdresse& a, const TDataAdresse& b)
{
    // Both sides are upper-cased before comparing, so a difference in case alone does not count as
    // a change of sender.
    const auto same = [](const QString& x, const QString& y) { return UpperText(x) == UpperText(y); };
    return same(a.Nom, b.Nom) && same(a.Adresse1, b.Adresse1) && same(a.Adresse2, b.Adresse2) &&
           same(a.CodePostal, b.CodePostal) && same(a.Ville, b.Ville) && same(a.Pays, b.Pays);
}

TDataAdresse CutAdresse(TDataAdresse adresse)
{
    using L = TAdresseLayout;
    // Each field is cut to the capacity of its slot in the address record layout.
    adresse.Nom.truncate(L::Nom.Capacity);
    adresse.Adresse1.truncate(L::Adresse1.Capacity);
    adresse.Adresse2.truncate(L::Adresse2.Capacity);
    adresse.CodePostal.truncate(L::CodePostal.Capacity);
    adresse.Ville.truncate(L::Ville.Capacity);
    adresse.Pays.truncate(L::Pays.Capacity);
    return adresse;
}

QString NomPrenom(const TDataPerso& perso)
{
    // trimmed() removes the joining space when either part is empty, and gives an empty string
    // when both are.
    return QString(perso.Nom + QLatin1Char(' ') + perso.Prenom).trimmed();
}

} // namespace enveloppe

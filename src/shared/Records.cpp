/*
 * Turns each record type into its fixed-size byte image and back, field by field, through the
 * offsets of RecordLayouts.h and the TByteWriter and TByteReader of ByteCodec.h. Each whole-record
 * encode first clears the buffer to zeros, so pads come out as zero, and then writes every field;
 * each decode builds a fresh record from the image. Shared templates cover the contact head and
 * the dated block common to the current and the earlier contact layout. Partial codecs read or
 * write just some fields of a contact or appointment image, and further functions bring font
 * settings and print configurations back into range.
 */
#include "shared/Records.h"

#include "shared/ByteCodec.h"
#include "shared/RecordLayouts.h"

#include <algorithm>

namespace {

// Builds a zero-filled QByteArray of exactly T::Size bytes, filled by the type's own encode; the
// caller gets the image by value.
template <class T> QByteArray EncodeRecord(const T& rec)
{
    QByteArray bytes(T::Size, '\0');
    // For every record type here, encode(char*) clears the buffer again itself, so this zero fill
    // does not change the result.
    rec.encode(bytes.data());
    return bytes;
}

// The fields common to the current and the earlier contact layout.
template <class P> void EncodePersonHead(const P& r, TByteWriter& w)
{
    using L = TPersonHeadLayout;
    // Offsets come from TPersonHeadLayout whatever P is, so TDataPerso and TOldDataPerso share
    // this code and their first 344 bytes match.
    w.Write(L::NumFiche, r.NumFiche);
    w.Write(L::Prive, r.Prive);
    w.Write(L::Nom, r.Nom);
    w.Write(L::Prenom, r.Prenom);
    w.Write(L::Adresse1, r.Adresse1);
    w.Write(L::Adresse2, r.Adresse2);
    w.Write(L::CodePostal, r.CodePostal);
    w.Write(L::Ville, r.Ville);
    w.Write(L::Pays, r.Pays);
    w.Write(L::Tel1, r.Tel1);
    w.Write(L::Tel2, r.Tel2);
    w.Write(L::TelPro, r.TelPro);
    w.Write(L::Poste, r.Poste);
    w.Write(L::Fax, r.Fax);
    w.Write(L::Mobile, r.Mobile);
    w.Write(L::eMail, r.eMail);
}

// Assigns into an existing record, which is how the earlier layout decodes its head; the current
// layout's decode reads the same fields inline instead.
template <class P> void DecodePersonHead(P& r, const TByteReader& in)
{
    using L = TPersonHeadLayout;
    r.NumFiche = in.Read(L::NumFiche);
    r.Prive = in.Read(L::Prive);
    r.Nom = in.Read(L::Nom);
    r.Prenom = in.Read(L::Prenom);
    r.Adresse1 = in.Read(L::Adresse1);
    r.Adresse2 = in.Read(L::Adresse2);
    r.CodePostal = in.Read(L::CodePostal);
    r.Ville = in.Read(L::Ville);
    r.Pays = in.Read(L::Pays);
    r.Tel1 = in.Read(L::Tel1);
    r.Tel2 = in.Read(L::Tel2);
    r.TelPro = in.Read(L::TelPro);
    r.Poste = in.Read(L::Poste);
    r.Fax = in.Read(L::Fax);
    r.Mobile = in.Read(L::Mobile);
    r.eMail = in.Read(L::eMail);
}

// The dated block of a contact: its three dates, their leads and their
// date-index entries, at the places of layout L.
template <class L, class P> void EncodeDates(const P& r, TByteWriter& w)
{
    // L picks the offsets: the same nine fields land at 656 to 679 in TPersoLayout and at 402 to
    // 423 in TOldPersoLayout.
    w.Write(L::DateAniv, r.DateAniv);
    w.Write(L::DateFete, r.DateFete);
    w.Write(L::DateAutre, r.DateAutre);
    w.Write(L::AlarmeAniv, r.AlarmeAniv);
    w.Write(L::AlarmeFete, r.AlarmeFete);
    w.Write(L::AlarmeAutre, r.AlarmeAutre);
    w.Write(L::NumRecAniv, r.NumRecAniv);
    w.Write(L::NumRecFete, r.NumRecFete);
    w.Write(L::NumRecAutre, r.NumRecAutre);
}

template <class L, class P> void DecodeDates(P& r, const TByteReader& in)
{
    r.DateAniv = in.Read(L::DateAniv);
    r.DateFete = in.Read(L::DateFete);
    r.DateAutre = in.Read(L::DateAutre);
    r.AlarmeAniv = in.Read(L::AlarmeAniv);
    r.AlarmeFete = in.Read(L::AlarmeFete);
    r.AlarmeAutre = in.Read(L::AlarmeAutre);
    r.NumRecAniv = in.Read(L::NumRecAniv);
    r.NumRecFete = in.Read(L::NumRecFete);
    r.NumRecAutre = in.Read(L::NumRecAutre);
}

} // namespace

// ---- TDataPerso --------------------------------------------------------

void TDataPerso::encode(char* out) const
{
    using L = TPersoLayout;
    // Clearing first is what makes every pad byte zero; the writes below touch only field bytes.
    std::memset(out, 0, Size);
    TByteWriter w(out);
    EncodePersonHead(*this, w);
    w.Write(L::Web, Web);
    w.Write(L::Annee, Annee);
    w.Write(L::Description, Description);
    w.Write(L::Photo, Photo);
    EncodeDates<L>(*this, w);
}

// Returns the whole image as a QByteArray through EncodeRecord, for callers that want bytes rather
// than filling a buffer of their own.
QByteArray TDataPerso::encode() const
{
    return EncodeRecord(*this);
}

TDataPerso TDataPerso::decode(const char* data, TTextBlocks* texts)
{
    // Every field initialised once, straight from the image, rather than
    // cleared and then assigned: whole-file reads decode every contact.
    using L = TPersoLayout;
    const TByteReader in(data, texts);
    // Designated initializers must follow the member declaration order of TDataPerso, so a
    // reordered member or initializer here fails to compile; a member not named keeps its default
    // initializer.
    return {
        .NumFiche = in.Read(L::NumFiche),
        .Prive = in.Read(L::Prive),
        .Nom = in.Read(L::Nom),
        .Prenom = in.Read(L::Prenom),
        .Adresse1 = in.Read(L::Adresse1),
        .Adresse2 = in.Read(L::Adresse2),
        .CodePostal = in.Read(L::CodePostal),
        .Ville = in.Read(L::Ville),
        .Pays = in.Read(L::Pays),
        .Tel1 = in.Read(L::Tel1),
        .Tel2 = in.Read(L::Tel2),
        .TelPro = in.Read(L::TelPro),
        .Poste = in.Read(L::Poste),
        .Fax = in.Read(L::Fax),
        .Mobile = in.Read(L::Mobile),
        .eMail = in.Read(L::eMail),
        .Web = in.Read(L::Web),
        .Annee = in.Read(L::Annee),
        .Description = in.Read(L::Description),
        .Photo = in.Read(L::Photo),
        .DateAniv = in.Read(L::DateAniv),
        .DateFete = in.Read(L::DateFete),
        .DateAutre = in.Read(L::DateAutre),
        .AlarmeAniv = in.Read(L::AlarmeAniv),
        .AlarmeFete = in.Read(L::AlarmeFete),
        .AlarmeAutre = in.Read(L::AlarmeAutre),
        .NumRecAniv = in.Read(L::NumRecAniv),
        .NumRecFete = in.Read(L::NumRecFete),
        .NumRecAutre = in.Read(L::NumRecAutre),
    };
}

// ---- TPersoDates -------------------------------------------------------

TPersoDates TPersoDates::decode(const char* data)
{
    using L = TPersoLayout;
    // Decodes only the number, the dated block and, when a third date is set, Description; every
    // other field keeps its default.
    const TByteReader in(data);
    TPersoDates r;
    r.NumFiche = in.Read(L::NumFiche);
    DecodeDates<L>(r, in);
    // With DateAutre at 0 (no date), Description is left unread and stays default-constructed.
    if (r.DateAutre != 0) r.Description = in.Read(L::Description);
    return r;
}

void TPersoDates::encodeIndexes(char* out) const
{
    using L = TPersoLayout;
    // No memset: Out must already hold the record's image, and only its bytes 668 to 679 are
    // overwritten, so the other fields stay as they were.
    TByteWriter w(out);
    w.Write(L::NumRecAniv, NumRecAniv);
    w.Write(L::NumRecFete, NumRecFete);
    w.Write(L::NumRecAutre, NumRecAutre);
}

// ---- TPersoNames -------------------------------------------------------

TPersoNames TPersoNames::decode(const char* data)
{
    using L = TPersoLayout;
    const TByteReader in(data);
    // Takes only the number, Prive, Nom, Prenom, Tel1 and Mobile, the texts through View rather
    // than Read; every other field keeps its default.
    TPersoNames r;
    r.NumFiche = in.Read(L::NumFiche);
    r.Prive = in.Read(L::Prive);
    r.Nom = in.View(L::Nom);
    r.Prenom = in.View(L::Prenom);
    r.Tel1 = in.View(L::Tel1);
    r.Mobile = in.View(L::Mobile);
    return r;
}

// ---- TOldDataPerso -----------------------------------------------------

void TOldDataPerso::encode(char* out) const
{
    using L = TOldPersoLayout;
    // Writes in the same order as the current layout, minus Web and Annee; the pads at 401 and 411
    // stay zero from the memset.
    std::memset(out, 0, Size);
    TByteWriter w(out);
    EncodePersonHead(*this, w);
    w.Write(L::Description, Description);
    w.Write(L::Photo, Photo);
    EncodeDates<L>(*this, w);
}

QByteArray TOldDataPerso::encode() const
{
    return EncodeRecord(*this);
}

TOldDataPerso TOldDataPerso::decode(const char* data, TTextBlocks* texts)
{
    using L = TOldPersoLayout;
    const TByteReader in(data, texts);
    // Unlike TDataPerso::decode, the record is default-built and then assigned through the shared
    // head and dates templates.
    TOldDataPerso r;
    DecodePersonHead(r, in);
    r.Description = in.Read(L::Description);
    r.Photo = in.Read(L::Photo);
    DecodeDates<L>(r, in);
    return r;
}

// ---- TDataBirthDay -----------------------------------------------------

void TDataBirthDay::encode(char* out) const
{
    using L = TBirthDayLayout;
    // Clears the 52 bytes, including pad bytes 49 to 51 after Show.
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Write(L::NumFiche, NumFiche);
    w.Write(L::NumDate, NumDate);
    w.Write(L::Alarme, Alarme);
    w.Write(L::Description, Description);
    w.Write(L::Show, Show);
}

QByteArray TDataBirthDay::encode() const
{
    return EncodeRecord(*this);
}

TDataBirthDay TDataBirthDay::decode(const char* data, TTextBlocks* texts)
{
    using L = TBirthDayLayout;
    const TByteReader in(data, texts);
    TDataBirthDay r;
    r.NumFiche = in.Read(L::NumFiche);
    r.NumDate = in.Read(L::NumDate);
    r.Alarme = in.Read(L::Alarme);
    r.Description = in.Read(L::Description);
    r.Show = in.Read(L::Show);
    return r;
}

// ---- TDataFete ---------------------------------------------------------

void TDataFete::encode(char* out) const
{
    using L = TFeteLayout;
    // Prenom fills 0 to 25 and NumDate 26 and 27, so the 28 bytes have no pad.
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Write(L::Prenom, Prenom);
    w.Write(L::NumDate, NumDate);
}

QByteArray TDataFete::encode() const
{
    return EncodeRecord(*this);
}

TDataFete TDataFete::decode(const char* data, TTextBlocks* texts)
{
    using L = TFeteLayout;
    const TByteReader in(data, texts);
    TDataFete r;
    r.Prenom = in.Read(L::Prenom);
    r.NumDate = in.Read(L::NumDate);
    return r;
}

// ---- TDataCPostal ------------------------------------------------------

void TDataCPostal::encode(char* out) const
{
    using L = TCPostalLayout;
    // Clears all 40 bytes; the two text fields then fill them with no gap.
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Write(L::CodePostal, CodePostal);
    w.Write(L::Ville, Ville);
}

QByteArray TDataCPostal::encode() const
{
    return EncodeRecord(*this);
}

TDataCPostal TDataCPostal::decode(const char* data, TTextBlocks* texts)
{
    using L = TCPostalLayout;
    const TByteReader in(data, texts);
    TDataCPostal r;
    r.CodePostal = in.Read(L::CodePostal);
    r.Ville = in.Read(L::Ville);
    return r;
}

// ---- TDataRdv ----------------------------------------------------------

void TDataRdv::encode(char* out) const
{
    // EncodeRdvWithoutText writes no pad and no Libelle, so the zeros here fill the pads, and
    // Libelle is written afterwards.
    std::memset(out, 0, Size);
    EncodeRdvWithoutText(*this, out);
    TByteWriter(out).Write(TRdvLayout::Libelle, Libelle);
}

QByteArray TDataRdv::encode() const
{
    return EncodeRecord(*this);
}

TDataRdv TDataRdv::decode(const char* data, TTextBlocks* texts)
{
    // The non-text fields come from the shared partial decoder; only Libelle is added, read with
    // Texts passed through.
    TDataRdv r = DecodeRdvWithoutText(data);
    r.Libelle = TByteReader(data, texts).Read(TRdvLayout::Libelle);
    return r;
}

// Reads every field but Libelle, which keeps its default; no TTextBlocks is involved.
TDataRdv DecodeRdvWithoutText(const char* image)
{
    using L = TRdvLayout;
    const TByteReader in(image);
    TDataRdv r;
    r.Valide = in.Read(L::Valide);
    r.DateRef = in.Read(L::DateRef);
    r.DateRdv = in.Read(L::DateRdv);
    r.EndMonth = in.Read(L::EndMonth);
    r.Day = in.Read(L::Day);
    r.IsSameDay = in.Read(L::IsSameDay);
    r.Periodicite = in.Read(L::Periodicite);
    r.Delai = in.Read(L::Delai);
    r.Show = in.Read(L::Show);
    return r;
}

// Writes every field but Libelle into Image without clearing it, so Libelle's bytes and the pads
// keep what Image held; TDataRdv::encode clears first to get a full image.
void EncodeRdvWithoutText(const TDataRdv& rec, char* image)
{
    using L = TRdvLayout;
    TByteWriter out(image);
    out.Write(L::Valide, rec.Valide);
    out.Write(L::DateRef, rec.DateRef);
    out.Write(L::DateRdv, rec.DateRdv);
    out.Write(L::EndMonth, rec.EndMonth);
    out.Write(L::Day, rec.Day);
    out.Write(L::IsSameDay, rec.IsSameDay);
    out.Write(L::Periodicite, rec.Periodicite);
    out.Write(L::Delai, rec.Delai);
    out.Write(L::Show, rec.Show);
}

// ---- TDataPassWord -----------------------------------------------------

void TDataPassWord::encode(char* out) const
{
    using L = TPassWordLayout;
    std::memset(out, 0, Size);
    TByteWriter w(out);
    // PassWord and Control go through WriteBytes and ReadBytes, not the text Write and Read used
    // for the other text fields.
    w.WriteBytes(L::PassWord, PassWord);
    w.WriteBytes(L::Control, Control);
    w.Write(L::Essais, Essais);
    w.Write(L::Actif, Actif);
}

QByteArray TDataPassWord::encode() const
{
    return EncodeRecord(*this);
}

TDataPassWord TDataPassWord::decode(const char* data)
{
    using L = TPassWordLayout;
    const TByteReader in(data);
    TDataPassWord r;
    r.PassWord = in.ReadBytes(L::PassWord);
    r.Control = in.ReadBytes(L::Control);
    r.Essais = in.Read(L::Essais);
    r.Actif = in.Read(L::Actif);
    return r;
}

// ---- TDataAstuce -------------------------------------------------------

void TDataAstuce::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter(out).Write(TAstuceLayout::Astuce, Astuce);
}

QByteArray TDataAstuce::encode() const
{
    return EncodeRecord(*this);
}

TDataAstuce TDataAstuce::decode(const char* data, TTextBlocks* texts)
{
    TDataAstuce r;
    r.Astuce = TByteReader(data, texts).Read(TAstuceLayout::Astuce);
    return r;
}

// ---- TDataEnveloppe ----------------------------------------------------

void TDataEnveloppe::encode(char* out) const
{
    using L = TEnveloppeLayout;
    // Clears the 588 bytes so the pads at 27, 555, 567 and 573 come out zero.
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Write(L::Nom, Nom);
    w.Write(L::Orientation, Orientation);
    w.Write(L::Largeur, Largeur);
    w.Write(L::Hauteur, Hauteur);
    w.Write(L::ExpFontName, ExpFontName);
    w.Write(L::ExpFontSize, ExpFontSize);
    w.Write(L::ExpFontColor, ExpFontColor);
    w.Write(L::ExpFontStyle, ExpFontStyle);
    w.Write(L::ExpBold, ExpBold);
    w.Write(L::ImprimeExp, ImprimeExp);
    w.Write(L::DestFontName, DestFontName);
    w.Write(L::DestFontSize, DestFontSize);
    w.Write(L::DestFontColor, DestFontColor);
    w.Write(L::DestFontStyle, DestFontStyle);
    w.Write(L::DestBold, DestBold);
    w.Write(L::AutoExp, AutoExp);
    w.Write(L::XExp, XExp);
    w.Write(L::YExp, YExp);
    w.Write(L::AutoDest, AutoDest);
    w.Write(L::XDest, XDest);
    w.Write(L::YDest, YDest);
    w.Write(L::InterLigne, InterLigne);
    w.Write(L::CodePostalEnCase, CodePostalEnCase);
    w.Write(L::HCase, HCase);
    w.Write(L::LCase, LCase);
    w.Write(L::XCase, XCase);
    w.Write(L::YCase, YCase);
}

QByteArray TDataEnveloppe::encode() const
{
    return EncodeRecord(*this);
}

TDataEnveloppe TDataEnveloppe::decode(const char* data, TTextBlocks* texts)
{
    using L = TEnveloppeLayout;
    const TByteReader in(data, texts);
    TDataEnveloppe r;
    r.Nom = in.Read(L::Nom);
    r.Orientation = in.Read(L::Orientation);
    r.Largeur = in.Read(L::Largeur);
    r.Hauteur = in.Read(L::Hauteur);
    r.ExpFontName = in.Read(L::ExpFontName);
    r.ExpFontSize = in.Read(L::ExpFontSize);
    r.ExpFontColor = in.Read(L::ExpFontColor);
    r.ExpFontStyle = in.Read(L::ExpFontStyle);
    r.ExpBold = in.Read(L::ExpBold);
    r.ImprimeExp = in.Read(L::ImprimeExp);
    r.DestFontName = in.Read(L::DestFontName);
    r.DestFontSize = in.Read(L::DestFontSize);
    r.DestFontColor = in.Read(L::DestFontColor);
    r.DestFontStyle = in.Read(L::DestFontStyle);
    r.DestBold = in.Read(L::DestBold);
    r.AutoExp = in.Read(L::AutoExp);
    r.XExp = in.Read(L::XExp);
    r.YExp = in.Read(L::YExp);
    r.AutoDest = in.Read(L::AutoDest);
    r.XDest = in.Read(L::XDest);
    r.YDest = in.Read(L::YDest);
    r.InterLigne = in.Read(L::InterLigne);
    r.CodePostalEnCase = in.Read(L::CodePostalEnCase);
    r.HCase = in.Read(L::HCase);
    r.LCase = in.Read(L::LCase);
    r.XCase = in.Read(L::XCase);
    r.YCase = in.Read(L::YCase);
    return r;
}

// ---- TDataAdresse -----------------------------------------------------

void TDataAdresse::encode(char* out) const
{
    using L = TAdresseLayout;
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Write(L::Nom, Nom);
    w.Write(L::Adresse1, Adresse1);
    w.Write(L::Adresse2, Adresse2);
    w.Write(L::CodePostal, CodePostal);
    w.Write(L::Ville, Ville);
    w.Write(L::Pays, Pays);
}

QByteArray TDataAdresse::encode() const
{
    return EncodeRecord(*this);
}

TDataAdresse TDataAdresse::decode(const char* data, TTextBlocks* texts)
{
    using L = TAdresseLayout;
    const TByteReader in(data, texts);
    TDataAdresse r;
    r.Nom = in.Read(L::Nom);
    r.Adresse1 = in.Read(L::Adresse1);
    r.Adresse2 = in.Read(L::Adresse2);
    r.CodePostal = in.Read(L::CodePostal);
    r.Ville = in.Read(L::Ville);
    r.Pays = in.Read(L::Pays);
    return r;
}

// ---- TPrintCfg ---------------------------------------------------------

namespace {
// Holds Print0 to Print4 as member pointers, so PrintOption and SetPrintOption can reach option i
// by index: i = 2 gives Print2.
constexpr bool TPrintCfg::*kPrintOptions[TPrintCfg::PrintOptionCount] = {
    &TPrintCfg::Print0, &TPrintCfg::Print1, &TPrintCfg::Print2, &TPrintCfg::Print3, &TPrintCfg::Print4,
};
} // namespace

bool TPrintCfg::PrintOption(int i) const
{
    // An index outside 0 to PrintOptionCount - 1 reads as false rather than touching the table.
    return i >= 0 && i < PrintOptionCount && this->*kPrintOptions[i];
}

void TPrintCfg::SetPrintOption(int i, bool value)
{
    // An out-of-range index is ignored and changes nothing.
    if (i >= 0 && i < PrintOptionCount) this->*kPrintOptions[i] = value;
}

void TPrintCfg::encode(char* out) const
{
    using L = TPrintCfgLayout;
    // Clearing first zeroes the pad bytes 534, 535 and 549 to 551.
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Write(L::Photo, Photo);
    w.Write(L::Liste, Liste);
    w.Write(L::Tout, Tout);
    w.Write(L::UneParPage, UneParPage);
    w.Write(L::Debut, Debut);
    w.Write(L::Fin, Fin);
    w.Write(L::Fill, Fill);
    w.Write(L::Ctl3D, Ctl3D);
    w.Write(L::FillColor, FillColor);
    w.Write(L::TitleFontName, TitleFontName);
    w.Write(L::DataFontName, DataFontName);
    w.Write(L::TitleFontColor, TitleFontColor);
    w.Write(L::DataFontColor, DataFontColor);
    w.Write(L::TitleFontStyle, TitleFontStyle);
    w.Write(L::DataFontStyle, DataFontStyle);
    w.Write(L::TitleFontSize, TitleFontSize);
    w.Write(L::DataFontSize, DataFontSize);
    // Writes one bool byte per option from offset 544: option i goes at 544 + i.
    for (int i = 0; i < PrintOptionCount; ++i)
        w.Bool(L::PrintOptions + i, PrintOption(i));
}

QByteArray TPrintCfg::encode() const
{
    return EncodeRecord(*this);
}

TPrintCfg TPrintCfg::decode(const char* data)
{
    using L = TPrintCfgLayout;
    const TByteReader r(data);
    TPrintCfg c;
    c.Photo = r.Read(L::Photo);
    c.Liste = r.Read(L::Liste);
    c.Tout = r.Read(L::Tout);
    c.UneParPage = r.Read(L::UneParPage);
    c.Debut = r.Read(L::Debut);
    c.Fin = r.Read(L::Fin);
    c.Fill = r.Read(L::Fill);
    c.Ctl3D = r.Read(L::Ctl3D);
    c.FillColor = r.Read(L::FillColor);
    c.TitleFontName = r.Read(L::TitleFontName);
    c.DataFontName = r.Read(L::DataFontName);
    c.TitleFontColor = r.Read(L::TitleFontColor);
    c.DataFontColor = r.Read(L::DataFontColor);
    c.TitleFontStyle = r.Read(L::TitleFontStyle);
    c.DataFontStyle = r.Read(L::DataFontStyle);
    c.TitleFontSize = r.Read(L::TitleFontSize);
    c.DataFontSize = r.Read(L::DataFontSize);
    // Each byte at 544 + i goes through SetPrintOption, filling the member pointed to by entry i
    // of the table.
    for (int i = 0; i < PrintOptionCount; ++i)
        c.SetPrintOption(i, r.Bool(L::PrintOptions + i));
    return c;
}

// ---- Sane fields ----------------------------------------------------------

bool IsSaneName(const QString& name)
{
    // A name is rejected only for a character of category Other_Control (Cc), such as a tab or a
    // NUL; an empty name passes.
    return std::none_of(name.begin(), name.end(),
                        [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

// Makes three independent checks, each handing KeepSane the value, whether it is in range and its
// fallback: a size of 12 passes while 0 or 401 fails, and a style up to 0x0F passes while 0x10
// fails.
void KeepSaneFont(QString& name, qint32& size, quint8& style, const QString& fallbackName,
                  qint32 fallbackSize, quint8 fallbackStyle)
{
    KeepSane(name, IsSaneName(name), fallbackName);
    KeepSane(size, size >= 1 && size <= 400, fallbackSize);
    KeepSane(style, style <= 0x0F, fallbackStyle);
}

TPrintCfg SanePrintCfg(TPrintCfg c)
{
    // A default-constructed TPrintCfg supplies every fallback value.
    const TPrintCfg d;
    KeepSaneFont(c.TitleFontName, c.TitleFontSize, c.TitleFontStyle, d.TitleFontName, d.TitleFontSize,
                 d.TitleFontStyle);
    KeepSaneFont(c.DataFontName, c.DataFontSize, c.DataFontStyle, d.DataFontName, d.DataFontSize,
                 d.DataFontStyle);
    // Letters 0 ("A") to 25 ("Z"); the last one is counted from the first,
    // the first start's 26 standing for "through Z" whatever the first is.
    KeepSane(c.Debut, c.Debut <= 25, d.Debut);
    // Debut is checked first, so Fin is tested against the Debut that is kept. Both are quint8
    // promoted to int, so the sum does not wrap: Debut 3 with Fin 22 gives 25 and passes, while
    // Fin 23 gives 26 and fails unless it equals the default Fin.
    KeepSane(c.Fin, c.Fin == d.Fin || c.Debut + c.Fin <= 25, d.Fin);
    return c;
}

// The last field (or pad) of each layout ends exactly at the record size.
static_assert(TPersoLayout::NumRecAutre.End() == TDataPerso::Size);
// End() is the offset just past a field: 420 + 4 = 424 for the earlier contact layout.
static_assert(TOldPersoLayout::NumRecAutre.End() == TOldDataPerso::Size);
// Show at 48 ends at 49; three trailing pad bytes bring the record to 52.
static_assert(TBirthDayLayout::Show.End() + 3 == TDataBirthDay::Size);
static_assert(TFeteLayout::NumDate.End() == TDataFete::Size);
static_assert(TCPostalLayout::Ville.End() == TDataCPostal::Size);
// Show at 216 ends at 217; seven trailing pad bytes reach 224.
static_assert(TRdvLayout::Show.End() + 7 == TDataRdv::Size);
static_assert(TPassWordLayout::Actif.End() == TDataPassWord::Size);
static_assert(TAstuceLayout::Astuce.End() == TDataAstuce::Size);
static_assert(TEnveloppeLayout::YCase.End() == TDataEnveloppe::Size);
static_assert(TAdresseLayout::Pays.End() == TDataAdresse::Size);
// The options start at 544, and three pad bytes follow the last one before the record's end.
static_assert(TPrintCfgLayout::PrintOptions + TPrintCfg::PrintOptionCount + 3 == TPrintCfg::Size);

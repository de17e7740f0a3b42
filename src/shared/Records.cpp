#include "shared/Records.h"

#include "shared/ByteCodec.h"

namespace {

template <class T> QByteArray EncodeRecord(const T& rec)
{
    QByteArray bytes(T::Size, '\0');
    rec.encode(bytes.data());
    return bytes;
}

// Offsets 0..343 are common to the current and the earlier contact format.
template <class P> void EncodePersonHead(const P& r, TByteWriter& w)
{
    w.Int32(0, r.NumFiche);
    w.Bool(4, r.Prive);
    w.Text(5, 25, r.Nom);
    w.Text(31, 25, r.Prenom);
    w.Text(57, 35, r.Adresse1);
    w.Text(93, 35, r.Adresse2);
    w.Text(129, 7, r.CodePostal);
    w.Text(137, 20, r.Ville);
    w.Text(158, 20, r.Pays);
    w.Text(179, 20, r.Tel1);
    w.Text(200, 20, r.Tel2);
    w.Text(221, 20, r.TelPro);
    w.Text(242, 8, r.Poste);
    w.Text(251, 20, r.Fax);
    w.Text(272, 20, r.Mobile);
    w.Text(293, 50, r.eMail);
}

// A text that repeats among contacts, through the pool when there is one.
QString Repeated(const TByteReader& in, int offset, int capacity, TTextPool* pool)
{
    return pool ? in.Text(offset, capacity, *pool) : in.Text(offset, capacity);
}

template <class P> void DecodePersonHead(P& r, const TByteReader& in, TTextPool* pool = nullptr)
{
    r.NumFiche = in.Int32(0);
    r.Prive = in.Bool(4);
    r.Nom = Repeated(in, 5, 25, pool);
    r.Prenom = Repeated(in, 31, 25, pool);
    r.Adresse1 = in.Text(57, 35);
    r.Adresse2 = in.Text(93, 35);
    r.CodePostal = Repeated(in, 129, 7, pool);
    r.Ville = Repeated(in, 137, 20, pool);
    r.Pays = Repeated(in, 158, 20, pool);
    r.Tel1 = in.Text(179, 20);
    r.Tel2 = in.Text(200, 20);
    r.TelPro = in.Text(221, 20);
    r.Poste = in.Text(242, 8);
    r.Fax = in.Text(251, 20);
    r.Mobile = in.Text(272, 20);
    r.eMail = in.Text(293, 50);
}

// The dated block of a contact: its three dates and their leads at At, and
// their date-index entries at Indexes (the current layout and the old one
// align these apart).
template <class P> void EncodeDates(const P& r, TByteWriter& w, int at, int indexes)
{
    w.UInt16(at, r.DateAniv);
    w.UInt16(at + 2, r.DateFete);
    w.UInt16(at + 4, r.DateAutre);
    w.UInt8(at + 6, r.AlarmeAniv);
    w.UInt8(at + 7, r.AlarmeFete);
    w.UInt8(at + 8, r.AlarmeAutre);
    w.Int32(indexes, r.NumRecAniv);
    w.Int32(indexes + 4, r.NumRecFete);
    w.Int32(indexes + 8, r.NumRecAutre);
}

template <class P> void DecodeDates(P& r, const TByteReader& in, int at, int indexes)
{
    r.DateAniv = in.UInt16(at);
    r.DateFete = in.UInt16(at + 2);
    r.DateAutre = in.UInt16(at + 4);
    r.AlarmeAniv = in.UInt8(at + 6);
    r.AlarmeFete = in.UInt8(at + 7);
    r.AlarmeAutre = in.UInt8(at + 8);
    r.NumRecAniv = in.Int32(indexes);
    r.NumRecFete = in.Int32(indexes + 4);
    r.NumRecAutre = in.Int32(indexes + 8);
}

TDataPerso DecodePerso(const char* data, TTextPool* pool)
{
    const TByteReader in(data);
    TDataPerso r;
    DecodePersonHead(r, in, pool);
    r.Web = in.Text(344, 250);
    r.Annee = in.UInt16(596);
    r.Description = Repeated(in, 598, 40, pool);
    r.Photo = in.Text(639, 15);
    DecodeDates(r, in, 656, 668);
    return r;
}

} // namespace

// ---- TDataPerso --------------------------------------------------------

void TDataPerso::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter w(out);
    EncodePersonHead(*this, w);
    w.Text(344, 250, Web);
    w.UInt16(596, Annee);
    w.Text(598, 40, Description);
    w.Text(639, 15, Photo);
    EncodeDates(*this, w, 656, 668);
}

QByteArray TDataPerso::encode() const
{
    return EncodeRecord(*this);
}

TDataPerso TDataPerso::decode(const char* data)
{
    return DecodePerso(data, nullptr);
}

TDataPerso TDataPerso::decode(const char* data, TTextPool& pool)
{
    return DecodePerso(data, &pool);
}

// ---- TPersoDates -------------------------------------------------------

TPersoDates TPersoDates::decode(const char* data)
{
    const TByteReader in(data);
    TPersoDates r;
    r.NumFiche = in.Int32(0);
    DecodeDates(r, in, 656, 668);
    if (r.DateAutre != 0) r.Description = in.Text(598, 40);
    return r;
}

void TPersoDates::encodeIndexes(char* out) const
{
    TByteWriter w(out);
    w.Int32(668, NumRecAniv);
    w.Int32(672, NumRecFete);
    w.Int32(676, NumRecAutre);
}

// ---- TPersoNames -------------------------------------------------------

TPersoNames TPersoNames::decode(const char* data)
{
    const TByteReader in(data);
    TPersoNames r;
    r.NumFiche = in.Int32(0);
    r.Prive = in.Bool(4);
    r.Nom = in.TextView(5, 25);
    r.Prenom = in.TextView(31, 25);
    r.Tel1 = in.TextView(179, 20);
    r.Mobile = in.TextView(272, 20);
    return r;
}

// ---- TOldDataPerso -----------------------------------------------------

void TOldDataPerso::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter w(out);
    EncodePersonHead(*this, w);
    w.Text(344, 40, Description);
    w.Text(385, 15, Photo);
    EncodeDates(*this, w, 402, 412);
}

QByteArray TOldDataPerso::encode() const
{
    return EncodeRecord(*this);
}

TOldDataPerso TOldDataPerso::decode(const char* data)
{
    const TByteReader in(data);
    TOldDataPerso r;
    DecodePersonHead(r, in);
    r.Description = in.Text(344, 40);
    r.Photo = in.Text(385, 15);
    DecodeDates(r, in, 402, 412);
    return r;
}

// ---- TDataBirthDay -----------------------------------------------------

void TDataBirthDay::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Int32(0, NumFiche);
    w.UInt16(4, NumDate);
    w.UInt8(6, Alarme);
    w.Text(7, 40, Description);
    w.Bool(48, Show);
}

QByteArray TDataBirthDay::encode() const
{
    return EncodeRecord(*this);
}

TDataBirthDay TDataBirthDay::decode(const char* data)
{
    const TByteReader in(data);
    TDataBirthDay r;
    r.NumFiche = in.Int32(0);
    r.NumDate = in.UInt16(4);
    r.Alarme = in.UInt8(6);
    r.Description = in.Text(7, 40);
    r.Show = in.Bool(48);
    return r;
}

// ---- TDataFete ---------------------------------------------------------

void TDataFete::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Text(0, 25, Prenom);
    w.UInt16(26, NumDate);
}

QByteArray TDataFete::encode() const
{
    return EncodeRecord(*this);
}

TDataFete TDataFete::decode(const char* data)
{
    const TByteReader in(data);
    TDataFete r;
    r.Prenom = in.Text(0, 25);
    r.NumDate = in.UInt16(26);
    return r;
}

// ---- TDataCPostal ------------------------------------------------------

void TDataCPostal::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.Text(0, 8, CodePostal);
    w.Text(9, 30, Ville);
}

QByteArray TDataCPostal::encode() const
{
    return EncodeRecord(*this);
}

TDataCPostal TDataCPostal::decode(const char* data)
{
    const TByteReader in(data);
    TDataCPostal r;
    r.CodePostal = in.Text(0, 8);
    r.Ville = in.Text(9, 30);
    return r;
}

// ---- TDataRdv ----------------------------------------------------------

void TDataRdv::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.UInt8(0, Valide);
    w.Double(8, DateRef);
    w.Double(16, DateRdv);
    w.Bool(24, EndMonth);
    w.Int32(28, Day);
    w.Bool(32, IsSameDay);
    w.Text(33, 180, Libelle);
    w.UInt8(214, Periodicite);
    w.UInt8(215, Delai);
    w.Bool(216, Show);
}

QByteArray TDataRdv::encode() const
{
    return EncodeRecord(*this);
}

TDataRdv TDataRdv::decode(const char* data)
{
    const TByteReader in(data);
    TDataRdv r;
    r.Valide = in.UInt8(0);
    r.DateRef = in.Double(8);
    r.DateRdv = in.Double(16);
    r.EndMonth = in.Bool(24);
    r.Day = in.Int32(28);
    r.IsSameDay = in.Bool(32);
    r.Libelle = in.Text(33, 180);
    r.Periodicite = in.UInt8(214);
    r.Delai = in.UInt8(215);
    r.Show = in.Bool(216);
    return r;
}

// ---- TDataPassWord -----------------------------------------------------

void TDataPassWord::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter w(out);
    w.TextBytes(0, 8, PassWord);
    w.TextBytes(9, 8, Control);
    w.UInt8(18, Essais);
    w.Bool(19, Actif);
}

QByteArray TDataPassWord::encode() const
{
    return EncodeRecord(*this);
}

TDataPassWord TDataPassWord::decode(const char* data)
{
    const TByteReader in(data);
    TDataPassWord r;
    r.PassWord = in.TextBytes(0, 8);
    r.Control = in.TextBytes(9, 8);
    r.Essais = in.UInt8(18);
    r.Actif = in.Bool(19);
    return r;
}

// The last field (or pad) of each layout ends exactly at the record size.
static_assert(TDataPerso::Size == 676 + 4);
static_assert(TOldDataPerso::Size == 420 + 4);
static_assert(TDataBirthDay::Size == 49 + 3);
static_assert(TDataFete::Size == 26 + 2);
static_assert(TDataCPostal::Size == 9 + 31);
static_assert(TDataRdv::Size == 217 + 7);
static_assert(TDataPassWord::Size == 19 + 1);

// ---- TDataAstuce -------------------------------------------------------

void TDataAstuce::encode(char* out) const
{
    std::memset(out, 0, Size);
    TByteWriter(out).Text(0, 255, Astuce);
}

QByteArray TDataAstuce::encode() const
{
    return EncodeRecord(*this);
}

TDataAstuce TDataAstuce::decode(const char* data)
{
    TDataAstuce r;
    r.Astuce = TByteReader(data).Text(0, 255);
    return r;
}

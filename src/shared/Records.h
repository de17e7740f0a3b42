#pragma once

#include "shared/RecordLayouts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <type_traits>

class TTextBlocks;

// The fixed-size records of the data files. Each struct holds the fields in
// Qt types and converts to and from its exact byte image with encode() and
// decode(); the offsets are those of the file layouts, pads are written as 0.

// Record states of a contact besides its own 1-based position.
constexpr qint32 FicheEnlevee = -1;   // removed, recoverable
constexpr qint32 FicheSupprimee = -2; // discarded in the recovery dialog

// Period code of a memo (one byte in the file).
enum TPeriodicite : quint8
{
    prHebdomadaire = 0,
    prBimensuel = 1,
    prMensuel = 2,
    prBimestriel = 3,
    prTrimestriel = 4,
    prSemestriel = 5,
    prAnnuel = 6,
    prUnique = 7,
};

// A contact's dates: the birthday, the name day and one further date, each
// with its alarm lead and its entry in the date index.
inline constexpr int kContactDates = 3;
enum TDateKind : int
{
    dkAnniversaire = 0,
    dkFete = 1,
    dkAutre = 2,
};

// One date of a contact record, by reference into it: its day code, its
// alarm lead and its entry in the date index (-1 none).
template <class TRecord> struct TContactDate
{
    static constexpr bool Const = std::is_const_v<TRecord>;
    std::conditional_t<Const, const NumDate&, NumDate&> Date;
    std::conditional_t<Const, const quint8&, quint8&> Lead;
    std::conditional_t<Const, const qint32&, qint32&> Index;
};
// The three dates of a contact record (TDataPerso, TPersoDates, the
// earlier TOldDataPerso) by kind, in the order of their date-index entries:
// the birthday, the name day, the other date. The one place that names the
// nine fields.
template <class TRecord> std::array<TContactDate<TRecord>, kContactDates> ContactDates(TRecord& rec)
{
    return {{{rec.DateAniv, rec.AlarmeAniv, rec.NumRecAniv},
             {rec.DateFete, rec.AlarmeFete, rec.NumRecFete},
             {rec.DateAutre, rec.AlarmeAutre, rec.NumRecAutre}}};
}

// One contact, 680 bytes, Filepers.fic (and Fileper.tmp during a purge).
struct TDataPerso
{
    static constexpr int Size = 680;

    qint32 NumFiche = 0;
    bool Prive = false;
    QString Nom;        // text(25)
    QString Prenom;     // text(25)
    QString Adresse1;   // text(35)
    QString Adresse2;   // text(35)
    QString CodePostal; // text(7)
    QString Ville;      // text(20)
    QString Pays;       // text(20)
    QString Tel1;       // text(20)
    QString Tel2;       // text(20)
    QString TelPro;     // text(20)
    QString Poste;      // text(8)
    QString Fax;        // text(20)
    QString Mobile;     // text(20)
    QString eMail;      // text(50)
    QString Web;        // text(250)
    quint16 Annee = 0;
    QString Description; // text(40)
    QString Photo;       // text(15)
    NumDate DateAniv = 0;
    NumDate DateFete = 0;
    NumDate DateAutre = 0;
    quint8 AlarmeAniv = 0;
    quint8 AlarmeFete = 0;
    quint8 AlarmeAutre = 0;
    qint32 NumRecAniv = 0;
    qint32 NumRecFete = 0;
    qint32 NumRecAutre = 0;

    void encode(char* out) const;
    QByteArray encode() const;
    // With Texts, the texts are placed in its shared blocks (whole-file reads).
    static TDataPerso decode(const char* in, TTextBlocks* texts = nullptr);
};

// The fields of a contact that its date-index entries come from, read from
// and written into a contact's byte image without decoding the rest: the
// rebuild of the date index goes through every contact of the file.
struct TPersoDates
{
    qint32 NumFiche = 0;
    QString Description; // the other date's label
    NumDate DateAniv = 0;
    NumDate DateFete = 0;
    NumDate DateAutre = 0;
    quint8 AlarmeAniv = 0;
    quint8 AlarmeFete = 0;
    quint8 AlarmeAutre = 0;
    qint32 NumRecAniv = 0;
    qint32 NumRecFete = 0;
    qint32 NumRecAutre = 0;

    // From a TDataPerso image; Description is read only when DateAutre is set.
    static TPersoDates decode(const char* in);
    // Writes the three indexes into a TDataPerso image, nothing else.
    void encodeIndexes(char* out) const;
};

// The fields of a contact that the main window's name list shows, read from
// a contact's byte image without decoding the rest: the list is built from
// every contact of the file. The texts are the image's own Windows-1252
// bytes, valid as long as the image.
struct TPersoNames
{
    qint32 NumFiche = 0;
    bool Prive = false;
    QByteArrayView Nom;    // text(25)
    QByteArrayView Prenom; // text(25)
    QByteArrayView Tel1;   // text(20)
    QByteArrayView Mobile; // text(20)

    static TPersoNames decode(const char* in);
};

// One contact of the earlier format, 424 bytes, Fileper.fic (read once by the conversion).
struct TOldDataPerso
{
    static constexpr int Size = 424;

    qint32 NumFiche = 0;
    bool Prive = false;
    QString Nom;
    QString Prenom;
    QString Adresse1;
    QString Adresse2;
    QString CodePostal;
    QString Ville;
    QString Pays;
    QString Tel1;
    QString Tel2;
    QString TelPro;
    QString Poste;
    QString Fax;
    QString Mobile;
    QString eMail;
    QString Description; // text(40)
    QString Photo;       // text(15)
    NumDate DateAniv = 0;
    NumDate DateFete = 0;
    NumDate DateAutre = 0;
    quint8 AlarmeAniv = 0;
    quint8 AlarmeFete = 0;
    quint8 AlarmeAutre = 0;
    qint32 NumRecAniv = 0;
    qint32 NumRecFete = 0;
    qint32 NumRecAutre = 0;

    void encode(char* out) const;
    QByteArray encode() const;
    static TOldDataPerso decode(const char* in, TTextBlocks* texts = nullptr);
};

// One entry of the date index, 52 bytes, Birthday.fic.
struct TDataBirthDay
{
    static constexpr int Size = 52;

    qint32 NumFiche = 0;
    ::NumDate NumDate = 0; // the day of the event; 0 = empty entry
    quint8 Alarme = 0;
    QString Description; // text(40): "#Anniversaire", "#Fête" or the other date's label
    bool Show = false;

    void encode(char* out) const;
    QByteArray encode() const;
    static TDataBirthDay decode(const char* in, TTextBlocks* texts = nullptr);
};

// One name day, 28 bytes, Fetes.dat.
struct TDataFete
{
    static constexpr int Size = 28;

    QString Prenom; // text(25), upper case; "?" first marks a deleted entry
    ::NumDate NumDate = 0;

    void encode(char* out) const;
    QByteArray encode() const;
    static TDataFete decode(const char* in, TTextBlocks* texts = nullptr);
};

// One postal code, 40 bytes, "Cp" + NN + ".dat" in Prgdat.
struct TDataCPostal
{
    static constexpr int Size = 40;

    QString CodePostal; // text(8)
    QString Ville;      // text(30)

    void encode(char* out) const;
    QByteArray encode() const;
    static TDataCPostal decode(const char* in, TTextBlocks* texts = nullptr);
};

// One memo, 224 bytes, Memo.fic. Dates are days since 30 December 1899.
struct TDataRdv
{
    static constexpr int Size = 224;

    quint8 Valide = 0;
    double DateRef = 0;
    double DateRdv = 0;
    bool EndMonth = false;
    qint32 Day = 0; // 1 Monday .. 7 Sunday
    bool IsSameDay = false;
    QString Libelle;               // text(180)
    quint8 Periodicite = prUnique; // TPeriodicite, kept as the stored byte
    quint8 Delai = 0;
    bool Show = false;

    void encode(char* out) const;
    QByteArray encode() const;
    static TDataRdv decode(const char* in, TTextBlocks* texts = nullptr);
};
// Every field of a memo but its text, read from or written into its bytes
// (a pass that only moves memos leaves their texts as they are).
TDataRdv DecodeRdvWithoutText(const char* image);
void EncodeRdvWithoutText(const TDataRdv& rec, char* image);

// The private-records password, 20 bytes, Kestrova.cfg, one record.
// PassWord and Control are text(8) fields; they are kept as their raw bytes
// because they hold a salt and a key digest, not readable text.
struct TDataPassWord
{
    static constexpr int Size = 20;

    QByteArray PassWord; // text(8)
    QByteArray Control;  // text(8)
    quint8 Essais = 0;
    bool Actif = false;

    void encode(char* out) const;
    QByteArray encode() const;
    static TDataPassWord decode(const char* in);
};

// One tip of the day, 256 bytes, Astuces.fic in Persodat and the shipped
// Astuces.sav in Prgdat. The text may hold CR LF line breaks.
struct TDataAstuce
{
    static constexpr int Size = 256;

    QString Astuce; // text(255)

    void encode(char* out) const;
    QByteArray encode() const;
    static TDataAstuce decode(const char* in, TTextBlocks* texts = nullptr);
};

// One envelope layout, 588 bytes, Envelop.cfg (and Mails.tmp while a layout
// is deleted). Distances are millimetres from the left and top edges of the
// page as printed.
struct TDataEnveloppe
{
    static constexpr int Size = 588;

    QString Nom;             // text(25), upper case
    quint8 Orientation = 0;  // 0 "Horizontale", 1 "Verticale"
    quint16 Largeur = 0;     // envelope width
    quint16 Hauteur = 0;     // envelope height
    QString ExpFontName;     // text(255), the sender's font
    qint32 ExpFontSize = 0;  // points
    qint32 ExpFontColor = 0; // $BBGGRR
    quint8 ExpFontStyle = 0; // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    bool ExpBold = false;    // the sender's name line in bold
    bool ImprimeExp = false; // the sender block is printed
    QString DestFontName;    // text(255), the recipient's font
    qint32 DestFontSize = 0;
    qint32 DestFontColor = 0;
    quint8 DestFontStyle = 0;
    bool DestBold = false;
    bool AutoExp = false; // the sender's place is computed
    quint16 XExp = 0;
    quint16 YExp = 0;
    bool AutoDest = false; // the recipient's place and spacing are computed
    quint16 XDest = 0;
    quint16 YDest = 0;
    quint8 InterLigne = 0;         // extra space between the recipient's lines
    bool CodePostalEnCase = false; // the postal code is printed into boxes
    quint16 HCase = 0;             // box height
    quint16 LCase = 0;             // from one box's start to the next's
    quint16 XCase = 0;             // the first box's left edge
    quint16 YCase = 0;             // the first box's top edge

    void encode(char* out) const;
    QByteArray encode() const;
    static TDataEnveloppe decode(const char* in, TTextBlocks* texts = nullptr);
    bool operator==(const TDataEnveloppe&) const = default;
};

// One envelope address, 174 bytes: the sender in Exp.fic (record 0), or a
// recipient taken from the print dialog.
struct TDataAdresse
{
    static constexpr int Size = 174;

    QString Nom;        // text(51): last name, a blank, first name
    QString Adresse1;   // text(35)
    QString Adresse2;   // text(35)
    QString CodePostal; // text(7)
    QString Ville;      // text(20)
    QString Pays;       // text(20); the province in the Canadian form

    void encode(char* out) const;
    QByteArray encode() const;
    static TDataAdresse decode(const char* in, TTextBlocks* texts = nullptr);
    bool operator==(const TDataAdresse&) const = default;
};

// The print settings, 552 bytes, Print.cfg; only record 0 is used. The print
// dialog and the card-settings dialog edit it; the list and card layouts
// read it.
struct TPrintCfg
{
    static constexpr int Size = 552;

    bool Photo = true;            // cards carry the contacts' photos
    bool Liste = true;            // the address list, else the cards
    bool Tout = true;             // the whole book
    bool UneParPage = true;       // one card per page
    quint8 Debut = 0;             // first initial of the range, 0 = "A"
    quint8 Fin = 26;              // last initial, counted from the Debut letter (0 = that letter)
    bool Fill = true;             // card cells filled in FillColor
    bool Ctl3D = true;            // card cells sunk
    quint32 FillColor = 0xE1FFFF; // $00BBGGRR
    QString TitleFontName = QStringLiteral("Times New Roman"); // text(255)
    QString DataFontName = QStringLiteral("Arial");            // text(255)
    quint32 TitleFontColor = 0x808080;
    quint32 DataFontColor = 0;
    quint8 TitleFontStyle = 1; // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    quint8 DataFontStyle = 0;
    qint32 TitleFontSize = 11; // points
    qint32 DataFontSize = 10;
    // The address list's optional lines: secondary phone, office phone and
    // extension, fax, e-mail, web site.
    bool Print0 = false;
    bool Print1 = true;
    bool Print2 = false;
    bool Print3 = true;
    bool Print4 = true;

    static constexpr int PrintOptionCount = 5;
    bool PrintOption(int i) const;
    void SetPrintOption(int i, bool value);

    bool operator==(const TPrintCfg&) const = default;

    void encode(char* out) const;
    QByteArray encode() const;
    static TPrintCfg decode(const char* in);
};

// ---- Fields that a damaged file can hold out of their range ----

// A name without control characters.
bool IsSaneName(const QString& name);
// Field takes Fallback unless it is Sane.
template <class T> void KeepSane(T& field, bool sane, const T& fallback)
{
    if (!sane) field = fallback;
}
// A font's name, size and style, each taking the fallback's when damaged:
// a name holding control characters, a size outside 1 to 400 points, a
// style beyond the four style bits.
void KeepSaneFont(QString& name, qint32& size, quint8& style, const QString& fallbackName,
                  qint32 fallbackSize, quint8 fallbackStyle);

// The print settings as the programs use them: a font size, style or name
// outside its sane range, or a letter range reaching beyond A to Z, takes
// its default; colours and switches stay as stored. A record the program
// wrote comes back unchanged.
TPrintCfg SanePrintCfg(TPrintCfg c);

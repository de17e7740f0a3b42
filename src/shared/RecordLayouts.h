/*
 * Gives the byte offset of every field of each stored record, as static TField and TTextField
 * constants grouped per record type. The codecs in Records.cpp read and write through them, and
 * static_asserts there check that each layout ends at its record's size. A text field of length n
 * spans n + 1 bytes: Nom{5, 25} covers 5 to 30, so Prenom starts at 31, and Astuce{0, 255} ends at
 * 256. A quint16 takes two bytes, a qint32 or quint32 four, a double eight.
 */
#pragma once

#include "shared/ByteCodec.h"

// A date without year, counted from 1 March (1 March = 1, 1 January = 307,
// 29 February = 366 in every year); 0 is no date, above 366 invalid.
using NumDate = quint16;

// Where each field of a record lies in its byte image. Every codec of a
// record, whole or partial, takes its fields from here; a gap between two
// fields is a pad, written as zero and never read.

// The fields common to the current and the earlier contact layout (0..343).
struct TPersonHeadLayout
{
    static constexpr TField<qint32> NumFiche{0};
    static constexpr TField<bool> Prive{4};
    static constexpr TTextField Nom{5, 25};
    static constexpr TTextField Prenom{31, 25};
    static constexpr TTextField Adresse1{57, 35};
    static constexpr TTextField Adresse2{93, 35};
    static constexpr TTextField CodePostal{129, 7};
    static constexpr TTextField Ville{137, 20};
    static constexpr TTextField Pays{158, 20};
    static constexpr TTextField Tel1{179, 20};
    static constexpr TTextField Tel2{200, 20};
    static constexpr TTextField TelPro{221, 20};
    static constexpr TTextField Poste{242, 8};
    static constexpr TTextField Fax{251, 20};
    static constexpr TTextField Mobile{272, 20};
    static constexpr TTextField eMail{293, 50};
};

// TDataPerso, 680 bytes.
struct TPersoLayout : TPersonHeadLayout
{
    static constexpr TTextField Web{344, 250};
    // Web ends at 595, so byte 595 is a pad and Annee takes 596 and 597.
    static constexpr TField<quint16> Annee{596};
    static constexpr TTextField Description{598, 40};
    static constexpr TTextField Photo{639, 15};
    static constexpr TField<NumDate> DateAniv{656};
    static constexpr TField<NumDate> DateFete{658};
    static constexpr TField<NumDate> DateAutre{660};
    static constexpr TField<quint8> AlarmeAniv{662};
    static constexpr TField<quint8> AlarmeFete{663};
    static constexpr TField<quint8> AlarmeAutre{664};
    // AlarmeAutre ends at 665, so bytes 665 to 667 are pad, and the three qint32 indexes fill 668
    // to 679, the end of the 680-byte record.
    static constexpr TField<qint32> NumRecAniv{668};
    static constexpr TField<qint32> NumRecFete{672};
    static constexpr TField<qint32> NumRecAutre{676};
};

// TOldDataPerso, 424 bytes: no Web nor Annee, the tail moved up.
struct TOldPersoLayout : TPersonHeadLayout
{
    // With Web and Annee gone, Description starts where eMail ends, at 344; the pads sit at 401
    // and 411, before DateAniv and NumRecAniv.
    static constexpr TTextField Description{344, 40};
    static constexpr TTextField Photo{385, 15};
    static constexpr TField<NumDate> DateAniv{402};
    static constexpr TField<NumDate> DateFete{404};
    static constexpr TField<NumDate> DateAutre{406};
    static constexpr TField<quint8> AlarmeAniv{408};
    static constexpr TField<quint8> AlarmeFete{409};
    static constexpr TField<quint8> AlarmeAutre{410};
    static constexpr TField<qint32> NumRecAniv{412};
    static constexpr TField<qint32> NumRecFete{416};
    static constexpr TField<qint32> NumRecAutre{420};
};

// TDataBirthDay, 52 bytes.
struct TBirthDayLayout
{
    static constexpr TField<qint32> NumFiche{0};
    // ::NumDate names the global date type: unqualified, the name would clash with this member of
    // the same name, whose declaration changes its meaning in the class.
    static constexpr TField<::NumDate> NumDate{4};
    static constexpr TField<quint8> Alarme{6};
    static constexpr TTextField Description{7, 40};
    // Description covers 7 to 47, so Show sits at 48; bytes 49 to 51 are the record's trailing
    // pad.
    static constexpr TField<bool> Show{48};
};

// TDataFete, 28 bytes.
struct TFeteLayout
{
    static constexpr TTextField Prenom{0, 25};
    static constexpr TField<::NumDate> NumDate{26};
};

// TDataCPostal, 40 bytes.
struct TCPostalLayout
{
    static constexpr TTextField CodePostal{0, 8};
    static constexpr TTextField Ville{9, 30};
};

// TDataRdv, 224 bytes.
struct TRdvLayout
{
    static constexpr TField<quint8> Valide{0};
    // Bytes 1 to 7 are pad; the two doubles take 8 to 15 and 16 to 23, and Day starts at 28 after
    // pad bytes 25 to 27.
    static constexpr TField<double> DateRef{8};
    static constexpr TField<double> DateRdv{16};
    static constexpr TField<bool> EndMonth{24};
    static constexpr TField<qint32> Day{28};
    static constexpr TField<bool> IsSameDay{32};
    // Libelle covers 33 to 213; after Show at 216, bytes 217 to 223 are trailing pad.
    static constexpr TTextField Libelle{33, 180};
    static constexpr TField<quint8> Periodicite{214};
    static constexpr TField<quint8> Delai{215};
    static constexpr TField<bool> Show{216};
};

// TDataPassWord, 20 bytes.
struct TPassWordLayout
{
    // Each of the two 8-long fields spans 9 bytes: PassWord 0 to 8, Control 9 to 17, with no pad
    // before Essais.
    static constexpr TTextField PassWord{0, 8};
    static constexpr TTextField Control{9, 8};
    static constexpr TField<quint8> Essais{18};
    static constexpr TField<bool> Actif{19};
};

// TDataAstuce, 256 bytes.
struct TAstuceLayout
{
    static constexpr TTextField Astuce{0, 255};
};

// TDataEnveloppe, 588 bytes.
struct TEnveloppeLayout
{
    static constexpr TTextField Nom{0, 25};
    // Nom covers 0 to 25 and Orientation takes 26; byte 27 is pad before the quint16 Largeur.
    static constexpr TField<quint8> Orientation{26};
    static constexpr TField<quint16> Largeur{28};
    static constexpr TField<quint16> Hauteur{30};
    static constexpr TTextField ExpFontName{32, 255};
    static constexpr TField<qint32> ExpFontSize{288};
    static constexpr TField<qint32> ExpFontColor{292};
    static constexpr TField<quint8> ExpFontStyle{296};
    static constexpr TField<bool> ExpBold{297};
    static constexpr TField<bool> ImprimeExp{298};
    // ImprimeExp ends at 299, where DestFontName starts; it covers 299 to 554, leaving byte 555 as
    // pad before DestFontSize.
    static constexpr TTextField DestFontName{299, 255};
    static constexpr TField<qint32> DestFontSize{556};
    static constexpr TField<qint32> DestFontColor{560};
    static constexpr TField<quint8> DestFontStyle{564};
    static constexpr TField<bool> DestBold{565};
    // Pad bytes follow AutoExp (567) and AutoDest (573), so each pair of quint16 coordinates
    // starts on an even offset.
    static constexpr TField<bool> AutoExp{566};
    static constexpr TField<quint16> XExp{568};
    static constexpr TField<quint16> YExp{570};
    static constexpr TField<bool> AutoDest{572};
    static constexpr TField<quint16> XDest{574};
    static constexpr TField<quint16> YDest{576};
    static constexpr TField<quint8> InterLigne{578};
    static constexpr TField<bool> CodePostalEnCase{579};
    static constexpr TField<quint16> HCase{580};
    static constexpr TField<quint16> LCase{582};
    static constexpr TField<quint16> XCase{584};
    static constexpr TField<quint16> YCase{586};
};

// TDataAdresse, 174 bytes (texts only, no pad).
struct TAdresseLayout
{
    // Nom's 51 characters span 52 bytes, 0 to 51; every field follows the previous one with no gap
    // up to 174.
    static constexpr TTextField Nom{0, 51};
    static constexpr TTextField Adresse1{52, 35};
    static constexpr TTextField Adresse2{88, 35};
    static constexpr TTextField CodePostal{124, 7};
    static constexpr TTextField Ville{132, 20};
    static constexpr TTextField Pays{153, 20};
};

// TPrintCfg, 552 bytes.
struct TPrintCfgLayout
{
    static constexpr TField<bool> Photo{0};
    static constexpr TField<bool> Liste{1};
    static constexpr TField<bool> Tout{2};
    static constexpr TField<bool> UneParPage{3};
    static constexpr TField<quint8> Debut{4};
    static constexpr TField<quint8> Fin{5};
    static constexpr TField<bool> Fill{6};
    static constexpr TField<bool> Ctl3D{7};
    static constexpr TField<quint32> FillColor{8};
    // The two font names cover 12 to 267 and 268 to 523.
    static constexpr TTextField TitleFontName{12, 255};
    static constexpr TTextField DataFontName{268, 255};
    static constexpr TField<quint32> TitleFontColor{524};
    static constexpr TField<quint32> DataFontColor{528};
    static constexpr TField<quint8> TitleFontStyle{532};
    static constexpr TField<quint8> DataFontStyle{533};
    // DataFontStyle ends at 534, so 534 and 535 are pad before the qint32 sizes.
    static constexpr TField<qint32> TitleFontSize{536};
    static constexpr TField<qint32> DataFontSize{540};
    // Print0 to Print4, one byte each from here.
    static constexpr int PrintOptions = 544;
};

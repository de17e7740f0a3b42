#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include "TestEnv.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>

#include <cstring>

// Small data roots for the alarm window: contacts, date-index entries and
// memos, the last two as hand-made bytes (little-endian machine).
namespace alarmfixture {

inline double D(int y, int m, int d)
{
    return FromQDate(QDate(y, m, d));
}

inline NumDate Code(int day, int month)
{
    return DayMonthToNumDate(day, static_cast<quint16>(month));
}

// A date-index entry, 52 bytes: NumFiche, day code, lead, description (a
// length byte and Windows-1252 text), Show at 48.
inline QByteArray Entry(qint32 numFiche, NumDate day, quint8 lead, const QByteArray& description,
                        bool show = true)
{
    QByteArray bytes(52, '\0');
    std::memcpy(bytes.data(), &numFiche, 4);
    bytes[4] = static_cast<char>(day & 0xFF);
    bytes[5] = static_cast<char>(day >> 8);
    bytes[6] = static_cast<char>(lead);
    bytes[7] = static_cast<char>(description.size());
    bytes.replace(8, int(description.size()), description);
    bytes[48] = show ? 1 : 0;
    return bytes;
}
inline const QByteArray kBirthday = QByteArray("#Anniversaire");
inline const QByteArray kFete = QByteArray("#F\xEAte");

// A memo, 224 bytes: Valide, DateRef at 8, DateRdv at 16, Libelle at 33
// (length byte, text), Periodicite 214, Delai 215, Show 216.
inline QByteArray Memo(const QByteArray& libelle, quint8 periodicite, double date, quint8 delai,
                       bool show = true)
{
    QByteArray bytes(224, '\0');
    bytes[0] = 1;
    std::memcpy(bytes.data() + 8, &date, 8);
    std::memcpy(bytes.data() + 16, &date, 8);
    bytes[33] = static_cast<char>(libelle.size());
    bytes.replace(34, int(libelle.size()), libelle);
    bytes[214] = static_cast<char>(periodicite);
    bytes[215] = static_cast<char>(delai);
    bytes[216] = show ? 1 : 0;
    return bytes;
}

inline TDataPerso Contact(qint32 numFiche, const char* nom, const char* prenom, quint16 annee = 0,
                          NumDate dateAniv = 0, const char* email = "", bool prive = false)
{
    TDataPerso p;
    p.NumFiche = numFiche;
    p.Nom = QString::fromUtf8(nom);
    p.Prenom = QString::fromUtf8(prenom);
    p.Annee = annee;
    p.DateAniv = dateAniv;
    p.eMail = QString::fromUtf8(email);
    p.Prive = prive;
    return p;
}

inline QByteArray Concat(std::initializer_list<QByteArray> parts)
{
    QByteArray all;
    for (const QByteArray& p : parts)
        all += p;
    return all;
}

inline QByteArray Contacts(std::initializer_list<TDataPerso> contacts)
{
    QByteArray all;
    for (const TDataPerso& p : contacts)
        all += p.encode();
    return all;
}

// The Show byte of record Index of a file of RecordSize-byte records.
inline int ShowByte(const QString& path, int recordSize, int index, int offset)
{
    const QByteArray bytes = ReadFileBytes(path);
    const int at = index * recordSize + offset;
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : -1;
}

inline TFormatSettings French()
{
    return TFormatSettings::FromLocale(QLocale(QLocale::French, QLocale::France));
}

} // namespace alarmfixture

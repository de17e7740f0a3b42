/*
 * Builds the data the alarm tests write to disk: record dates, year-less day codes, memo bytes,
 * encoded contacts and French formatting. Tests concatenate the byte arrays with Concat or
 * Contacts and write them to the contact, date-index and memo files before opening those. ShowByte
 * then reads a single byte back to check what a save wrote.
 */
#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include "RecordBytes.h"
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

// Holds day and month only, with no year, the form the date index and contacts keep.
inline NumDate Code(int day, int month)
{
    return DayMonthToNumDate(day, static_cast<quint16>(month));
}

inline const QByteArray kBirthday = QByteArray("#Anniversaire");
// The name-day description in its stored single-byte form; items show it as "#Fête".
inline const QByteArray kFete = QByteArray("#F\xEAte");

// A memo anchored on Date.
inline QByteArray Memo(const QByteArray& libelle, quint8 periodicite, double date, quint8 delai,
                       bool show = true)
{
    // Show defaults to true, so a memo is listed unless a test passes false.
    return RdvImage(
        {.Periodicite = periodicite, .DateRef = date, .Libelle = libelle, .Delai = delai, .Show = show});
}

// The defaults give no birth year, no date code, no e-mail and a record that is not private.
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
    // For 52-byte date entries, index 2 and offset 48 read byte 152. Past the end of the file the
    // result is -1.
    const int at = index * recordSize + offset;
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : -1;
}

inline TFormatSettings French()
{
    return TFormatSettings::FromLocale(QLocale(QLocale::French, QLocale::France));
}

} // namespace alarmfixture

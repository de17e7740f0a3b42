#pragma once

// Record images written by hand, for tests that check what lands in the
// data files byte for byte, and for the files they start from. Integers are
// little-endian, texts a length byte then Windows-1252 characters, and every
// byte not named is zero.
#include "TestEnv.h"
#include "shared/Records.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>
#include <initializer_list>
#include <utility>

// A text field of Capacity characters: its length byte, Chars, zeros to the end.
inline QByteArray TextFieldBytes(const QByteArray& chars, int capacity)
{
    QByteArray field(capacity + 1, '\0');
    field[0] = static_cast<char>(chars.size());
    field.replace(1, chars.size(), chars);
    return field;
}

// A record image of Size Fill bytes with the given hex runs at their offsets.
inline QByteArray HexImage(int size, std::initializer_list<std::pair<int, const char*>> runs,
                           char fill = '\0')
{
    QByteArray bytes(size, fill);
    for (const auto& [offset, hex] : runs) {
        const QByteArray run = Hex(hex);
        bytes.replace(offset, run.size(), run);
    }
    return bytes;
}

// The eight bytes of Value at Offset of Bytes, and back.
inline void PutDouble(QByteArray& bytes, int offset, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes.data() + offset);
}
inline double GetDouble(const QByteArray& bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A Birthday.fic entry, 52 bytes: NumFiche (int32 LE), day code (uint16 LE),
// lead, text(40) description, Show at 48, 3 pad bytes; each argument in hex.
inline QByteArray BirthDayEntryBytes(const char* numFiche, const char* code, const char* lead,
                                     const char* description, const char* show)
{
    return Hex(numFiche) + Hex(code) + Hex(lead) + TextFieldBytes(Hex(description), 40) + Hex(show) +
           Hex("000000");
}

// The same entry from values: Description in Windows-1252.
inline QByteArray DateEntryImage(qint32 numFiche, NumDate day, quint8 lead,
                                 const QByteArray& description = {}, bool show = true)
{
    QByteArray bytes(52, '\0');
    qToLittleEndian<qint32>(numFiche, bytes.data());
    qToLittleEndian<quint16>(day, bytes.data() + 4);
    bytes[6] = static_cast<char>(lead);
    bytes.replace(7, 41, TextFieldBytes(description, 40));
    bytes[48] = show ? 1 : 0;
    return bytes;
}

// A Fetes.dat record, 28 bytes: text(25) name in Windows-1252, then the day
// code (1 March = 1) at 26.
inline QByteArray FeteImage(const QByteArray& prenom, NumDate code)
{
    QByteArray bytes = TextFieldBytes(prenom, 25);
    bytes.append(static_cast<char>(code & 0xFF));
    bytes.append(static_cast<char>(code >> 8));
    return bytes;
}

// A Memo.fic record, 224 bytes: Valide (1) at 0, DateRef at 8, DateRdv at 16,
// EndMonth at 24, Day at 28 (int32), IsSameDay at 32, Libelle text(180) at
// 33, Periodicite at 214, Delai at 215, Show at 216.
struct TRdvSpec
{
    quint8 Periodicite = 7;
    double DateRef = 0;
    double DateRdv = 0; // 0: the anchor date
    QByteArray Libelle;
    quint8 Delai = 0;
    bool Show = true;
    bool EndMonth = false;
    qint32 Day = 0;
    bool IsSameDay = false;
};

inline QByteArray RdvImage(const TRdvSpec& s)
{
    QByteArray bytes(224, '\0');
    bytes[0] = 1;
    PutDouble(bytes, 8, s.DateRef);
    PutDouble(bytes, 16, s.DateRdv != 0 ? s.DateRdv : s.DateRef);
    bytes[24] = s.EndMonth ? 1 : 0;
    qToLittleEndian<qint32>(s.Day, bytes.data() + 28);
    bytes[32] = s.IsSameDay ? 1 : 0;
    bytes.replace(33, 181, TextFieldBytes(s.Libelle, 180));
    bytes[214] = static_cast<char>(s.Periodicite);
    bytes[215] = static_cast<char>(s.Delai);
    bytes[216] = s.Show ? 1 : 0;
    return bytes;
}

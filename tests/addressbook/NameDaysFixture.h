#pragma once

// A small Fetes.dat written by hand: 28-byte records, a length byte, the
// name in Windows-1252 (25 bytes) and the day code (1 March = 1) in two
// little-endian bytes.
#include "TestEnv.h"

#include <QByteArray>

inline QByteArray FeteRecord(const char* cp1252Name, quint16 code)
{
    QByteArray record(28, '\0');
    const QByteArray name(cp1252Name);
    record[0] = char(name.size());
    record.replace(1, name.size(), name);
    record[26] = char(code & 0xFF);
    record[27] = char(code >> 8);
    return record;
}

// 0 ELODIE 22 October, 1 a free slot, 2 MARC 25 April, 3 ÉLODIE 19 February,
// 4 JEAN 24 June.
inline QByteArray SmallFetes()
{
    return FeteRecord("ELODIE", 236) + FeteRecord("?LODIE", 307) + FeteRecord("MARC", 56) +
           FeteRecord("\xC9LODIE", 356) + FeteRecord("JEAN", 116);
}

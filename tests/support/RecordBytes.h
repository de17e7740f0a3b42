#pragma once

// Record images written by hand, for tests that check what lands in the
// data files byte for byte.
#include "TestEnv.h"

#include <QByteArray>

// A Birthday.fic entry: NumFiche (int32 LE), day code (uint16 LE), lead,
// text(40) description (length byte, Windows-1252), Show, 3 pad bytes; each
// argument in hex.
inline QByteArray BirthDayEntryBytes(const char* numFiche, const char* code, const char* lead,
                                     const char* description, const char* show)
{
    const QByteArray text = Hex(description);
    QByteArray field(41, '\0');
    field[0] = static_cast<char>(text.size());
    field.replace(1, text.size(), text);
    return Hex(numFiche) + Hex(code) + Hex(lead) + field + Hex(show) + Hex("000000");
}

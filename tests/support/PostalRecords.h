#pragma once

#include "shared/Cp1252.h"

#include <QByteArray>
#include <QString>

// A postal-code record written by hand: text(8) code, then text(30) town,
// each a length byte and its Windows-1252 characters, zero-filled.
inline QByteArray CPostalRecord(const char* code, const QString& town)
{
    QByteArray bytes(40, '\0');
    const QByteArray c(code);
    bytes[0] = static_cast<char>(c.size());
    bytes.replace(1, c.size(), c);
    const QByteArray t = cp1252::Encode(town);
    bytes[9] = static_cast<char>(t.size());
    bytes.replace(10, t.size(), t);
    return bytes;
}

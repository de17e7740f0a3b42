#pragma once

#include "RecordBytes.h"
#include "shared/Cp1252.h"

#include <QByteArray>
#include <QString>

// A postal-code record written by hand: text(8) code, then text(30) town in
// Windows-1252.
inline QByteArray CPostalRecord(const char* code, const QString& town)
{
    return TextFieldBytes(code, 8) + TextFieldBytes(cp1252::Encode(town), 30);
}

#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the character set of every text stored in the data files and
// the settings file. Decoding maps every byte (the five unassigned ones to the
// C1 control of the same value), so a text read and written back is
// byte-identical; characters outside the set are written as "?".
namespace cp1252 {

QChar ToUnicode(unsigned char byte);
// 0 when the character has no Windows-1252 byte.
unsigned char FromUnicode(QChar ch);

QString Decode(const char* data, qsizetype length);
// Decode's characters written to Out (Length of them); returns the end.
char16_t* DecodeInto(const char* data, qsizetype length, char16_t* out);
inline QString Decode(const QByteArray& bytes)
{
    return Decode(bytes.constData(), bytes.size());
}

// Writes one byte per character; a character without a byte becomes "?"
// (a surrogate pair, one character outside the BMP, becomes one "?").
QByteArray Encode(const QString& text);

// Encode's bytes written to Out, at most Capacity of them (the characters
// beyond are left out); returns the number written.
qsizetype EncodeInto(const QString& text, char* out, qsizetype capacity);

// Number of bytes Encode would produce.
qsizetype EncodedLength(const QString& text);

// True when every character of Text has a Windows-1252 byte.
bool IsRepresentable(const QString& text);

} // namespace cp1252

/*
 * Converts between Windows-1252 bytes and Qt text. Bytes 0x80..0x9F go through C1Chars, and every
 * other byte is its own code point. Encoding reverses this, searching the table for characters
 * outside Latin-1 and writing "?" for those without a byte. StoredText combines Encode and Decode
 * to predict what a fixed-size field gives back.
 */
#include "shared/Cp1252.h"

#include <iterator>

namespace cp1252 {

namespace {

bool IsUnassigned(char16_t u)
{
    return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
}

} // namespace

// The unassigned bytes keep their own value as a C1 control.
const char16_t C1Chars[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) return QChar(C1Chars[byte - 0x80]);
    return QChar(char16_t(byte));
}

unsigned char FromUnicode(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    // A C1 code point maps to itself only when its byte is unassigned: U+0081 gives 0x81, but
    // U+0080 gives 0 because byte 0x80 is the euro sign.
    if (u >= 0x80 && u <= 0x9F) return IsUnassigned(u) ? static_cast<unsigned char>(u) : 0;
    for (std::size_t i = 0; i < std::size(C1Chars); ++i) {
        if (C1Chars[i] == u) return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

QString Decode(const char* data, qsizetype length)
{
    // Most text fields of a record are empty: no allocation for them.
    if (length <= 0) return QString();
    QString text(length, Qt::Uninitialized);
    DecodeInto(data, length, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

qsizetype EncodeInto(const QString& text, char* out, qsizetype capacity)
{
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    qsizetype length = 0;
    // Stops at Capacity, so characters beyond it are left out rather than written as "?".
    for (qsizetype i = 0; i < n && length < capacity; ++i) {
        const char16_t u = in[i].unicode();
        // Latin-1 outside 0x80..0x9F is the same byte; only the rest needs the table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out[length++] = static_cast<char>(u);
            continue;
        }
        // A surrogate pair uses both code units and gives one "?"; a lone surrogate goes on to
        // FromUnicode and also becomes "?".
        if (in[i].isHighSurrogate() && i + 1 < n && in[i + 1].isLowSurrogate()) {
            out[length++] = '?';
            ++i;
            continue;
        }
        const unsigned char b = FromUnicode(in[i]);
        out[length++] = b == 0 ? '?' : static_cast<char>(b);
    }
    return length;
}

QByteArray Encode(const QString& text)
{
    // One byte per UTF-16 unit is the most EncodeInto can write, since a pair gives only one byte;
    // truncate trims to the count actually written.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(EncodeInto(text, bytes.data(), bytes.size()));
    return bytes;
}

qsizetype EncodedLength(const QString& text)
{
    qsizetype length = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) ++i;
        ++length;
    }
    return length;
}

bool IsRepresentable(const QString& text)
{
    for (const QChar ch : text) {
        // U+0000 is skipped because FromUnicode returns 0 for it as well as for a character with
        // no byte.
        if (ch.unicode() != 0 && FromUnicode(ch) == 0) return false;
    }
    return true;
}

QString StoredText(const QString& text, qsizetype capacity)
{
    // Example: with capacity 5, "Müller" (6 characters) is encoded, and its first 5 bytes decode
    // to "Mülle".
    if (text.size() <= capacity && IsRepresentable(text)) return text;
    const QByteArray bytes = Encode(text);
    return Decode(bytes.constData(), std::min(bytes.size(), capacity));
}

} // namespace cp1252

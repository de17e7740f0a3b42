#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Windows-1252, the character set of every text stored in the data files and
// the settings file. Decoding maps every byte (the five unassigned ones to the
// C1 control of the same value), so a text read and written back is
// byte-identical; characters outside the set are written as "?".
namespace cp1252 {

QChar ToUnicode(unsigned char byte);
// 0 when the character has no Windows-1252 byte.
unsigned char FromUnicode(QChar ch);

// The characters of 0x80..0x9F, the only bytes that are not their own
// character.
extern const char16_t C1Chars[32];

// Decode's characters written to Out (Length of them); returns the end.
inline char16_t* DecodeInto(const char* data, qsizetype length, char16_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < length; ++i)
        out[i] = (in[i] & 0xE0) == 0x80 ? C1Chars[in[i] - 0x80] : char16_t(in[i]);
    return out + length;
}

// The same for a text of Length bytes at the start of a field of Room bytes
// (Length <= Room): the field is read and Out written in whole chunks, so Out
// must have room for Room characters; those beyond Length are left undefined.
inline void DecodeField(const char* data, qsizetype length, qsizetype room, char16_t* out)
{
#if defined(__SSE2__)
    // Sixteen (or eight) bytes at a time widened as they are, the last chunk
    // moved back so as to end inside the field; the rare 0x80..0x9F bytes
    // are then looked up.
    if (room >= 8) {
        const auto* in = reinterpret_cast<const unsigned char*>(data);
        const __m128i zero = _mm_setzero_si128();
        const __m128i top3 = _mm_set1_epi8(char(0xE0));
        const __m128i c1Top = _mm_set1_epi8(char(0x80));
        int c1 = 0;
        if (room >= 16) {
            for (qsizetype i = 0; i < length; i += 16) {
                const qsizetype at = std::min(i, room - 16);
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
                c1 |= _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, top3), c1Top));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(bytes, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(bytes, zero));
            }
        } else {
            for (qsizetype i = 0; i < length; i += 8) {
                const qsizetype at = std::min(i, room - 8);
                const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at));
                c1 |= _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, top3), c1Top)) & 0xFF;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(bytes, zero));
            }
        }
        if (c1) DecodeInto(data, length, out);
        return;
    }
#else
    (void)room;
#endif
    DecodeInto(data, length, out);
}

QString Decode(const char* data, qsizetype length);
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

// What a text field of Capacity characters gives back once Text is written
// to it and read again: cut to the field, each character outside the set (a
// surrogate pair is one) as "?". Text itself when it is already that.
QString StoredText(const QString& text, qsizetype capacity);

} // namespace cp1252

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// The text order of the sorted lists (the main window's names): the order of
// Windows-1252 text in the Western European languages, without regard to
// case, as a table per character, so that a list of tens of thousands of
// items is keyed and sorted in a few milliseconds.
//
// - Letters compare by their base letter first: "É" sorts with "E", "Æ" as
//   "AE", "Œ" as "OE", "ß" as "SS". Only when two texts are equal so, the
//   accents decide, from the first character on: no accent first, then
//   acute, grave, circumflex, caron, ring, diaeresis, tilde, stroke,
//   cedilla ("E" < "É" < "È" < "Ê" < "Ë"), then the ordinal and superscript
//   forms ("ª", "¹"), then ligatures.
// - Hyphens, apostrophes and dashes ("-", "\u2013", "\u2014", "'", "\u2019")
//   do not count as letters: "D'ARC" sorts as "DARC", after "DABADIE", and
//   "JEAN-LUC" as "JEANLUC". Only between texts that are equal so, and in
//   their accents, they decide, from the first on: none first, then "-",
//   the dashes, "'", "\u2019" ("DARC" < "D-ARC" < "D'ARC").
// - Every other character counts (nothing is skipped but controls and the
//   soft hyphen): line breaks, then blanks (the no-break space as a blank),
//   then punctuation ("_", ",", ";", ":", "!", "?", ".", quotes, brackets,
//   "@", "*", "/", "&", "#", "%"...), then symbols, then digits, then
//   letters. So "LEE " < "LEEB", "DE LA" < "DELA" < "DE-LA", "123" < "ABC".
// - A character outside Windows-1252 counts as "?", which is what the data
//   files would store for it.
namespace collation {

// Keys compare with memcmp (then the shorter first) as their texts compare;
// no key ends in a zero byte.
QByteArray SortKey(QStringView text);
// The key appended to Keys, for lists that keep every key in one buffer.
void AppendSortKey(QStringView text, QByteArray& keys);

// <0, 0, >0 as A sorts before, with or after B.
int Compare(QStringView a, QStringView b);

// The same comparison of two keys.
int CompareKeys(const char* a, qsizetype aLength, const char* b, qsizetype bLength);

// A key kept in a buffer of keys.
struct TKeyRef
{
    quint32 Offset = 0;
    quint32 Length = 0;
};
namespace detail {
// What a Windows-1252 byte stands for, in one word read in one load: its
// primary weight (0: the character is skipped), the primary of a second unit
// ("Æ" = A, E), its accent, a flag for no weight, its UTF-16 character and
// its tie-break weight (hyphens and apostrophes, which have no primary).
using TWeight = quint64;
constexpr quint32 Primary(TWeight w)
{
    return w & 0xFF;
}
constexpr quint32 Expansion(TWeight w)
{
    return (w >> 8) & 0xFF;
}
constexpr quint32 Accent(TWeight w)
{
    return (w >> 16) & 0xFF;
}
constexpr TWeight kSkipped = TWeight(1) << 24;
constexpr char16_t Character(TWeight w)
{
    return static_cast<char16_t>((w >> 32) & 0xFFFF);
}
constexpr quint32 TieBreak(TWeight w)
{
    return (w >> 48) & 0xFF;
}
// Anything but one plain primary weight.
constexpr TWeight Uncommon(TWeight w)
{
    return w & (0xFFFF00u | kSkipped | (TWeight(0xFF) << 48));
}
using TWeights = std::array<TWeight, 256>;
extern const TWeights kWeights;
} // namespace detail

// Texts written piece by piece from Windows-1252 bytes, each decoded onto the
// end of Texts and its key (SortKey of the decoded text) onto the end of
// Keys, in one pass: a list built from a data file makes its items from the
// records' fields this way.
class TSortKeyWriter
{
public:
    TSortKeyWriter(QByteArray& keys, QString& texts);

    // Starts a text of at most MaxLength characters (more are left out).
    void Begin(qsizetype maxLength);
    void Append(QByteArrayView cp1252)
    {
        // Written here, where the pieces' lengths are known, as long as the
        // bytes are common ones (one unit, no accent); the rest one by one.
        const char* in = cp1252.data();
        const qsizetype n = std::min(cp1252.size(), m_left);
        char16_t* const text = m_text;
        char* const primaries = m_primaries + m_units;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const detail::TWeight w = detail::kWeights[static_cast<unsigned char>(in[i])];
            if (detail::Uncommon(w) != 0) break;
            text[i] = detail::Character(w);
            primaries[i] = static_cast<char>(detail::Primary(w));
        }
        m_text += i;
        m_units += i;
        m_left -= i;
        if (i < n) [[unlikely]]
            AppendUncommon(in + i, n - i);
    }
    void AppendBlanks(qsizetype count)
    {
        // Blanks pad the items of the lists: eight weights and four
        // characters per store (the stores may run ahead into room kept for
        // them at Begin).
        count = std::min(count, m_left);
        if (count <= 0) return;
        constexpr quint64 kBlanks = 0x0020002000200020ull;
        const quint64 weights = 0x0101010101010101ull * detail::Primary(detail::kWeights[' ']);
        for (qsizetype done = 0; done < count; done += 8)
            std::memcpy(m_primaries + m_units + done, &weights, 8);
        for (qsizetype done = 0; done < count; done += 4)
            std::memcpy(m_text + done, &kBlanks, 8);
        m_units += count;
        m_text += count;
        m_left -= count;
    }
    // Ends the text: its key's place in Keys, and its place in Texts.
    TKeyRef End(quint32& textOffset, quint32& textLength);

private:
    void AppendUncommon(const char* cp1252, qsizetype n);

    QByteArray& m_keys;
    QString& m_texts;
    qsizetype m_keyStart = 0;
    qsizetype m_textStart = 0;
    qsizetype m_left = 0; // characters that may still be written
    char* m_primaries = nullptr;
    qsizetype m_units = 0; // primary weights written
    char* m_accentsStart = nullptr;
    char* m_accents = nullptr;
    char* m_tieBreaksStart = nullptr;
    char* m_tieBreaks = nullptr;
    char16_t* m_textBegin = nullptr;
    char16_t* m_text = nullptr;
};

// The indexes of Refs in the order of their keys in Keys, equal keys in the
// order of their indexes (a stable sort).
std::vector<quint32> SortedOrder(const QByteArray& keys, const std::vector<TKeyRef>& refs);

} // namespace collation

#include "shared/Collation.h"

#include "shared/Cp1252.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

namespace collation {

namespace {

// Key layout: one primary weight per letter unit, the level separator, then
// the accents, which few units carry, as three bytes each: 0xFFFF minus the
// unit's place (big-endian), then its accent weight. Texts that reach the
// accents have as many units; at the first difference either the same unit
// has two accents (the weight decides), or one text has an accent on an
// earlier unit where the other has none (its larger byte sorts it after), or
// one text has no more accents (it is the shorter key, or its separator
// meets the other's place: it sorts first). Texts with hyphens or
// apostrophes then add the separator again and those characters likewise,
// each at the place of the units before it. Places stay above the
// separator: units beyond 0xFDFF (texts of more than 32,000 characters)
// share the last place.
constexpr char kLevelSeparator = 1;
constexpr quint8 kFirstPrimary = 2;

using detail::Accent;
using detail::Character;
using detail::Expansion;
using detail::kSkipped;
using detail::Primary;
using detail::TieBreak;
using detail::TWeight;
constexpr bool HasMore(TWeight w)
{
    return (w & (0xFFFF00u | (TWeight(0xFF) << 48))) != 0;
}

// Every primary weight in order, lowest first; the characters of one string
// share it and differ only in their accents.
constexpr const char16_t* kPrimaries[] = {
    u"\t", u"\n", u"\v", u"\f", u"\r", u" \u00A0",
    // punctuation
    u"_", u",", u";", u":", u"!", u"¡", u"?", u"¿", u".", u"\u2026", u"·", u"\u2018", u"\u201A", u"\u2039",
    u"\u203A", u"\"", u"\u201C", u"\u201D", u"\u201E", u"«", u"»", u"(", u")", u"[", u"]", u"{", u"}", u"§",
    u"¶", u"@", u"*", u"/", u"\\", u"&", u"#", u"%", u"\u2030", u"\u2020", u"\u2021", u"\u2022",
    // symbols
    u"`", u"´", u"\u02DC", u"^", u"\u02C6", u"¯", u"¨", u"¸", u"°", u"©", u"®", u"+", u"±", u"÷", u"×", u"<",
    u"=", u">", u"¬", u"|", u"¦", u"~", u"¤", u"¢", u"$", u"£", u"¥", u"\u20AC", u"\u2122", u"¼", u"½", u"¾",
    // digits
    u"0", u"1¹", u"2²", u"3³", u"4", u"5", u"6", u"7", u"8", u"9",
    // letters
    u"aAàÀáÁâÂãÃäÄåÅªæÆ", u"bB", u"cCçÇ", u"dD", u"ðÐ", u"eEèÈéÉêÊëË", u"fF", u"\u0192", u"gG", u"hH",
    u"iIìÌíÍîÎïÏ", u"jJ", u"kK", u"lL", u"mM", u"nNñÑ", u"oOòÒóÓôÔõÕöÖøØºœŒ", u"pP", u"qQ", u"rR", u"sSšŠß",
    u"tT", u"uUùÙúÚûÛüÜ", u"vV", u"wW", u"xX", u"yYýÝÿŸ", u"zZžŽ", u"þÞ", u"µ"};

// Characters that join or elide the parts of a name, in their order: no
// primary weight, only a tie-break.
constexpr char16_t kTieBreaks[] = u"-\u2013\u2014'\u2019";

// Accent weights in their order; a character not listed has none.
constexpr const char16_t* kAccents[] = {
    u"áÁéÉíÍóÓúÚýÝ", // acute
    u"àÀèÈìÌòÒùÙ",   // grave
    u"âÂêÊîÎôÔûÛ",   // circumflex
    u"šŠžŽ",         // caron
    u"åÅ",           // ring
    u"äÄëËïÏöÖüÜÿŸ", // diaeresis
    u"ãÃñÑõÕ",       // tilde
    u"øØ",           // stroke
    u"çÇ",           // cedilla
    u"ªº¹²³",        // ordinal and superscript forms
    u"æÆœŒß",        // ligatures
};

// The second unit of the ligatures, by their first unit's letters.
struct TExpansion
{
    char16_t Ligature;
    char16_t Second;
};
constexpr TExpansion kExpansions[] = {{u'æ', u'e'}, {u'Æ', u'e'}, {u'œ', u'e'}, {u'Œ', u'e'}, {u'ß', u's'}};

using TTable = detail::TWeights;

TTable BuildTable()
{
    TTable table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = TWeight(cp1252::ToUnicode(static_cast<unsigned char>(b)).unicode()) << 32;
    TWeight primary = kFirstPrimary;
    for (const char16_t* chars : kPrimaries) {
        for (const char16_t* c = chars; *c; ++c)
            table[cp1252::FromUnicode(QChar(*c))] |= primary;
        ++primary;
    }
    TWeight accent = 1;
    for (const char16_t* chars : kAccents) {
        for (const char16_t* c = chars; *c; ++c)
            table[cp1252::FromUnicode(QChar(*c))] |= accent << 16;
        ++accent;
    }
    TWeight tieBreak = 1;
    for (const char16_t* c = kTieBreaks; *c; ++c)
        table[cp1252::FromUnicode(QChar(*c))] |= tieBreak++ << 48;
    for (const TExpansion& e : kExpansions)
        table[cp1252::FromUnicode(QChar(e.Ligature))] |= TWeight(Primary(table[quint8(e.Second)])) << 8;
    for (TWeight& w : table) {
        if (Primary(w) == 0) w |= kSkipped;
    }
    return table;
}

} // namespace

// Built once at start (it reads only constant tables).
const detail::TWeights detail::kWeights = BuildTable();

namespace {

const TTable& kTable = detail::kWeights;

// The byte of a character outside Latin-1's own bytes; "?" when it has none.
unsigned char SlowByteOf(char16_t u)
{
    const unsigned char b = cp1252::FromUnicode(QChar(u));
    return b == 0 ? '?' : b;
}

// One unit's accent (or a tie-break), at its place in the unit order.
inline char* PutAccent(char* out, qsizetype unit, quint32 accent)
{
    const quint32 place = 0xFFFFu - static_cast<quint32>(std::min<qsizetype>(unit, 0xFDFF));
    out[0] = static_cast<char>(place >> 8);
    out[1] = static_cast<char>(place & 0xFF);
    out[2] = static_cast<char>(accent);
    return out + 3;
}

// Where a text's weights go: two units per character at most from unit
// Units on, three bytes per unit with an accent, and three per tie-break.
struct TKeyOut
{
    char* Primaries;
    qsizetype Units;
    char* Accents;
    char* TieBreaks;
};

// The weights of N characters, and their UTF-16 characters at Text when
// the characters are Windows-1252 bytes and Text is given. Plain pointers
// and values only, so that the loop keeps them in registers.
template <class Char> TKeyOut Weigh(const Char* chars, qsizetype n, TKeyOut out, char16_t* text)
{
    char* const primaries = out.Primaries;
    qsizetype units = out.Units;
    char* accent = out.Accents;
    char* tieBreak = out.TieBreaks;
    for (qsizetype i = 0; i < n; ++i) {
        unsigned char b;
        if constexpr (std::is_same_v<Char, char16_t>) {
            const char16_t u = chars[i];
            // Latin-1 outside 0x80..0x9F is its own byte, the common case.
            b = static_cast<unsigned char>(u);
            if (!(u < 0x80 || (u >= 0xA0 && u <= 0xFF))) [[unlikely]] {
                b = SlowByteOf(u);
                // A surrogate pair is one character outside the set: one "?".
                if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(chars[i + 1])) ++i;
            }
        } else {
            b = static_cast<unsigned char>(chars[i]);
        }
        const TWeight w = kTable[b];
        if constexpr (!std::is_same_v<Char, char16_t>) text[i] = Character(w);
        // Written whatever the character, kept only when it has a weight:
        // no branch on the common path.
        primaries[units] = static_cast<char>(Primary(w));
        units += Primary(w) != 0;
        if (HasMore(w)) [[unlikely]] {
            if (TieBreak(w) != 0) tieBreak = PutAccent(tieBreak, units, TieBreak(w));
            if (Accent(w) != 0) accent = PutAccent(accent, units - 1, Accent(w));
            if (Expansion(w) != 0) {
                primaries[units++] = static_cast<char>(Expansion(w));
                if (Accent(w) != 0) accent = PutAccent(accent, units - 1, Accent(w));
            }
        }
    }
    return {primaries, units, accent, tieBreak};
}

// The key's end: the separator, then the accents moved behind it, then the
// tie-breaks behind another separator when there are any; returns the key's
// length.
qsizetype EndKey(const TKeyOut& out, const char* accents, const char* tieBreaks)
{
    char* end = out.Primaries + out.Units;
    *end++ = kLevelSeparator;
    const qsizetype accentBytes = out.Accents - accents;
    if (accentBytes != 0) std::memmove(end, accents, static_cast<std::size_t>(accentBytes));
    end += accentBytes;
    const qsizetype tieBreakBytes = out.TieBreaks - tieBreaks;
    if (tieBreakBytes != 0) {
        *end++ = kLevelSeparator;
        std::memmove(end, tieBreaks, static_cast<std::size_t>(tieBreakBytes));
        end += tieBreakBytes;
    }
    return end - out.Primaries;
}

} // namespace

QByteArray SortKey(QStringView text)
{
    QByteArray key;
    AppendSortKey(text, key);
    return key;
}

void AppendSortKey(QStringView text, QByteArray& keys)
{
    const qsizetype n = text.size();
    const qsizetype start = keys.size();
    // Two units per character at most, then an accent on each, then a
    // tie-break per character, each written apart.
    keys.resize(start + 11 * n + 2);
    char* const primaries = keys.data() + start;
    char* const accents = primaries + 2 * n + 2;
    char* const tieBreaks = accents + 6 * n;
    const TKeyOut out = Weigh(text.utf16(), n, TKeyOut{primaries, 0, accents, tieBreaks}, nullptr);
    keys.resize(start + EndKey(out, accents, tieBreaks));
}

// ---- TSortKeyWriter ---------------------------------------------------

TSortKeyWriter::TSortKeyWriter(QByteArray& keys, QString& texts) : m_keys(keys), m_texts(texts) {}

void TSortKeyWriter::Begin(qsizetype maxLength)
{
    m_keyStart = m_keys.size();
    m_textStart = m_texts.size();
    m_left = maxLength;
    // Room for two units per character and the 7 bytes that the blanks'
    // stores may run ahead, then for an accent on each unit and a tie-break
    // per character, written apart and moved behind the separators at the
    // end; for the characters, and the 3 that the blanks' stores may run
    // ahead.
    m_keys.resize(m_keyStart + 11 * maxLength + 8);
    m_texts.resize(m_textStart + maxLength + 3);
    m_primaries = m_keys.data() + m_keyStart;
    m_units = 0;
    m_accentsStart = m_primaries + 2 * maxLength + 8;
    m_accents = m_accentsStart;
    m_tieBreaksStart = m_accentsStart + 6 * maxLength;
    m_tieBreaks = m_tieBreaksStart;
    m_textBegin = reinterpret_cast<char16_t*>(m_texts.data()) + m_textStart;
    m_text = m_textBegin;
}

void TSortKeyWriter::AppendUncommon(const char* cp1252, qsizetype n)
{
    const TKeyOut out = Weigh(cp1252, n, TKeyOut{m_primaries, m_units, m_accents, m_tieBreaks}, m_text);
    m_units = out.Units;
    m_accents = out.Accents;
    m_tieBreaks = out.TieBreaks;
    m_text += n;
    m_left -= n;
}

TKeyRef TSortKeyWriter::End(quint32& textOffset, quint32& textLength)
{
    const qsizetype keyLength =
        EndKey(TKeyOut{m_primaries, m_units, m_accents, m_tieBreaks}, m_accentsStart, m_tieBreaksStart);
    m_keys.resize(m_keyStart + keyLength);
    textOffset = static_cast<quint32>(m_textStart);
    textLength = static_cast<quint32>(m_text - m_textBegin);
    m_texts.resize(m_textStart + textLength);
    return TKeyRef{static_cast<quint32>(m_keyStart), static_cast<quint32>(keyLength)};
}

int CompareKeys(const char* a, qsizetype aLength, const char* b, qsizetype bLength)
{
    const qsizetype n = std::min(aLength, bLength);
    const int c = n == 0 ? 0 : std::memcmp(a, b, static_cast<std::size_t>(n));
    if (c != 0) return c;
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

namespace {

// Keys are sorted by their bytes from the first on (a radix sort: no
// comparison of whole keys, whose branches a comparison sort of tens of
// thousands of items mispredicts half the time). Each item holds eight bytes
// of its key beside it, so that the key itself is read once per eight
// levels; bytes that every item of a group shares are stepped over, eight at
// a time where they can be (the blanks that pad a list item's names).
struct TSortItem
{
    quint64 Chunk; // key bytes Base .. Base + 7, big-endian
    TKeyRef Key;
    quint32 Index;
};

// Groups smaller than this are sorted by insertion.
constexpr std::size_t kSmallGroup = 16;

// Bytes At .. At + 7 of a key; past its end a key reads as zeros.
quint64 ChunkAt(const char* keys, const TKeyRef& key, std::size_t at)
{
    if (at + 8 <= key.Length) return qFromBigEndian<quint64>(keys + key.Offset + at);
    unsigned char bytes[8] = {};
    if (at < key.Length) std::memcpy(bytes, keys + key.Offset + at, key.Length - at);
    return qFromBigEndian<quint64>(bytes);
}

// The order of two keys from byte At on (they share the bytes before), equal
// keys in the order they came in.
bool KeyLessFrom(const char* keys, const TSortItem& a, const TSortItem& b, std::size_t at)
{
    const auto tail = [&](const TKeyRef& k) { return k.Length > at ? qsizetype(k.Length - at) : 0; };
    const int c = CompareKeys(keys + a.Key.Offset + std::min<std::size_t>(at, a.Key.Length), tail(a.Key),
                              keys + b.Key.Offset + std::min<std::size_t>(at, b.Key.Length), tail(b.Key));
    return c != 0 ? c < 0 : a.Index < b.Index;
}

// N items whose keys share their first Depth bytes, sorted; Scratch holds
// as many. Loaded: their chunks hold the eight bytes from Depth rounded down
// to eight. No key ends in a zero byte, so keys that read the same, zeros
// past their ends included, are the same key.
void SortFrom(TSortItem* items, TSortItem* scratch, std::size_t n, std::size_t depth, const char* keys,
              bool loaded)
{
    for (;;) {
        const std::size_t base = depth & ~std::size_t(7);
        if (!loaded) {
            bool anyLeft = false;
            for (std::size_t i = 0; i < n; ++i) {
                items[i].Chunk = ChunkAt(keys, items[i].Key, base);
                anyLeft = anyLeft || items[i].Key.Length > base;
            }
            if (!anyLeft) { // the same key: the order they came in
                std::sort(items, items + n,
                          [](const TSortItem& a, const TSortItem& b) { return a.Index < b.Index; });
                return;
            }
            loaded = true;
        }
        // The first byte from Depth on where the items differ.
        quint64 diff = 0;
        for (std::size_t i = 1; i < n; ++i)
            diff |= items[i].Chunk ^ items[0].Chunk;
        diff <<= (depth - base) * 8;
        if (diff == 0) {
            depth = base + 8;
            loaded = false;
            continue;
        }
        depth += static_cast<std::size_t>(std::countl_zero(diff) / 8);
        if (n < kSmallGroup) {
            // Their chunks differ: most comparisons end there.
            const auto less = [&](const TSortItem& a, const TSortItem& b) {
                return a.Chunk != b.Chunk ? a.Chunk < b.Chunk : KeyLessFrom(keys, a, b, base + 8);
            };
            for (std::size_t i = 1; i < n; ++i) {
                const TSortItem item = items[i];
                std::size_t j = i;
                for (; j > 0 && less(item, items[j - 1]); --j)
                    items[j] = items[j - 1];
                items[j] = item;
            }
            return;
        }
        const unsigned shift = 56 - static_cast<unsigned>(depth - base) * 8;
        const auto digit = [shift](const TSortItem& item) { return (item.Chunk >> shift) & 0xFF; };
        // Counted, then scattered by that byte; only the bytes met are walked.
        std::array<quint32, 257> starts{};
        std::size_t low = 255, high = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t d = digit(items[i]);
            ++starts[d + 1];
            low = std::min(low, d);
            high = std::max(high, d);
        }
        for (std::size_t b = low; b <= high; ++b)
            starts[b + 1] += starts[b];
        std::array<quint32, 256> next;
        std::copy(starts.begin() + low, starts.begin() + high + 1, next.begin() + low);
        for (std::size_t i = 0; i < n; ++i)
            scratch[next[digit(items[i])]++] = items[i];
        std::copy_n(scratch, n, items);
        const std::size_t below = depth + 1;
        for (std::size_t b = low; b <= high; ++b) {
            const std::size_t m = starts[b + 1] - starts[b];
            if (m > 1) SortFrom(items + starts[b], scratch + starts[b], m, below, keys, below % 8 != 0);
        }
        return;
    }
}

} // namespace

std::vector<quint32> SortedOrder(const QByteArray& keys, const std::vector<TKeyRef>& refs)
{
    std::vector<TSortItem> items(refs.size());
    for (std::size_t i = 0; i < refs.size(); ++i)
        items[i] = TSortItem{0, refs[i], static_cast<quint32>(i)};
    std::vector<TSortItem> scratch(items.size());
    SortFrom(items.data(), scratch.data(), items.size(), 0, keys.constData(), false);
    std::vector<quint32> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].Index;
    return order;
}

int Compare(QStringView a, QStringView b)
{
    const QByteArray ka = SortKey(a);
    const QByteArray kb = SortKey(b);
    return CompareKeys(ka.constData(), ka.size(), kb.constData(), kb.size());
}

} // namespace collation

/*
 * Reads numbers typed by the user and reshapes texts for names and filters, without depending on
 * the window system or sound code. Number text first goes through TrimNumberText, which trims it
 * and then removes the locale's group separators through DelThousandSeparator. A strict syntax
 * check (IsIntegerText or IsDecimalText) then decides whether a conversion is tried at all, so
 * malformed input gives 0 rather than a partly read value. Case changes go one character at a time
 * through UpperChar, which UpperText and CapitalizeName use, and DeBefore relies on RemoveAccents
 * to judge how a first name begins.
 */
#include "shared/UtilFil1.h"

#include "shared/Cp1252.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

// UtilFil1's numbers and texts, apart from its sounds, shell calls and
// hourglass (UtilFil1.cpp), which bring in Qt Gui and Multimedia: the
// viewer's logon decision reads texts with these and links none of those.

// ---- Numbers -------------------------------------------------------------

namespace {

constexpr char16_t NoBreakSpace = 0x00A0;
constexpr char16_t NarrowNoBreakSpace = 0x202F;

// These are the three blanks a French user may type as a group separator; DelThousandSeparator
// removes all of them when the locale's own separator is any one of them.
bool IsBlankSeparator(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QChar(NoBreakSpace) || ch == QChar(NarrowNoBreakSpace);
}

bool IsAsciiDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// A sign, then at least one digit and nothing else.
bool IsIntegerText(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i])) return false;
    }
    return true;
}

// [sign] digits [. digits] [e [sign] digits], with at least one digit in the
// mantissa; "." is the decimal separator here.
bool IsDecimalText(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    int digits = 0;
    while (i < n && IsAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && IsAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
        int expDigits = 0;
        while (i < n && IsAsciiDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    return i == n;
}

} // namespace

QString DelThousandSeparator(const QString& text)
{
    // With a French locale the separator is U+202F, so "1 234 567" typed with plain spaces still
    // gives "1234567"; with a German locale it is ".", and "1.234,5" becomes "1234,5".
    const QString group = QLocale().groupSeparator();
    if (group.isEmpty()) return text;
    // Only a one-character blank separator widens the set; any other separator is removed exactly
    // as the locale spells it.
    const bool blankGroups = group.size() == 1 && IsBlankSeparator(group[0]);
    QString result;
    result.reserve(text.size());
    if (blankGroups) {
        for (const QChar ch : text) {
            if (!IsBlankSeparator(ch)) result += ch;
        }
        return result;
    }
    result = text;
    result.remove(group);
    return result;
}

QString TrimNumberText(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every code unit up to U+0020 counts as blank, as do Unicode spaces and the controls beyond
    // ASCII, so " 12\t" trims to "12".
    auto blank = [](QChar ch) {
        return ch.unicode() <= 0x20 || ch.isSpace() || ch.category() == QChar::Other_Control;
    };
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return DelThousandSeparator(text.mid(first, last - first));
}

qint32 TextToInt(const QString& text)
{
    const QString t = TrimNumberText(text);
    // Only a sign and ASCII digits reach the conversion. A digit string too long for 64 bits makes
    // ok false, and one that fits but lies outside qint32, such as "3000000000", also gives 0.
    if (!IsIntegerText(t)) return 0;
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(value);
}

double TextToFloat(const QString& text)
{
    QString t = TrimNumberText(text);
    const QString decimal = QLocale().decimalPoint();
    // The text is put in C-locale form, with the locale's separator replaced by ".", and then
    // parsed with QLocale::c(), so "12,5" under a French locale reads as 12.5.
    if (decimal != QLatin1String(".")) {
        // A full stop is not this user's decimal separator: not a number.
        if (t.contains(QLatin1Char('.'))) return 0;
        t.replace(decimal, QStringLiteral("."));
    }
    // ".5" and "5." pass this check; "." alone and "1e" do not.
    if (!IsDecimalText(t)) return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    // A value such as "1e400" ends here as 0, whether the conversion reports the overflow or gives
    // an infinity.
    if (!ok || !std::isfinite(value)) return 0;
    return value;
}

bool IsEven(qint64 value)
{
    // A negative odd value leaves -1 as its remainder, not 0, so -3 counts as odd.
    return value % 2 == 0;
}

bool IsEvenNumber(qint64 value, bool excludeZero)
{
    if (excludeZero && value == 0) return false;
    return IsEven(value);
}

// ---- Texts ---------------------------------------------------------------

QString UpperText(const QString& text)
{
    // Each UTF-16 unit is upper-cased on its own, so the result keeps the length of text.
    QString upper = text;
    for (QChar& ch : upper)
        ch = UpperChar(ch);
    return upper;
}

bool IsCanada(const QString& country)
{
    return country.compare(QLatin1String("CANADA"), Qt::CaseInsensitive) == 0;
}

QChar UpperChar(QChar ch)
{
    // Upper-casing follows the default locale's rules; a character whose upper case takes more
    // than one unit is returned unchanged.
    const QString upper = QLocale().toUpper(QString(ch));
    if (upper.size() != 1) return ch;
    // Texts are stored in Windows-1252: µ must not become a Greek capital
    // that the files can only hold as "?".
    if (!cp1252::IsRepresentable(upper) && cp1252::IsRepresentable(QString(ch))) return ch;
    return upper[0];
}

namespace {

// This is the filters' fixed letter set: ASCII letters plus six French accented forms. Other
// accented letters such as ê or ô are dropped by KeepLetters.
bool IsFilterLetter(QChar ch)
{
    const char16_t c = ch.unicode();
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
    return c == u'Ç' || c == u'É' || c == u'à' || c == u'ç' || c == u'è' || c == u'é';
}

// Keeps, in their order, the characters of text for which keep returns true.
template <class Keep> QString Filter(const QString& text, Keep keep)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (keep(ch)) result += ch;
    }
    return result;
}

} // namespace

QString KeepLetters(const QString& text)
{
    return Filter(text, IsFilterLetter);
}

QString KeepLettersDigits(const QString& text)
{
    return Filter(text, [](QChar ch) { return IsFilterLetter(ch) || IsAsciiDigit(ch); });
}

QString KeepDigits(const QString& text)
{
    return Filter(text, IsAsciiDigit);
}

QString RemoveAccents(const QString& text)
{
    struct Row
    {
        const char16_t* from;
        char16_t to;
    };
    // Each row lists the characters mapped to one plain letter, and the first row holding the
    // character wins. A character found in no row, such as œ, is left as it is.
    static constexpr Row table[] = {
        {u"àáâãäåæ", u'a'}, {u"ÀÁÂÃÄÅÆ", u'A'}, {u"ç¢", u'c'},      {u"Ç", u'C'},
        {u"èéêë", u'e'},    {u"ÈÉÊË", u'E'},    {u"ìíîï", u'i'},    {u"ÌÍÎÏ", u'I'},
        {u"ñ", u'n'},       {u"Ñ", u'N'},       {u"òóôõöøð", u'o'}, {u"ÒÓÔÕÖØ", u'O'},
        {u"ùúûüµ", u'u'},   {u"ÙÚÛÜ", u'U'},    {u"ýÿ", u'y'},      {u"Ý¥", u'Y'},
    };
    QString result = text;
    for (QChar& ch : result) {
        // ASCII characters are skipped because no row holds one, which spares the table scan for
        // most of a text.
        if (ch.unicode() < 0x80) continue;
        for (const Row& row : table) {
            if (std::u16string_view(row.from).find(ch.unicode()) != std::u16string_view::npos) {
                ch = QChar(row.to);
                break;
            }
        }
    }
    return result;
}

namespace {

bool IsVowelLetter(QChar ch)
{
    // Accent and case are stripped first, so É, é and e all count as vowels; œ is in the set
    // because RemoveAccents leaves it unchanged.
    const QChar plain = RemoveAccents(QString(ch)).at(0).toLower();
    return QStringView(u"aeiouœ").contains(plain);
}

} // namespace

QString DeBefore(const QString& firstName)
{
    const QString name = firstName.trimmed();
    const QString de = QStringLiteral("de");
    if (name.isEmpty()) return de;
    // first is the plain lower-case initial that picks the y or h rule; elided starts from the
    // vowel test, and those two branches override it.
    const QChar first = RemoveAccents(name.left(1)).at(0).toLower();
    bool elided = IsVowelLetter(name.at(0));
    // A lone "Y", or a y followed by a non-letter or by a vowel, gives "de".
    if (first == u'y') {
        // Yves and Ysaline begin with a vowel sound, Yann and Yolande do not.
        elided = name.size() > 1 && name.at(1).isLetter() && !IsVowelLetter(name.at(1));
    } else if (first == u'h') {
        // French first names take their h as mute (d'Hélène, d'Henri); these
        // keep the h sounded in their own language.
        static const QStringList sounded = {QStringLiteral("Hans"),   QStringLiteral("Harry"),
                                            QStringLiteral("Heidi"),  QStringLiteral("Helga"),
                                            QStringLiteral("Helmut"), QStringLiteral("Hilda")};
        // Only the leading run of letters is compared, so "Hans-Peter" matches Hans and gives
        // "de", while "Hugo" is not in the list and gives "d'".
        qsizetype end = 0;
        while (end < name.size() && name.at(end).isLetter())
            ++end;
        elided = !sounded.contains(name.left(end), Qt::CaseInsensitive);
    }
    return elided ? QStringLiteral("d'") : de;
}

QString WithDe(const QString& firstName)
{
    const QString name = firstName.trimmed();
    const QString de = DeBefore(name);
    // No blank follows an elided "d'" or an empty name: "  Anne " gives "d'Anne" and "Marc" gives
    // "de Marc".
    if (name.isEmpty() || de.endsWith(QLatin1Char('\''))) return de + name;
    return de + QLatin1Char(' ') + name;
}

QString CapitalizeName(const QString& text)
{
    auto separator = [](QChar ch) {
        return ch == QLatin1Char(' ') || ch == QLatin1Char('\'') || ch == QLatin1Char('-') ||
               ch == QLatin1Char('.') || ch == QLatin1Char('_');
    };
    QString result = text;
    // capitalizeNext starts true so that the first letter is raised; after that it is true only
    // just after a separator. "jean-paul" gives "Jean-Paul", and "o'neil" gives "o'Neil" because
    // the o is followed by an apostrophe.
    bool capitalizeNext = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar ch = result[i];
        const bool isSeparator = separator(ch);
        if (!isSeparator && capitalizeNext) {
            const bool beforeApostrophe = i + 1 < result.size() && result[i + 1] == QLatin1Char('\'');
            if (!beforeApostrophe) result[i] = UpperChar(ch);
        }
        // Two separators in a row keep capitalizeNext true, so "  anne" still gets its capital A.
        capitalizeNext = isSeparator;
    }
    return result;
}

QString PadRight(const QString& text, quint16 width, QChar fill)
{
    // With width 3, "abcdef" gives "abc", and "ab" filled with '.' gives "ab.".
    if (text.size() >= width) return text.left(width);
    return text + QString(width - text.size(), fill);
}

QString PadRightSpaces(const QString& text, quint16 width)
{
    return PadRight(text, width, QLatin1Char(' '));
}

QString ReverseStr(const QString& text)
{
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

qint32 LastPos(const QString& sub, const QString& text)
{
    if (sub.isEmpty()) return 0;
    // lastIndexOf gives -1 when sub is absent, which the +1 turns into 0. "ab" in "xabab" is found
    // at index 3, so 4 is returned.
    return static_cast<qint32>(text.lastIndexOf(sub) + 1);
}

QString ReplaceChar(const QString& text, QChar oldCh, QChar newCh)
{
    QString result = text;
    // A null newCh means deletion, so replacing '-' with QChar() turns "12-34" into "1234".
    if (newCh.isNull())
        result.remove(oldCh);
    else
        result.replace(oldCh, newCh);
    return result;
}

bool IsValidEmail(const QString& address)
{
    if (address.isEmpty()) return true;
    const qsizetype at = address.indexOf(QLatin1Char('@')) + 1; // 1-based, 0 when none
    // at is 0 when there is no "@" and 1 when "@" comes first; in both cases nothing stands before
    // it.
    if (at < 2) return false;
    const QString rest = address.mid(at);
    const qsizetype dot = rest.indexOf(QLatin1Char('.')) + 1;
    return dot >= 2 && dot < rest.size();
}

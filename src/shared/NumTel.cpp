#include "shared/NumTel.h"

#include "shared/UtilFil1.h"

#include <QLocale>

namespace {

// Inserts Separator before the given 1-based digit positions that exist.
QString SeparateBefore(const QString& digits, QChar separator, std::initializer_list<qsizetype> positions)
{
    QString out = digits;
    // From the right, so that earlier insertions do not shift later positions.
    for (auto it = std::rbegin(positions); it != std::rend(positions); ++it) {
        if (*it >= 2 && *it <= digits.size()) out.insert(*it - 1, separator);
    }
    return out;
}

// Groups of two from the left, the first group taking FirstGroup digits.
QString Pairs(const QString& digits, qsizetype firstGroup)
{
    QString out = digits.left(firstGroup);
    for (qsizetype i = firstGroup; i < digits.size(); i += 2)
        out += QLatin1Char(' ') + digits.mid(i, 2);
    return out;
}

// North American numbers: the last four digits, then groups of three
// towards the left, with at most three hyphens.
QString Canadian(const QString& digits)
{
    QString out = digits;
    qsizetype cut = digits.size() - 4;
    for (int separators = 0; separators < 3 && cut >= 1; ++separators, cut -= 3)
        out.insert(cut, QLatin1Char('-'));
    return out;
}

} // namespace

QString FormatNumTel(const QString& numTel, const QString& country)
{
    const QString digits = KeepDigits(numTel);
    const QString land = QLocale().toUpper(country);
    if (land == QLatin1String("CANADA")) return Canadian(digits);
    if (land == QLatin1String("BELGIQUE")) return SeparateBefore(digits, QLatin1Char(' '), {3, 6, 8});
    if (land == QLatin1String("SUISSE")) return SeparateBefore(digits, QLatin1Char(' '), {4, 7, 9});
    if (land == QLatin1String("LUXEMBOURG")) return Pairs(digits, digits.size() % 2 == 1 ? 3 : 2);
    return Pairs(digits, 2);
}

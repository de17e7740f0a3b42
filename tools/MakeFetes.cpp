// k5_make_fetes <calendar.fetes> <Fetes.dat>
//
// Turns the French name-day calendar ("MM/DD<TAB>phrase" lines, the name
// inside a greeting) into the shipped name-day file: one record per first name
// and date, names upper-cased within Windows-1252, in calendar order.

#include "ToolSupport.h"

#include "shared/Cp1252.h"
#include "shared/Records.h"
#include "shared/UtilDate.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr int kNameCapacity = 25;

// The greetings that carry first names; any other line (the galette, the
// April-fool line) is not a name day.
const QRegularExpression kGreetings[] = {
    QRegularExpression(QStringLiteral("^Aujourd'hui, c'est la St\\(e\\) (.+)\\.$")),
    QRegularExpression(QStringLiteral("^N'oubliez pas les (.+) !$")),
    QRegularExpression(QStringLiteral("^Bonne fête aux (.+) !$")),
    QRegularExpression(QStringLiteral("^C'est la St (.+) !$")),
};

// Greeted like a saint but not a first name.
const QStringList kNotFirstNames = {QStringLiteral("Innocents")};

const QRegularExpression kLine(QStringLiteral("^(\\d\\d)/(\\d\\d)\\t(.+)$"));
const QRegularExpression kFirstName(QStringLiteral("^\\p{L}[\\p{L}' -]*$"));

// The day code of a calendar day; 0 for a day that no year has (31 April).
NumDate CalendarDay(int month, int day)
{
    const NumDate code = DayMonthToNumDate(day, static_cast<quint16>(month));
    quint16 backDay = 0;
    quint16 backMonth = 0;
    return NumDateToDayMonth(code, backDay, backMonth) && backDay == day && backMonth == month ? code : 0;
}

// Upper case where the upper-case letter exists in Windows-1252, else the letter as is.
QString UpperWithinCp1252(const QString& name)
{
    QString upper = name;
    for (QChar& ch : upper) {
        const QChar up = ch.toUpper();
        if (cp1252::FromUnicode(up) != 0) ch = up;
    }
    return upper;
}

// "Bernadette et aux Nadine" and "Ailred (Aelred, Eilred, Elred)" hold several names.
QStringList SplitNames(const QString& phrase)
{
    QStringList names;
    for (const QString& part : phrase.split(QStringLiteral(" et aux "))) {
        const qsizetype open = part.indexOf(QLatin1Char('('));
        if (open < 0) {
            names.append(part.trimmed());
            continue;
        }
        if (!part.endsWith(QLatin1Char(')'))) return {};
        names.append(part.left(open).trimmed());
        const QString variants = part.mid(open + 1, part.size() - open - 2);
        for (const QString& variant : variants.split(QLatin1Char(',')))
            names.append(variant.trimmed());
    }
    return names;
}

struct TEntry
{
    int month;
    int day;
    NumDate numDate;
    QString name;
};

} // namespace

int main(int argc, char** argv)
{
    const QStringList args = tools::Arguments(argc, argv);
    if (args.size() != 2) tools::Fail(QStringLiteral("usage: k5_make_fetes <calendar.fetes> <Fetes.dat>"));

    std::vector<TEntry> entries;
    std::set<std::pair<QString, NumDate>> seen;
    int lineNumber = 0;
    for (const QString& line : tools::ReadLines(args[0])) {
        ++lineNumber;
        const QRegularExpressionMatch dated = kLine.match(line);
        if (!dated.hasMatch()) continue;
        const int month = dated.captured(1).toInt();
        const int day = dated.captured(2).toInt();
        const NumDate numDate = CalendarDay(month, day);
        if (numDate == 0) tools::Fail(QStringLiteral("%1:%2: no such date").arg(args[0]).arg(lineNumber));

        QString phrase;
        for (const QRegularExpression& greeting : kGreetings) {
            const QRegularExpressionMatch m = greeting.match(dated.captured(3).trimmed());
            if (m.hasMatch()) {
                phrase = m.captured(1);
                break;
            }
        }
        if (phrase.isEmpty()) continue;

        const QStringList names = SplitNames(phrase);
        if (names.isEmpty())
            tools::Fail(QStringLiteral("%1:%2: unbalanced variants").arg(args[0]).arg(lineNumber));
        for (const QString& name : names) {
            if (kNotFirstNames.contains(name)) continue;
            if (!kFirstName.match(name).hasMatch())
                tools::Fail(
                    QStringLiteral("%1:%2: not a first name: %3").arg(args[0]).arg(lineNumber).arg(name));
            const QString stored = UpperWithinCp1252(name).left(kNameCapacity);
            if (seen.insert({stored, numDate}).second) entries.push_back({month, day, numDate, stored});
        }
    }

    // Calendar order, as a reader of the list expects; a misplaced source line moves to its day.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return std::pair(a.month, a.day) < std::pair(b.month, b.day);
    });

    std::vector<TDataFete> records;
    records.reserve(entries.size());
    for (const TEntry& e : entries) {
        TDataFete rec;
        rec.Prenom = e.name;
        rec.NumDate = e.numDate;
        records.push_back(rec);
    }
    if (records.empty()) tools::Fail(QStringLiteral("%1: no name day found").arg(args[0]));
    tools::WriteWholeFile(args[1], tools::RecordImages(records));
    return 0;
}

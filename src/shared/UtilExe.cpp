/*
 * Wraps the platform's sources for shell folders and running processes, and adds small user-facing
 * helpers: a running-program check, the invalid e-mail question, the default country and the
 * reverse phone search's result lines. IsProcessRunning reads the whole process list through
 * GetProcessList on each call and compares each entry with the wanted name.
 */
#include "shared/UtilExe.h"

#include "platform/Processes.h"
#include "platform/SystemInfo.h"
#include "shared/MessageBoxes.h"
#include "shared/UtilFil1.h"

#include <QFileInfo>

QString ReadUserShellFolder(const QString& valueName)
{
    return platform::ShellFolderSource()(valueName);
}

void GetProcessList(QStringList* list)
{
    if (list) *list += platform::ProcessLister()();
}

namespace {

// Only ASCII letters are folded to upper case, so accented letters must match exactly; texts of
// different lengths never match.
bool SameTextAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z') x -= 32;
        if (y >= u'a' && y <= u'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

} // namespace

bool IsProcessRunning(const QString& name, bool fullPath)
{
    if (name.isEmpty()) return false;
    // A name holding "/" is compared as a path even when FullPath is false.
    const bool wholePath = fullPath || name.contains(QLatin1Char('/'));
    QString wanted = name;
    if (wholePath) {
        // The system lists programs by their real path, links resolved.
        const QString canonical = QFileInfo(name).canonicalFilePath();
        // The canonical path is empty for a file that does not exist, and then the name is
        // compared as given.
        if (!canonical.isEmpty()) wanted = canonical;
    }
    QStringList processes;
    GetProcessList(&processes);
    for (const QString& entry : processes) {
        const QStringView candidate =
            wholePath ? QStringView(entry) : QStringView(entry).mid(entry.lastIndexOf(QLatin1Char('/')) + 1);
        if (SameTextAscii(candidate, wanted)) return true;
    }
    return false;
}

int CheckEmailAddress(const QString& address)
{
    if (IsValidEmail(address)) return mrYes;
    return ShowConfirmation(
        QStringLiteral("Attention ! l'adresse email n'est pas valide\rVoulez-vous continuer ?"));
}

QString GetDefaultCountry()
{
    const quint16 id = platform::SystemLanguageId();
    constexpr quint16 LangFrench = 12;
    // The low ten bits are compared with LangFrench, and the bits above them choose the country.
    if ((id & 0x3FF) != LangFrench) return QStringLiteral("Other");
    switch (id >> 10) {
    case 1:
        return QStringLiteral("France");
    case 2:
        return QStringLiteral("Belgique");
    case 3:
        return QStringLiteral("Canada");
    case 4:
        return QStringLiteral("Suisse");
    case 5:
        return QStringLiteral("Luxembourg");
    default:
        return QStringLiteral("Other");
    }
}

TArrayString GetPhoneMatches(const QString& search, const QString& phones, bool startOnly)
{
    static const QString labels[] = {
        QStringLiteral(" - Téléphone primaire...: "), QStringLiteral(" - Téléphone secondaire.: "),
        QStringLiteral(" - Téléphone bureau.....: "), QStringLiteral(" - Fax .................: "),
        QStringLiteral(" - Téléphone Mobile.....: "),
    };
    TArrayString result;
    if (search.isEmpty()) return result;
    qsizetype start = 0;
    int position = 0;
    for (;;) {
        const qsizetype comma = phones.indexOf(QLatin1Char(','), start);
        if (comma < 0) break; // text after the last comma is not a number
        const QString number = phones.mid(start, comma - start);
        start = comma + 1;
        // A sixth or later number reuses the mobile label.
        const QString& label = labels[std::min(position, 4)];
        ++position;
        // The search is case-sensitive and finds only the first match in each number.
        const qsizetype found = number.indexOf(search);
        if (found < 0 || (startOnly && found != 0)) continue;
        // The position is 1-based in label + number: with a label of L characters and a match at
        // index 2 of the number, it is L + 3.
        result << QString::number(label.size() + found + 1) << QString::number(search.size())
               << label + number;
    }
    return result;
}

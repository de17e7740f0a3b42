// k5_remindfile --root DIR --out FILE [--today YYYY-MM-DD] [--prepare nothing-due|after-absence]
//
// Writes the reminders of a data root (DIR holds Kestrova.ini and Persodat/)
// as a remind file: one REM line per dated entry of the date index and per
// memo, with its lead. With --prepare, the root is first made into that
// logon case (nothing due; see LogonCases.h).

#include "LogonCases.h"

#include <QDate>
#include <QString>

#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: k5_remindfile --root DIR --out FILE [--today YYYY-MM-DD]"
                         " [--prepare nothing-due|after-absence]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QString root;
    QString out;
    QString prepare;
    QDate today = QDate::currentDate();
    if (argc % 2 == 0) return Usage();
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (arg == QLatin1String("--root"))
            root = value;
        else if (arg == QLatin1String("--out"))
            out = value;
        else if (arg == QLatin1String("--today"))
            today = QDate::fromString(value, Qt::ISODate);
        else if (arg == QLatin1String("--prepare"))
            prepare = value;
        else
            return Usage();
    }
    if (root.isEmpty() || out.isEmpty() || !today.isValid()) return Usage();
    QString error;
    bool ok = true;
    if (prepare == QLatin1String("nothing-due"))
        ok = k5bench::PrepareLogonCase(root, today, k5bench::TLogonCase::NothingDue, error);
    else if (prepare == QLatin1String("after-absence"))
        ok = k5bench::PrepareLogonCase(root, today, k5bench::TLogonCase::AfterAbsence, error);
    else if (!prepare.isEmpty())
        return Usage();
    if (!ok || !k5bench::WriteRemindFile(root, today, out, error)) {
        std::fprintf(stderr, "k5_remindfile: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

#pragma once

#include <QDate>
#include <QString>

// The two logons at which the alarm viewer's speed is measured, made from a
// generated data root, and the same reminders written for `remind`.
namespace k5bench {

enum class TLogonCase
{
    // The day's second logon: nothing due (every reminder due today already
    // dismissed) and nothing left to arm again or to roll forward.
    NothingDue,
    // The first logon after a long absence: nothing due either, but the
    // periodic memos still to be rolled forward and written back, and the
    // dismissed dates whose day has passed still to be armed again.
    AfterAbsence,
};

// Turns a generated data root (Kestrova.ini and Persodat/) into the case, on
// Today: the name days are not asked for at logon; each date entry in its
// alarm window is dismissed; each memo that would be due once rolled forward
// is made not due (dismissed, or its lead shortened, or, when its occurrence
// is today, rolled forward and dismissed). For NothingDue the viewer's scans
// then run once. False with Error set when a file cannot be read or written,
// or when something is still due.
bool PrepareLogonCase(const QString& dataRoot, const QDate& today, TLogonCase logonCase, QString& error);

// The reminders of a data root as a remind file: one REM line per dated
// entry of the date index and per memo, each with its lead; an occurrence
// that the viewer would not show (a dismissed entry inside its window, a
// hidden memo) is skipped with FROM the next day. Empty entries (no date)
// have no line. Today decides which occurrence a dismissal hides.
bool WriteRemindFile(const QString& dataRoot, const QDate& today, const QString& remindFile, QString& error);

} // namespace k5bench

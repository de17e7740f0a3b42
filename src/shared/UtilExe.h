#pragma once

#include <QString>
#include <QStringList>

// Routines that reach the operating system, the e-mail question and the
// result lines of the reverse phone search.

using TArrayString = QStringList;

// A per-user folder by its shell-folder name ("Personal": the documents
// folder), without a final "/"; empty when unknown.
QString ReadUserShellFolder(const QString& valueName);

// Appends the full path of the executable of every running process that may
// be read; nothing when List is null.
void GetProcessList(QStringList* list);

// Whether a running process matches Name, compared without regard to ASCII
// case: its whole path when FullPath is set or when Name is itself a path
// (so another program named "Memo" is not taken for ours), otherwise its
// file name.
bool IsProcessRunning(const QString& name, bool fullPath);

// The viewer is the program "Memo"; while its alarm window is open the same
// process runs as the window's program beside it.
inline constexpr char16_t ViewerProgramName[] = u"Memo";
inline constexpr char16_t ViewerWindowProgramName[] = u"MemoAlarme";

// 6 (Yes) for a valid address (IsValidEmail); otherwise the user's answer,
// 6 or 7, to whether to keep it.
int CheckEmailAddress(const QString& address);

// The country proposed at the first run, from the system's language: French
// of France, Belgium, Canada, Switzerland or Luxembourg gives that country's
// French name, anything else "Other".
QString GetDefaultCountry();

// The reverse phone search's result for one contact. Phones holds the five
// numbers (primary, secondary, office, fax, mobile), each ended by a comma.
// For each number that contains Search (that begins with it when StartOnly),
// three texts: the 1-based position of the match in the result line, the
// length of Search, and the line (label + number).
TArrayString GetPhoneMatches(const QString& search, const QString& phones, bool startOnly);

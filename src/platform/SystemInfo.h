#pragma once

#include "platform/Hook.h"

#include <QLocale>
#include <QString>

namespace platform {

// The login name of the user running the program; empty when unknown.
THook<QString()>& UserNameSource();

// A per-user folder by its Windows shell-folder name ("Personal" is the
// documents folder, also "Desktop", "My Pictures", "My Music", "My Video"),
// from the XDG user folders (QStandardPaths), without a final "/"; empty for
// any other name or when the system knows no such folder.
THook<QString(const QString& valueName)>& ShellFolderSource();

// The system's locale (QLocale::system()), the source of the language id.
THook<QLocale()>& SystemLocaleSource();

// The Windows language id of a locale: French is primary language 12 with
// the sub-languages 1 France, 2 Belgium, 3 Canada, 4 Switzerland,
// 5 Luxembourg, 6 Monaco (0 elsewhere); any other language gives 0, the
// neutral id.
quint16 WindowsLanguageId(const QLocale& locale);
inline quint16 SystemLanguageId()
{
    return WindowsLanguageId(SystemLocaleSource()());
}

} // namespace platform

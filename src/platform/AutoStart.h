#pragma once

#include <QString>

namespace platform {

// The entry that makes a freedesktop session start a program at logon: a
// desktop entry file in the user's autostart folder.

// The user's autostart folder ($XDG_CONFIG_HOME/autostart/), ending in "/";
// empty when the system names no configuration folder.
QString AutoStartDir();

// The Exec value that starts Program without arguments, quoted and escaped
// by the Desktop Entry rules, so that any path starts that very file.
QString DesktopExecValue(const QString& program);

enum class TAutoStartResult
{
    Unchanged, // the entry already starts Program: the file was not touched
    Written,
    Failed, // the folder or the file could not be written
};

// Makes Dir + Name + ".desktop" start Program. A missing entry is written
// whole (Type, the French caption as Name, Exec, and TryExec naming the same
// file, so that a session skips the entry once Program is gone); an existing
// one has only its Exec and TryExec lines put in line (or added), so a user's
// "Hidden=true" or "X-GNOME-Autostart-enabled=false" stays, and an entry that
// already starts Program with both is left as it is. The file is replaced
// whole (SaveWholeFile): when that fails, the entry stays as it was.
TAutoStartResult WriteAutoStartEntry(const QString& dir, const QString& name, const QString& caption,
                                     const QString& program);

} // namespace platform

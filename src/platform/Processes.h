#pragma once

#include "platform/Hook.h"

#include <QString>
#include <QStringList>

namespace platform {

// The full path of the executable of every running process whose
// /proc/<pid>/exe may be read (other users' processes are skipped), in the
// order of /proc. ProcRoot is "/proc" but for tests.
QStringList ReadProcessList(const QString& procRoot = QStringLiteral("/proc"));

// The folder of the running program's executable, ending in "/"; usable
// before any application object exists. Empty when the system does not say.
QString OwnExecutableDir();

// The process list as the programs see it: ReadProcessList() unless replaced.
THook<QStringList()>& ProcessLister();

// An open handle left open in the program that an exec starts (a file or a
// lock handed over), or closed there (the default of every handle this
// program opens); false when Handle is no open handle.
bool KeepHandleAcrossExec(int handle, bool keep = true);

} // namespace platform

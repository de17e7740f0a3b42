#pragma once

#include "platform/Hook.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// The desktop's "open" of a URL: web pages, mailto: addresses, local files
// and folders (QDesktopServices::openUrl). True when the desktop took it.
THook<bool(const QUrl&)>& UrlOpener();

// Starts Program with its arguments as a new process, without a shell
// (QProcess::startDetached). True when the process was created.
THook<bool(const QString& program, const QStringList& arguments)>& ProgramStarter();

} // namespace platform

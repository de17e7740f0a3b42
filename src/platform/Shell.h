#pragma once

#include "platform/Hook.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {

// The desktop's "open" of a URL: web pages, mailto: addresses, local files
// and folders. The system's call starts the desktop's opener (xdg-open)
// with the address as its one argument and returns at once: true when the
// opener was started.
THook<bool(const QUrl&)>& UrlOpener();

// How the desktop's opener ended: false when it found no program for the
// address or the program failed.
using TOpenDone = std::function<void(bool opened)>;

// UrlOpener() of Url. When it is the system's opener that was started, Done
// runs later from the event loop once the opener has ended, so the window
// is never held up while a browser or mail program starts. A replaced
// UrlOpener answers at once through the result alone.
bool OpenUrlWatched(const QUrl& url, TOpenDone done);

// Starts Program with its arguments as a new process, without a shell
// (QProcess::startDetached). True when the process was created.
THook<bool(const QString& program, const QStringList& arguments)>& ProgramStarter();

} // namespace platform

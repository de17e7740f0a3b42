#include "platform/Shell.h"

#include <QDesktopServices>
#include <QProcess>

namespace platform {

THook<bool(const QUrl&)>& UrlOpener()
{
    static THook<bool(const QUrl&)> hook([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    return hook;
}

THook<bool(const QString&, const QStringList&)>& ProgramStarter()
{
    static THook<bool(const QString&, const QStringList&)> hook(
        [](const QString& program, const QStringList& arguments) {
            return !program.isEmpty() && QProcess::startDetached(program, arguments);
        });
    return hook;
}

} // namespace platform

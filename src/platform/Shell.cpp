#include "platform/Shell.h"

#include <QCoreApplication>
#include <QProcess>

#include <utility>

namespace platform {

namespace {

// The Done of the OpenUrlWatched call in progress, taken by the system's
// opener; a replaced UrlOpener leaves it unused.
TOpenDone& PendingDone()
{
    static TOpenDone done;
    return done;
}

// xdg-open ends with 0 once the address was handed to a program, and with
// 3 (no program for it) or 4 (the program failed) otherwise.
bool StartOpener(const QUrl& url, TOpenDone done)
{
    // Owned by the application so that an opener still running at the end
    // is reaped, and so that tests can wait until every opener has ended.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, done = std::move(done)](int code, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (done) done(status == QProcess::NormalExit && code == 0);
                     });
    opener->start(QStringLiteral("xdg-open"), {QString::fromLatin1(url.toEncoded())});
    if (opener->waitForStarted()) return true;
    delete opener;
    return false;
}

} // namespace

THook<bool(const QUrl&)>& UrlOpener()
{
    static THook<bool(const QUrl&)> hook(
        [](const QUrl& url) { return StartOpener(url, std::exchange(PendingDone(), nullptr)); });
    return hook;
}

bool OpenUrlWatched(const QUrl& url, TOpenDone done)
{
    PendingDone() = std::move(done);
    const bool started = UrlOpener()(url);
    PendingDone() = nullptr;
    return started;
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

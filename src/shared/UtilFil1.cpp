/*
 * Hands files, web pages and mail addresses to the desktop, starts programs, reads the user's name
 * and documents folder, and copies files while asking before each replacement. Opening failures
 * pass through ReportShellFailure: the caller's message, the standard message for an all-blank
 * one, or an empty one passed on as is.
 */
#include "shared/UtilFil1.h"

#include "platform/FileCopy.h"
#include "platform/FileNames.h"
#include "platform/Shell.h"
#include "platform/SystemInfo.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"

#include <QRegularExpression>

// ---- Shell and system --------------------------------------------------------

namespace {

// An empty message is silence; blanks only ask for the standard message.
void ReportShellFailure(QString errorMsg, const QString& standard)
{
    if (!errorMsg.isEmpty() && errorMsg.trimmed().isEmpty()) errorMsg = standard;
    ShowWarningStd(errorMsg);
}

// Hands Address to the desktop; a failure the opener reports once it has
// ended is told as one that happens at once.
bool OpenReporting(const QUrl& address, const QString& errorMsg, const QString& standard)
{
    // The callback reports a failure that the opener learns of after it has started; a false
    // return is reported by the caller instead.
    return platform::OpenUrlWatched(address, [errorMsg, standard](bool opened) {
        if (!opened) ReportShellFailure(errorMsg, standard);
    });
}

} // namespace

bool ShellOpen(const QString& target)
{
    if (target.isEmpty()) return false;
    // The scheme needs at least two characters, so a drive path such as "C:/x" is opened as a
    // local file.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QUrl url =
        scheme.match(target).hasMatch() ? QUrl(target, QUrl::TolerantMode) : QUrl::fromLocalFile(target);
    return url.isValid() && platform::UrlOpener()(url);
}

QUrl WebAddress(const QString& url)
{
    const QString text = url.trimmed();
    if (text.isEmpty()) return {};
    static const QRegularExpression withScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    // "mailto:x", "file:/etc/x", "javascript:x" name a scheme without "//";
    // "www.site.fr:8080" and "localhost:8080" are a host and a port.
    static const QRegularExpression bareScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+-]*):(?!\\d)"));
    QString candidate = text;
    if (!withScheme.match(text).hasMatch()) {
        if (bareScheme.match(text).hasMatch()) return {};
        candidate = QStringLiteral("http://") + text;
    }
    const QUrl address(candidate, QUrl::TolerantMode);
    const QString s = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (s != QLatin1String("http") && s != QLatin1String("https") && s != QLatin1String("ftp")))
        return {};
    return address;
}

void OpenUrl(const QString& url, const QString& errorMsg)
{
    const QUrl address = WebAddress(url);
    const QString standard = QStringLiteral("Impossible d'ouvrir la page :\r") + url;
    // An address refused by WebAddress, or one the desktop cannot take, gets the standard message
    // naming the text as typed.
    if (address.isValid() && OpenReporting(address, errorMsg, standard)) return;
    ReportShellFailure(errorMsg, standard);
}

QUrl MailToAddress(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // In the path, "?" and "#" are encoded: they cannot start headers.
    url.setPath(address, QUrl::DecodedMode);
    return url;
}

void SendMailTo(const QString& address, const QString& errorMsg)
{
    const QString standard =
        QStringLiteral("Erreur lors du chargement du programme de courrier électronique !");
    if (OpenReporting(MailToAddress(address), errorMsg, standard)) return;
    ReportShellFailure(errorMsg, standard);
}

QString GetWindowsUserName()
{
    return platform::UserNameSource()();
}

bool RunProgram(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && platform::ProgramStarter()(program, arguments);
}

QString GetMyDocumentsPath()
{
    // The slash is added so that callers can append a file name directly.
    return platform::WithTrailingSlash(platform::ShellFolderSource()(QStringLiteral("Personal")));
}

bool ShellCopyFiles(const QString& source, const QString& dest, quint16 flags)
{
    const platform::TAskReplace ask = [](const QString& target) {
        const int answer =
            ShowConfirmationCancel(QStringLiteral("Le fichier \"") + target +
                                   QStringLiteral("\" existe déjà.\rVoulez-vous le remplacer ?"));
        // Yes replaces, No skips this file, and any other answer cancels the whole copy.
        if (answer == mrYes) return platform::TReplaceAnswer::Replace;
        return answer == mrNo ? platform::TReplaceAnswer::Skip : platform::TReplaceAnswer::Cancel;
    };
    // Only the result's Ok flag reaches the caller.
    return platform::CopyFiles(source, dest, flags, ask).Ok;
}

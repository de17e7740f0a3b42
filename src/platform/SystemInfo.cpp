/*
 * Supplies the user's login name, the per-user folders and the locale, each behind a hook whose
 * default is the system's answer. It also maps a French locale to a Windows language id.
 */
#include "platform/SystemInfo.h"

#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

QString LoginName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The password database entry of the effective user is asked first; USER and then LOGNAME are
    // used only when that lookup fails or gives no name.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QString StandardFolder(const QString& valueName)
{
    struct Row
    {
        const char* name;
        QStandardPaths::StandardLocation location;
    };
    static constexpr Row rows[] = {
        {"Personal", QStandardPaths::DocumentsLocation},   {"Desktop", QStandardPaths::DesktopLocation},
        {"My Pictures", QStandardPaths::PicturesLocation}, {"My Music", QStandardPaths::MusicLocation},
        {"My Video", QStandardPaths::MoviesLocation},
    };
    for (const Row& row : rows) {
        // Names match without regard to case, so "personal" also finds the documents folder.
        if (valueName.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) {
            QString path = QStandardPaths::writableLocation(row.location);
            // Trailing slashes are dropped, but a lone "/" is kept; an empty location passes
            // through unchanged.
            while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
                path.chop(1);
            return path;
        }
    }
    return {};
}

} // namespace

THook<QString()>& UserNameSource()
{
    static THook<QString()> hook(LoginName);
    return hook;
}

THook<QString(const QString&)>& ShellFolderSource()
{
    static THook<QString(const QString&)> hook(StandardFolder);
    return hook;
}

THook<QLocale()>& SystemLocaleSource()
{
    static THook<QLocale()> hook([] { return QLocale::system(); });
    return hook;
}

quint16 WindowsLanguageId(const QLocale& locale)
{
    constexpr quint16 LangFrench = 0x0C;
    if (locale.language() != QLocale::French) return 0;
    quint16 sub = 0;
    switch (locale.territory()) {
    case QLocale::France:
        sub = 1;
        break;
    case QLocale::Belgium:
        sub = 2;
        break;
    case QLocale::Canada:
        sub = 3;
        break;
    case QLocale::Switzerland:
        sub = 4;
        break;
    case QLocale::Luxembourg:
        sub = 5;
        break;
    case QLocale::Monaco:
        sub = 6;
        break;
    default:
        break;
    }
    // The sub-language sits from bit 10 up: Belgium gives 2 << 10 | 0x0C = 0x080C (2060), and an
    // unlisted territory keeps sub 0 and gives 0x000C.
    return static_cast<quint16>(sub << 10 | LangFrench);
}

} // namespace platform

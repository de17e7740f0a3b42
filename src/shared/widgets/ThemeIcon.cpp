#include "shared/widgets/ThemeIcon.h"

#include <QStandardPaths>
#include <QStringList>

namespace {

// Once per program: where the themes are found and which one stands in.
void InstallFallbackTheme()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Without a desktop (a bare window manager, a virtual display) Qt may
    // know no theme folder at all: the system's data folders come last.
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList dataIcons = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString& dir : dataIcons) {
        if (!paths.contains(dir)) paths << dir;
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(FallbackIconTheme());
    // With no theme named by the desktop Qt looks in none, not even the
    // fallback: the base theme that every theme inherits is named instead.
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
}

} // namespace

QString FallbackIconTheme()
{
    return QStringLiteral("Adwaita");
}

QIcon ThemeIcon(const QString& name)
{
    InstallFallbackTheme();
    return QIcon::fromTheme(name);
}

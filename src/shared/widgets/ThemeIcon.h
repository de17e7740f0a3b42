#pragma once

#include <QIcon>
#include <QString>

// Pictures of commands come from the desktop's icon theme by their
// freedesktop names ("document-print", "contact-new"), so that they look like
// the rest of the desktop. A name that the desktop's theme lacks, and every
// name on a desktop without a theme, comes from the fallback theme the
// program depends on, so each picture shows its command everywhere.
QIcon ThemeIcon(const QString& name);

// The theme that stands in for the desktop's: "Adwaita" (Debian's
// adwaita-icon-theme, whose full-colour pictures cover the names we use).
QString FallbackIconTheme();

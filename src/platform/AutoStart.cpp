#include "platform/AutoStart.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

namespace {

const QLatin1String kGroup("[Desktop Entry]");

// A value of the key file: backslash and the control characters escaped.
QString EscapeValue(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

// The key of a "Key=Value" line (blanks around "=" ignored); empty for a
// line of another kind.
QString KeyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || line.startsWith(QLatin1Char('#'))) return QString();
    return line.left(eq).trimmed();
}

QString ValueOf(const QString& line)
{
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool WriteLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows before the commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString AutoStartDir()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) return QString();
    return WithTrailingSlash(config) + QStringLiteral("autostart/");
}

QString DesktopExecValue(const QString& program)
{
    // Inside double quotes, the shell's four special characters take a
    // backslash; a literal "%" is "%%" (field codes).
    QString quoted;
    for (const QChar ch : program) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (ch == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += ch;
    }
    return EscapeValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

TAutoStartResult WriteAutoStartEntry(const QString& dir, const QString& name, const QString& caption,
                                     const QString& program)
{
    if (dir.isEmpty() || !QDir().mkpath(dir)) return TAutoStartResult::Failed;
    const QString path = WithTrailingSlash(dir) + name + QStringLiteral(".desktop");
    const QString exec = DesktopExecValue(program);

    QFile existing(path);
    if (!existing.exists()) {
        const QStringList lines = {kGroup, QStringLiteral("Type=Application"),
                                   QStringLiteral("Name=") + EscapeValue(caption),
                                   QStringLiteral("Exec=") + exec};
        return WriteLines(path, lines) ? TAutoStartResult::Written : TAutoStartResult::Failed;
    }
    if (!existing.open(QIODevice::ReadOnly)) return TAutoStartResult::Failed;
    QStringList lines = QString::fromUtf8(existing.readAll()).split(QLatin1Char('\n'));
    existing.close();
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();

    // The Exec line of the [Desktop Entry] group; other groups (actions) keep theirs.
    qsizetype group = -1;
    qsizetype groupEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (!line.startsWith(QLatin1Char('['))) continue;
        if (group >= 0) {
            groupEnd = i;
            break;
        }
        if (line == kGroup) group = i;
    }
    if (group < 0) {
        lines.prepend(kGroup);
        group = 0;
        groupEnd = lines.size();
    }
    for (qsizetype i = group + 1; i < groupEnd; ++i) {
        if (KeyOf(lines.at(i)) != QLatin1String("Exec")) continue;
        if (ValueOf(lines.at(i)) == exec) return TAutoStartResult::Unchanged;
        lines[i] = QStringLiteral("Exec=") + exec;
        return WriteLines(path, lines) ? TAutoStartResult::Written : TAutoStartResult::Failed;
    }
    lines.insert(groupEnd, QStringLiteral("Exec=") + exec);
    return WriteLines(path, lines) ? TAutoStartResult::Written : TAutoStartResult::Failed;
}

} // namespace platform

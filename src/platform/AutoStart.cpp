#include "platform/AutoStart.h"

#include "platform/FileNames.h"
#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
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

// Through the one safe replace of the programs' files: a failed write
// leaves the entry that was there.
bool WriteLines(const QString& path, const QStringList& lines)
{
    return SaveWholeFile(path, lines.join(QLatin1Char('\n')).toUtf8() + '\n').Ok();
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
    // Exec and TryExec name the same file: a session skips the entry once
    // that file is gone (the package removed) instead of failing at every logon.
    const QString execValue = DesktopExecValue(program);
    const QString tryExecValue = EscapeValue(program);
    const QString execLine = QStringLiteral("Exec=") + execValue;
    const QString tryExecLine = QStringLiteral("TryExec=") + tryExecValue;

    QFile existing(path);
    if (!existing.exists()) {
        const QStringList lines = {kGroup, QStringLiteral("Type=Application"),
                                   QStringLiteral("Name=") + EscapeValue(caption), execLine, tryExecLine};
        return WriteLines(path, lines) ? TAutoStartResult::Written : TAutoStartResult::Failed;
    }
    if (!existing.open(QIODevice::ReadOnly)) return TAutoStartResult::Failed;
    QStringList lines = QString::fromUtf8(existing.readAll()).split(QLatin1Char('\n'));
    existing.close();
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();

    // The lines of the [Desktop Entry] group; other groups (actions) keep theirs.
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
    qsizetype exec = -1;
    qsizetype tryExec = -1;
    for (qsizetype i = group + 1; i < groupEnd; ++i) {
        const QString key = KeyOf(lines.at(i));
        if (key == QLatin1String("Exec") && exec < 0) exec = i;
        if (key == QLatin1String("TryExec") && tryExec < 0) tryExec = i;
    }
    if (exec >= 0 && ValueOf(lines.at(exec)) == execValue && tryExec >= 0 &&
        ValueOf(lines.at(tryExec)) == tryExecValue)
        return TAutoStartResult::Unchanged;

    // Each line is put right where it stands; a missing Exec goes at the end
    // of the group, a missing TryExec just after Exec.
    if (tryExec >= 0) lines[tryExec] = tryExecLine;
    if (exec >= 0) {
        lines[exec] = execLine;
    } else {
        exec = groupEnd;
        lines.insert(exec, execLine);
    }
    if (tryExec < 0) lines.insert(exec + 1, tryExecLine);
    return WriteLines(path, lines) ? TAutoStartResult::Written : TAutoStartResult::Failed;
}

} // namespace platform

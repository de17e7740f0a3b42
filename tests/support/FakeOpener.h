#pragma once

// The desktop's opener replaced, through PATH, by a script that writes down
// its arguments and ends with a chosen exit status, as xdg-open does (0: the
// address was handed to a program; 3: no program for it). The system's own
// UrlOpener is in place for the scope, also where a fixture replaced it.
#include "ScopedEnv.h"
#include "TestEnv.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <memory>

class TFakeOpener
{
public:
    explicit TFakeOpener(const QString& folder) : m_folder(folder) {}

    // Installs the script ending with ExitCode; false when it could not be written.
    bool Install(int exitCode)
    {
        const QString script = m_folder + QStringLiteral("bin/xdg-open");
        if (!WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.args\"\nexit " +
                                        QByteArray::number(exitCode) + "\n"))
            return false;
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path.reset();
        m_path = std::make_unique<TScopedEnv>("PATH", QFile::encodeName(m_folder + QStringLiteral("bin:")) +
                                                          qgetenv("PATH"));
        return true;
    }
    // What the openers were given, once every one of them has ended (sorted:
    // openers started together may run in any order).
    QStringList Arguments() const
    {
        WaitUntilEnded();
        QStringList lines = QString::fromUtf8(ReadFileBytes(m_folder + QStringLiteral("bin/xdg-open.args")))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }
    static bool WaitUntilEnded()
    {
        return QTest::qWaitFor(
            [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); });
    }

private:
    QString m_folder;
    std::unique_ptr<TScopedEnv> m_path;
    platform::TScopedHook<bool(const QUrl&)> m_system{platform::UrlOpener(), nullptr};
};

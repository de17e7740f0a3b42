#pragma once

// Failures injected at one step of an operation: the flushes to the disk and
// the renames of files each counted from 0 as they come, and the one of a
// given number made to fail (none for -1). A first run with no failure
// counts the steps; each can then fail in turn.
#include "platform/FileRename.h"

#include <QFileDevice>
#include <QString>

class TFlushFailure
{
public:
    explicit TFlushFailure(int fail = -1)
        : m_fail(fail), m_hook(platform::DiskFlusher(), [this](QFileDevice& file) {
              const bool failed = m_calls++ == m_fail;
              if (failed) m_failedFile = file.fileName();
              return !failed && platform::SystemFlushToDisk(file);
          })
    {
    }
    int Calls() const { return m_calls; }
    // The file whose flush was made to fail; empty when none was.
    QString FailedFile() const { return m_failedFile; }

private:
    int m_fail;
    int m_calls = 0;
    QString m_failedFile;
    platform::TScopedHook<bool(QFileDevice&)> m_hook;
};

class TRenameFailure
{
public:
    explicit TRenameFailure(int fail = -1)
        : m_fail(fail),
          m_hook(platform::FileRenamer(), [this](const QString& from, const QString& to, bool replace) {
              return m_calls++ != m_fail && platform::RenameFile(from, to, replace);
          })
    {
    }
    int Calls() const { return m_calls; }

private:
    int m_fail;
    int m_calls = 0;
    platform::TScopedHook<bool(const QString&, const QString&, bool)> m_hook;
};

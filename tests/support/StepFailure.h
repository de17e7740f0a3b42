#pragma once

// Failures injected at one step of an operation: the flushes to the disk and
// the renames of files each counted from 0 as they come, and the one of a
// given number made to fail (none for -1). A first run with no failure
// counts the steps; each can then fail in turn.
#include "platform/FileNames.h"
#include "platform/FileWrite.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <functional>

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

// Record writes in place (platform::FileWriter()) counted from 0, the one of
// a given number failing as a failing disk does: with an I/O error and
// nothing written, or torn (half of it written, then the error); a disk that
// has gone (Lost) fails that write and every one after it.
class TWriteFailure
{
public:
    enum class TKind
    {
        Error,
        Torn,
        Lost,
    };
    explicit TWriteFailure(int fail = -1, TKind kind = TKind::Error)
        : m_fail(fail), m_kind(kind),
          m_hook(platform::FileWriter(), [this](int handle, const char* data, qint64 size, qint64 offset) {
              const int call = m_calls++;
              const bool failing = call == m_fail || (m_kind == TKind::Lost && m_fail >= 0 && call > m_fail);
              if (!failing) return platform::SystemWriteAt(handle, data, size, offset);
              if (m_kind == TKind::Torn) return platform::SystemWriteAt(handle, data, size / 2, offset);
              return qint64(-1);
          })
    {
    }
    int Calls() const { return m_calls; }

private:
    int m_fail;
    TKind m_kind;
    int m_calls = 0;
    platform::TScopedHook<qint64(int, const char*, qint64, qint64)> m_hook;
};

// The data syncs at the end of commands (platform::DataSyncer()) counted
// from 0, the one of a given number failing as a disk that refuses what was
// written does.
class TSyncFailure
{
public:
    explicit TSyncFailure(int fail = -1)
        : m_fail(fail), m_hook(platform::DataSyncer(), [this](int handle) {
              return m_calls++ != m_fail && platform::SystemSyncData(handle);
          })
    {
    }
    int Calls() const { return m_calls; }

private:
    int m_fail;
    int m_calls = 0;
    platform::TScopedHook<bool(int)> m_hook;
};

// One step of the system refused as the system refuses it, giving its
// reason: the first call that Matches does nothing, sets errno to Error and
// returns Refused; every other call goes to the system.
template <class Sig> class TStepRefusal;
template <class R, class... A> class TStepRefusal<R(A...)>
{
public:
    TStepRefusal(platform::THook<R(A...)>& hook, std::function<R(A...)> system,
                 std::function<bool(A...)> matches, R refused, int error)
        : m_hook(hook, [this, system, matches, refused, error](A... args) {
              if (m_refused || !matches(args...)) return system(args...);
              m_refused = true;
              errno = error;
              return refused;
          })
    {
    }
    bool Refused() const { return m_refused; }

private:
    bool m_refused = false;
    platform::TScopedHook<R(A...)> m_hook;
};

// The first record write to the open file Handle, refused.
class TWriteRefusal : public TStepRefusal<qint64(int, const char*, qint64, qint64)>
{
public:
    TWriteRefusal(int handle, int error)
        : TStepRefusal(
              platform::FileWriter(), &platform::SystemWriteAt,
              [handle](int h, const char*, qint64, qint64) { return h == handle; }, -1, error)
    {
    }
};

// The first data sync of the open file Handle, refused.
class TSyncRefusal : public TStepRefusal<bool(int)>
{
public:
    TSyncRefusal(int handle, int error)
        : TStepRefusal(
              platform::DataSyncer(), &platform::SystemSyncData, [handle](int h) { return h == handle; },
              false, error)
    {
    }
};

// The first rename onto Target, refused.
class TRenameRefusal : public TStepRefusal<bool(const QString&, const QString&, bool)>
{
public:
    TRenameRefusal(const QString& target, int error)
        : TStepRefusal(
              platform::FileRenamer(), &platform::RenameFile,
              [target](const QString&, const QString& to, bool) { return to == target; }, false, error)
    {
    }
};

// Once a file has been renamed over one of Paths (a new file put in place),
// every later open of that path is refused: a replacement whose file cannot
// be opened again.
class TReopenRefused
{
public:
    explicit TReopenRefused(const QStringList& paths)
        : m_paths(paths), m_rename(platform::FileRenamer(),
                                   [this](const QString& from, const QString& to, bool replace) {
                                       const bool ok = platform::RenameFile(from, to, replace);
                                       if (ok && m_paths.contains(to)) m_replaced << to;
                                       return ok;
                                   }),
          m_open(platform::FileOpener(), [this](QFileDevice& file, QIODevice::OpenMode mode) {
              if (m_replaced.contains(file.fileName())) return false;
              return file.open(mode);
          })
    {
    }
    QStringList Replaced() const { return m_replaced; }

private:
    QStringList m_paths;
    QStringList m_replaced;
    platform::TScopedHook<bool(const QString&, const QString&, bool)> m_rename;
    platform::TScopedHook<bool(QFileDevice&, QIODevice::OpenMode)> m_open;
};

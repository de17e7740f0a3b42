#pragma once

#include <QString>

namespace platform {

// A lock on a file that one holder at a time gets, each holder being one
// opening of the file (so two in one process exclude each other too). The
// system drops it when its holder closes it or its process ends, however it
// ends: no stale lock is ever left behind.
class TInstanceLock
{
public:
    enum class TResult
    {
        Locked, // this holder has it
        HeldElsewhere,
        Failed, // the file could not be opened or locked
    };

    TInstanceLock() = default;
    ~TInstanceLock() { Unlock(); }
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Creates the file (readable by the user only) when missing; never waits.
    [[nodiscard]] TResult TryLock(const QString& path);
    void Unlock();
    bool IsLocked() const { return m_fd >= 0; }

    // The lock kept through the exec of another program: the handle, still
    // held here, is left open across exec; -1 when not locked. The program
    // started takes it over with Adopt().
    int KeepAcrossExec();
    // Takes over the lock on Path held by Handle (a handle that this process
    // received from the one before exec): Locked when Handle is an opening
    // of that file that holds its lock, Failed otherwise (Handle is then left
    // alone).
    [[nodiscard]] TResult Adopt(int handle, const QString& path);

private:
    int m_fd = -1;
};

} // namespace platform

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

private:
    int m_fd = -1;
};

} // namespace platform

#pragma once

#include <csignal>
#include <sys/resource.h>

// For its scope, files of this process cannot grow beyond Bytes: a write past
// the limit fails as on a full disk (the signal that would end the process is
// ignored). Root is bound by it too.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    bool Ok() const { return m_ok; }

private:
    rlimit m_saved{};
    void (*m_previousSignal)(int) = nullptr;
    bool m_ok = false;
};

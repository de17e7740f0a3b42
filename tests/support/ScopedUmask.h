#pragma once

#include <sys/stat.h>

// The process's file-creation mask set for a scope and given back when it
// ends, also when a failed assertion leaves the test early.
class TScopedUmask
{
public:
    explicit TScopedUmask(mode_t mask) : m_before(::umask(mask)) {}
    ~TScopedUmask() { ::umask(m_before); }
    TScopedUmask(const TScopedUmask&) = delete;
    TScopedUmask& operator=(const TScopedUmask&) = delete;

private:
    mode_t m_before;
};

#pragma once

// The hourglass for the lifetime of a scope (long work); the previous cursor
// comes back when it ends, also on an early return. Nothing without a window
// system's application.
class THourglass
{
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    bool m_set = false;
};

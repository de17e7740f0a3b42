#pragma once

#include <QtGlobal>

#include <cstddef>

namespace k5bench {

// A small pseudo-random source of our own (SplitMix64), so that a seed gives
// the same data on every compiler and standard library; the distributions of
// <random> are not portable.
class TRandom
{
public:
    explicit TRandom(quint64 seed) : m_state(seed) {}
    // An independent stream for one part of the data (contacts, memos), so
    // that changing the size of one part leaves the other unchanged.
    TRandom(quint64 seed, quint64 stream) : m_state(seed ^ (stream * 0xD1B54A32D192ED03ull)) { Next(); }

    quint64 Next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. N-1 (N > 0); the bias of the 64-bit modulo is far below notice.
    qint32 Below(qint32 n) { return static_cast<qint32>(Next() % static_cast<quint64>(n)); }
    // Lo .. Hi, both included.
    qint32 Between(qint32 lo, qint32 hi) { return lo + Below(hi - lo + 1); }
    // True with a probability of PerMille / 1000.
    bool Chance(qint32 perMille) { return Below(1000) < perMille; }

    template <class C> const auto& Pick(const C& items)
    {
        return items[static_cast<std::size_t>(Below(static_cast<qint32>(items.size())))];
    }

private:
    quint64 m_state;
};

} // namespace k5bench

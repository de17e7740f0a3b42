#pragma once

#include "shared/TypedFile.h"

#include <algorithm>

// Walks the whole records of a data file from record First on, reading them
// in blocks rather than one call per record: Visit(index, record) returns
// false to stop. The result is false when a block could not be read (the
// records visited so far stay visited), true otherwise.
template <class T, class Visit> bool ScanRecords(TFileOf<T>& file, qint64 first, Visit visit)
{
    constexpr qint64 Block = 1024;
    if (!file.IsOpen()) return false;
    const qint64 count = file.Count();
    for (qint64 start = std::max<qint64>(first, 0); start < count; start += Block) {
        const std::vector<T> block = file.ReadAll(start, std::min(Block, count - start));
        if (block.empty()) return false;
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (!visit(start + static_cast<qint64>(i), block[i])) return true;
        }
    }
    return true;
}

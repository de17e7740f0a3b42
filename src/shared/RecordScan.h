#pragma once

#include "shared/TypedFile.h"

// Walks the whole records of a data file from record First on, reading them
// in blocks rather than one call per record: Visit(index, record) returns
// false to stop. The result is false when a block could not be read whole
// (the records visited so far stay visited), true otherwise.
template <class T, class Visit> [[nodiscard]] bool ScanRecords(TFileOf<T>& file, qint64 first, Visit visit)
{
    if (!file.IsOpen()) return false;
    TBlockReader blocks(file, first, file.Count());
    TTextBlocks texts;
    while (blocks.Next()) {
        for (qint64 i = 0; i < blocks.Count(); ++i) {
            if (!visit(blocks.First() + i, TFileOf<T>::Decode(blocks.Record(i), texts))) return true;
        }
    }
    return !blocks.Failed();
}

#include "shared/RecordJournal.h"

#include <algorithm>

bool TRecordJournal::Write(TTypedFile& file, qint64 index, const char* data)
{
    TWrite write{&file, index, QByteArray()};
    if (index < file.Count()) {
        write.Before.resize(file.RecordSize());
        if (!file.ReadRaw(index, write.Before.data())) return false;
    }
    m_writes.push_back(write);
    return file.WriteRaw(index, data);
}

bool TRecordJournal::Sync()
{
    std::vector<TTypedFile*> synced;
    bool ok = true;
    for (const TWrite& write : m_writes) {
        if (std::find(synced.begin(), synced.end(), write.File) != synced.end()) continue;
        synced.push_back(write.File);
        ok = write.File->Sync() && ok;
    }
    return ok;
}

bool TRecordJournal::Undo()
{
    bool ok = true;
    for (auto it = m_writes.rbegin(); it != m_writes.rend(); ++it) {
        if (!it->Before.isEmpty()) {
            ok = it->File->WriteRaw(it->Index, it->Before.constData()) && ok;
        } else if (it->File->Count() > it->Index) {
            // Appended, and the file has not been cut back below it yet.
            ok = it->File->Truncate(it->Index) && ok;
        }
    }
    ok = Sync() && ok;
    m_writes.clear();
    return ok;
}

QString NotRestoredMessage()
{
    return QStringLiteral("Les fichiers n'ont pas pu être remis dans leur état précédent : "
                          "la réindexation des fichiers rétablira les alarmes.");
}

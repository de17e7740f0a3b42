#include "shared/RecordJournal.h"

#include <QFileInfo>

#include <algorithm>

TRecordJournal::TRecordJournal(const QString& title)
    : m_title(title.isEmpty() ? QStringLiteral("l'écriture des fichiers de données") : title)
{
}

TRecordJournal::TRecordJournal(platform::TFileJournal& command) : m_disk(&command) {}

TRecordJournal::~TRecordJournal()
{
    if (m_ended) return;
    // A command that neither ended nor failed cleanly is not half kept.
    if (!m_writes.empty())
        static_cast<void>(Undo());
    else if (m_own)
        static_cast<void>(m_own->Finish());
}

platform::TFileJournal& TRecordJournal::Disk(const QString& folder)
{
    if (!m_disk) {
        m_own = std::make_unique<platform::TFileJournal>(folder, m_title);
        m_disk = m_own.get();
    }
    return *m_disk;
}

bool TRecordJournal::Keep(TTypedFile& file, const std::vector<qint64>& indexes, bool flush)
{
    platform::TFileJournal& disk = Disk(QFileInfo(file.FileName()).absolutePath() + QLatin1Char('/'));
    const qint64 count = file.Count();
    const qint64 size = file.RecordSize();
    // Records appended go when the file is cut back to this length.
    disk.Length(file.FileName(), count * size);
    for (const qint64 index : indexes) {
        const TKey key{&file, index};
        if (m_kept.count(key)) continue;
        QByteArray before;
        if (index < count) {
            before.resize(size);
            if (!file.ReadRaw(index, before.data())) return false;
            disk.Before(file.FileName(), index * size, before);
        }
        m_kept.emplace(key, before);
    }
    return !flush || disk.Flush();
}

bool TRecordJournal::Write(TTypedFile& file, qint64 index, const char* data)
{
    const TKey key{&file, index};
    if (!m_kept.count(key) && !Keep(file, {index})) return false;
    m_writes.push_back({&file, index, m_kept[key]});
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
    if (!ok) return false;
    // On the disk: the command's own journal goes.
    if (m_own) m_own->Finish();
    m_ended = true;
    return true;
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
    std::vector<TTypedFile*> synced;
    for (const TWrite& write : m_writes) {
        if (std::find(synced.begin(), synced.end(), write.File) != synced.end()) continue;
        synced.push_back(write.File);
        ok = write.File->Sync() && ok;
    }
    m_writes.clear();
    m_kept.clear();
    m_ended = true;
    // Put back: nothing is left for the next start. Otherwise the journal
    // (the larger command's too) stays on the disk, and the next start puts
    // the files back.
    if (!ok && m_disk) m_disk->KeepForNextStart();
    if (m_own) m_own->Finish();
    return ok;
}

void TRecordJournal::Release()
{
    m_writes.clear();
    m_kept.clear();
    m_ended = true;
}

QString NotRestoredMessage()
{
    return QStringLiteral("Les fichiers n'ont pas pu être remis dans leur état précédent : "
                          "ils le seront au prochain lancement du programme.");
}

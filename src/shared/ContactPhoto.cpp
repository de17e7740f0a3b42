/*
 * Checks photo names and writes a photo file so that a failed save can put it back. Write first
 * records in the journal either a kept copy of the old file or the fact that the file is new, and
 * flushes the journal. Only then does it move the old file aside and save the new bytes. Undo
 * restores or removes the file, and Done discards the kept copy; either one clears what Write
 * remembered.
 */
#include "shared/ContactPhoto.h"

#include "platform/FileJournal.h"
#include "platform/FileNames.h"
#include "platform/FileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

bool IsBarePhotoName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral(".."));
}

bool IsNumberedPhotoName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("\\Aimage[0-9]+\\.bmp\\z"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QString FreePhotoName(const QString& folder, qint32 numFiche)
{
    // Numbering starts at 1 when NumFiche is zero or negative, and it counts in qint64 so it
    // cannot wrap past the qint32 range. Example: NumFiche 3 with Image3.bmp present and
    // Image4.bmp absent gives "Image4.bmp".
    for (qint64 n = std::max<qint32>(numFiche, 1);; ++n) {
        const QString name = QStringLiteral("Image%1.bmp").arg(n);
        if (!QFileInfo::exists(platform::FindFileNoCase(folder, name))) return name;
    }
}

platform::TWriteResult TPhotoWrite::Write(const QString& path, const QByteArray& bmp,
                                          platform::TFileJournal& journal)
{
    QString kept;
    if (QFileInfo::exists(path)) {
        kept = journal.WorkName();
        journal.Kept(path, kept);
    } else {
        journal.Created(path);
    }
    // The journal must be on the disk before the file changes, so that a save cut short here is
    // put back by the next start.
    if (!journal.Flush()) return platform::TWriteResult::Failure(path);
    if (!kept.isEmpty() && !platform::KeepFile(path, kept))
        return platform::TWriteResult::Failure(path, platform::SystemCause(errno));
    const platform::TWriteResult saved = platform::SaveWholeFile(path, bmp);
    if (!saved.Done) {
        if (!kept.isEmpty()) QFile::remove(kept);
        return saved;
    }
    m_path = path;
    m_kept = kept;
    return saved;
}

bool TPhotoWrite::Undo()
{
    if (m_path.isEmpty()) return true;
    // With nothing kept, the file was created by Write, so it counts as undone when removed or
    // already gone.
    const bool ok = m_kept.isEmpty() ? QFile::remove(m_path) || !QFileInfo::exists(m_path)
                                     : platform::PutBackFile(m_kept, m_path);
    m_path.clear();
    m_kept.clear();
    return ok;
}

void TPhotoWrite::Done()
{
    if (!m_kept.isEmpty()) QFile::remove(m_kept);
    m_path.clear();
    m_kept.clear();
}

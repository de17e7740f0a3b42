#pragma once

#include "platform/FileWrite.h"

#include <QByteArray>
#include <QString>

// A contact's photo: one bitmap file in the data folder, whose name the
// contact record stores. The rules for those names, and the write of a photo
// that a failed save puts back.

// A photo name read from a contact is used only as a bare file name in the
// data folder: no folder separator, no "..".
bool IsBarePhotoName(const QString& name);
// A photo name a save may write and the purge may rename or delete:
// "Image" + digits + ".bmp", without regard to case, and nothing else.
bool IsNumberedPhotoName(const QString& name);
// "Image" + N + ".bmp" for the first N from NumFiche on whose file does not
// exist in Folder (any case): a new photo never replaces another contact's.
QString FreePhotoName(const QString& folder, qint32 numFiche);

// A photo written, and what its file held before kept under another name
// (nothing when the write made it), to be put back when a later step of the
// save fails, or by the next start when the save is cut short: the save's
// journal knows both before the photo changes.
class TPhotoWrite
{
public:
    // Bmp as the whole new content of Path; not done when it could not be
    // written or what was there could not be kept first (nothing changed).
    [[nodiscard]] platform::TWriteResult Write(const QString& path, const QByteArray& bmp,
                                               platform::TFileJournal& journal);
    // The file as it was before Write: its old content back, or removed.
    // False when that failed.
    [[nodiscard]] bool Undo();
    // The save is on the disk: the old content kept goes.
    void Done();

private:
    QString m_path;
    QString m_kept; // empty when the write made the file
};

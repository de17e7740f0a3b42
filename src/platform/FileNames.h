#pragma once

#include "platform/Hook.h"

#include <QFileDevice>
#include <QString>

namespace platform {

// Data folders copied from Windows machines hold "FilePers.fic" as well as
// "Filepers.fic": the programs name their files without regard to case, so a
// name is resolved to the spelling that already exists in its folder.
// Returns Folder + the existing spelling of FileName, or Folder + FileName
// unchanged when no entry of the folder matches.
QString FindFileNoCase(const QString& folder, const QString& fileName);

// The same for a folder of Parent: Parent + the existing folder's spelling
// + "/", or Parent + FolderName + "/" when no folder of Parent matches (a
// file of that name does not count).
QString FindFolderNoCase(const QString& parent, const QString& folderName);
// The same, where Parent may hold the folder in several spellings (one made
// by a first start beside one copied from Windows): the first that holds a
// file named Holding (in any case) that is not empty wins; with none, the
// spelling FindFolderNoCase gives.
QString FindFolderNoCase(const QString& parent, const QString& folderName, const QString& holding);

// The same for a full path: only the last component is matched.
QString ResolvePathNoCase(const QString& path);

// Folder with exactly one trailing "/".
QString WithTrailingSlash(const QString& folder);

// Opens File in Mode; false when the system refuses. A file it creates is
// readable by the user only. The data files open through it, so that a test
// can make an open fail even where file permissions stop nobody (a run as
// root).
THook<bool(QFileDevice& file, QIODevice::OpenMode mode)>& FileOpener();

} // namespace platform

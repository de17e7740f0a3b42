#pragma once

#include <QString>

namespace platform {

// Data folders copied from Windows machines hold "FilePers.fic" as well as
// "Filepers.fic": the programs name their files without regard to case, so a
// name is resolved to the spelling that already exists in its folder.
// Returns Folder + the existing spelling of FileName, or Folder + FileName
// unchanged when no entry of the folder matches.
QString FindFileNoCase(const QString& folder, const QString& fileName);

// The same for a full path: only the last component is matched.
QString ResolvePathNoCase(const QString& path);

// Folder with exactly one trailing "/".
QString WithTrailingSlash(const QString& folder);

} // namespace platform

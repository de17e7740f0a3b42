#pragma once

#include "platform/Hook.h"

#include <QString>

namespace platform {

// Whether new files can be written in a folder, and if not, why, as the
// system tells it.
enum class TFolderAccess
{
    Writable,
    Missing,        // the folder does not exist
    ReadOnlyMedium, // its file system is mounted read only (a CD, a locked card)
    NotAllowed,     // the user has no right to write there
};

TFolderAccess SystemFolderAccess(const QString& folder);

// SystemFolderAccess unless replaced, so that a test can stand for a medium
// it cannot mount.
THook<TFolderAccess(const QString& folder)>& FolderAccess();

} // namespace platform

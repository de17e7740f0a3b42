#pragma once

#include "platform/Hook.h"

#include <QString>

class QFileDevice;

namespace platform {

// Renames a file or a folder inside one file system. With Replace, an
// existing target file is replaced in one step: at every moment the name
// holds either the old file or the new one. Without it, an existing target
// makes the rename fail and stay undone.
[[nodiscard]] bool RenameFile(const QString& from, const QString& to, bool replace);

// The renames of the updates that replace data files (every whole-file
// save, and those that replace several files together: the purge, the
// restore, the old-format conversion): RenameFile unless replaced, so that
// a test can make one of them fail.
THook<bool(const QString& from, const QString& to, bool replace)>& FileRenamer();

// Writes what the system still holds of an open file to the disk, so that a
// file renamed over another afterwards is whole even after a power cut.
// False when either step fails: the file may then be short on the disk.
// Goes through DiskFlusher().
[[nodiscard]] bool FlushToDisk(QFileDevice& file);
// The flush itself.
[[nodiscard]] bool SystemFlushToDisk(QFileDevice& file);

// The programs' flushes: SystemFlushToDisk unless replaced, so that a test
// can make a flush fail as a full or failing disk does.
THook<bool(QFileDevice& file)>& DiskFlusher();

} // namespace platform

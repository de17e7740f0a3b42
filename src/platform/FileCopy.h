#pragma once

#include "platform/Hook.h"

#include <QString>

#include <functional>

namespace platform {

// Options of a copy, with the values of the Windows shell's flags so that
// callers keep theirs.
enum TCopyFlag : quint16
{
    CopySilent = 0x0004,         // no progress display (there is none here)
    CopyNoConfirmation = 0x0010, // replace existing files without asking
    CopyFilesOnly = 0x0080,      // a wildcard matches files only, not folders
    CopyNoConfirmMkdir = 0x0200, // create missing folders without asking (always done here)
};

enum class TReplaceAnswer
{
    Replace,
    Skip,
    Cancel
};

// Asked, without CopyNoConfirmation, before an existing file is replaced.
using TAskReplace = std::function<TReplaceAnswer(const QString& target)>;

struct TCopyResult
{
    bool Ok = true;
    bool Cancelled = false;
    QString FailedPath; // the first file or folder that could not be copied
};

// One copy in the manner of the shell:
// - Source is a file, a folder, or a folder + wildcard pattern ("*.*" is
//   every entry, matched without regard to case);
// - a file copied to an existing folder lands in it under its own name,
//   otherwise Dest is the new file's path;
// - a folder copied to an existing folder becomes a subfolder of it, copied
//   to a new path it becomes that folder;
// - the entries matched by a pattern land in Dest, which is created.
// Each file is written to a temporary file beside its target and renamed
// over it, so a failed copy never leaves half a file. A failure does not stop
// the other files; a Cancel answer does.
// Goes through FileCopier().
TCopyResult CopyFiles(const QString& source, const QString& dest, quint16 flags,
                      const TAskReplace& askReplace = {});
// The copy itself.
TCopyResult SystemCopyFiles(const QString& source, const QString& dest, quint16 flags,
                            const TAskReplace& askReplace);

// The programs' copies: SystemCopyFiles unless replaced, so that a test can
// make a copy fail.
THook<TCopyResult(const QString& source, const QString& dest, quint16 flags, const TAskReplace& askReplace)>&
FileCopier();

} // namespace platform

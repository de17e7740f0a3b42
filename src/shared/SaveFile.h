#pragma once

#include <QByteArray>
#include <QString>

// Writes Bytes as the whole new content of Path: into a temporary file beside
// it, flushed to disk and checked, then renamed over Path in one step
// (through platform::FileRenamer()). On any failure Path is left as it was,
// the temporary file is removed and false is returned (Error, when given,
// names the file and the cause). Every file that is rewritten as a whole
// goes through here: a buffered write that meets a full disk fails only at
// the flush, and a truncated file would take the place of the good one. A
// new file is readable by the user only; a replaced one keeps its
// permissions.
[[nodiscard]] bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

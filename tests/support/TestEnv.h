#pragma once

#include "shared/UDeclar.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Bytes from a hex text; blanks and line breaks are ignored.
QByteArray Hex(const char* text);

// Writes Bytes to Path (creating its folder); returns false on failure.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadFileBytes(const QString& path);

// For platform::FileOpener(): refuses to open Path (as the system does for a
// file without read permission, even to root) and opens every other file.
std::function<bool(QFileDevice&, QIODevice::OpenMode)> RefuseToOpen(const QString& path);
// The same for writing: refuses every open for writing of a file in Folder
// (a folder the user may read but not write) and opens everything else.
std::function<bool(QFileDevice&, QIODevice::OpenMode)> RefuseToWriteIn(const QString& folder);

// One test's world: a temporary data root, and a UDeclar whose program folder
// is the build's (with Prgdat/, Sons/, Aide/ beside the programs) and whose
// data root is <temp>/Kestrova5/ with an existing Persodat/.
class TTestEnv
{
public:
    TTestEnv();
    ~TTestEnv();

    UDeclar& Decl() { return *m_decl; }
    // The temporary folder that holds the data root.
    QString TempDir() const;
    // The build's program folder (ends in "/").
    static QString ProgramDir();
    // The source tree (ends in "/").
    static QString SourceDir();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UDeclar> m_decl;
};

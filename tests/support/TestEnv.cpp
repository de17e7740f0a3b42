/*
 * Implements the test helpers declared beside it: hex decoding, whole-file write and read, open
 * hooks that refuse chosen opens and pass every other one to QFile::open, and the per-test world
 * of a temporary data root with a UDeclar pointed at it.
 */
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    // The mkpath result is not checked; a folder that cannot be made shows up as the open below
    // failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an existing empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

std::function<bool(QFileDevice&, QIODevice::OpenMode)> RefuseToOpen(const QString& path)
{
    // Both sides are compared as absolute paths, so a relative and an absolute spelling of the
    // same file are both refused.
    const QString refused = QFileInfo(path).absoluteFilePath();
    return [refused](QFileDevice& file, QIODevice::OpenMode mode) {
        if (QFileInfo(file.fileName()).absoluteFilePath() == refused) return false;
        return file.open(mode);
    };
}

std::function<bool(QFileDevice&, QIODevice::OpenMode)> RefuseToWriteIn(const QString& folder)
{
    const QString refused = QDir(folder).absolutePath();
    return [refused](QFileDevice& file, QIODevice::OpenMode mode) {
        // Only opens with the WriteOnly bit (ReadWrite has it too) are refused, and only for files
        // directly in Folder, since absolutePath is the file's own parent; files in subfolders
        // still open.
        if ((mode & QIODevice::WriteOnly) && QFileInfo(file.fileName()).absolutePath() == refused)
            return false;
        return file.open(mode);
    };
}

TTestEnv::TTestEnv() : m_decl(std::make_unique<UDeclar>())
{
    // The data root lies inside the temporary folder, so it goes away with m_dir.
    const QString root = m_dir.path() + QStringLiteral("/Kestrova5/");
    m_decl->SetFolders(ProgramDir(), root);
    QDir().mkpath(m_decl->PersodatDir);
}

TTestEnv::~TTestEnv() = default;

QString TTestEnv::TempDir() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TTestEnv::ProgramDir()
{
    return QStringLiteral(K5_PROGRAM_DIR);
}

QString TTestEnv::SourceDir()
{
    return QStringLiteral(K5_SOURCE_DIR);
}

#pragma once

// Every file under a folder with its bytes, for tests that check that an
// operation left a folder exactly as it was.
#include "TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QString>

inline QMap<QString, QByteArray> FolderSnapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), ReadFileBytes(path));
    }
    return files;
}

#include "shared/SaveFile.h"

#include "shared/PrivateFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    const bool isNew = !QFileInfo::exists(path);
    // Unbuffered: each write reaches the file at once, so that a short write
    // shows in its result. A new file is the user's only (a replaced one
    // keeps its permissions), from before its first byte.
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                    (!isNew || file.setPermissions(kPrivateFile)) && file.write(bytes) == bytes.size() &&
                    file.commit();
    if (!ok && error) *error = path + QStringLiteral(" : ") + file.errorString();
    return ok;
}

QByteArray EncodeImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) return {};
    return bytes;
}

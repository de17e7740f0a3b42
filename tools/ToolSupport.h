#pragma once

// What every build-time generator shares: reading a UTF-8 source, writing a
// whole output file at once, and failing loudly so the build stops on bad data.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tools {

[[noreturn]] inline void Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

// The lines of a UTF-8 text file, without their line ends.
inline QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Writes Bytes as the whole content of Path (its folder created when missing);
// the old file is replaced only once the new one is complete.
inline void WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

// A typed data file: the records' byte images one after the other.
template <class T> QByteArray RecordImages(const std::vector<T>& records)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(records.size()) * T::Size);
    for (const T& rec : records)
        bytes.append(rec.encode());
    return bytes;
}

inline QStringList Arguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

} // namespace tools

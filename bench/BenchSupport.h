#pragma once

#include "shared/UDeclar.h"

#include <QByteArray>
#include <QString>

#include <memory>

// What the benchmark programs share: generated data roots, a state object on
// them, and the plain file reads and writes that every measure is compared
// with.
namespace k5bench {

// The sizes every benchmark runs at: a small book and the record limit.
constexpr qint32 kSmall = 1000;
constexpr qint32 kLimit = 32500;

// A data root (ends in "/") with Count contacts and Count memos, generated
// once per run into a temporary folder that lives until the program ends.
const QString& BenchDataRoot(qint32 count);

// A state object on a data root, its clock on the generator's "today".
std::unique_ptr<UDeclar> MakeDecl(const QString& dataRoot);

// The baselines: the whole file's bytes in one read, and those bytes written
// back in one write (the file then holds exactly what it held).
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

} // namespace k5bench

#pragma once

#include "shared/TypedFile.h"
#include "shared/UDeclar.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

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

// The path of a data file (FileName, in Persodat/) of the Count-sized root.
QString DataFile(qint32 count, const char* fileName);

// A state object on a data root, its clock on the generator's "today".
std::unique_ptr<UDeclar> MakeDecl(const QString& dataRoot);

// The Persodat/ folder of the Count-sized root (ends in "/").
QString PersodatOf(qint32 count);
// A state object on the Count-sized root with its contact file and date
// index open, as the main window holds them; the program ends when they
// cannot be opened.
std::unique_ptr<UDeclar> OpenContactFiles(qint32 count);

// The baselines: the whole file's bytes in one read, and those bytes written
// back in one write (the file then holds exactly what it held).
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// The baseline of the measures that read a whole file: the bytes of the
// Count-sized root's FileName read in one read, the way the measures open it.
template <class T> void BaselineRead(benchmark::State& state, const char* fileName)
{
    const QString path = DataFile(static_cast<qint32>(state.range(0)), fileName);
    for (auto _ : state) {
        TFileOf<T> file;
        file.OpenReadOnly(path);
        QByteArray bytes = file.ReadRawRange(0, file.Count());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace k5bench

// Registers Function under Label at both sizes, timed in milliseconds.
#define K5_BENCHMARK(Function, Label)                                                                        \
    BENCHMARK(Function)                                                                                      \
        ->Name(Label)                                                                                        \
        ->Arg(k5bench::kSmall)                                                                               \
        ->Arg(k5bench::kLimit)                                                                               \
        ->Unit(benchmark::kMillisecond)

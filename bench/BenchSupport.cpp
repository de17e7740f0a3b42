#include "BenchSupport.h"

#include "DataGenerator.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace k5bench {

const QString& BenchDataRoot(qint32 count)
{
    static QTemporaryDir dir;
    static std::map<qint32, QString> roots;
    auto found = roots.find(count);
    if (found != roots.end()) return found->second;

    const QString root = dir.path() + QStringLiteral("/data") + QString::number(count) + QLatin1Char('/');
    TGeneratorOptions options;
    options.Contacts = count;
    options.Memos = count;
    QString error;
    if (!dir.isValid() || !WriteDataRoot(options, root, error)) {
        std::fprintf(stderr, "cannot generate the benchmark data: %s\n", qPrintable(error));
        std::exit(1);
    }
    return roots.emplace(count, root).first->second;
}

QString DataFile(qint32 count, const char* fileName)
{
    return BenchDataRoot(count) + QStringLiteral("Persodat/") + QLatin1String(fileName);
}

std::unique_ptr<UDeclar> MakeDecl(const QString& dataRoot)
{
    auto decl = std::make_unique<UDeclar>();
    decl->SetFolders(QStringLiteral(K5_PROGRAM_DIR "/"), dataRoot);
    decl->Clock.SetToday(DefaultToday());
    return decl;
}

QString PersodatOf(qint32 count)
{
    return BenchDataRoot(count) + QStringLiteral("Persodat/");
}

std::unique_ptr<UDeclar> OpenContactFiles(qint32 count)
{
    auto decl = MakeDecl(BenchDataRoot(count));
    if (!decl->PersoFile.OpenOrCreate(decl->PersoFileName) ||
        !decl->BirthDayFile.OpenOrCreate(decl->BirthDayFileName)) {
        std::fprintf(stderr, "cannot open the benchmark's contact files\n");
        std::exit(1);
    }
    return decl;
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace k5bench

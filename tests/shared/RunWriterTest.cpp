// The write-back of a whole-file pass through one mapping of the file.
#include "shared/RunWriter.h"

#include "StepFailure.h"
#include "TestEnv.h"
#include "platform/FileJournal.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A writer's runs taken and written, as a pass does; the number taken, or
// -1 when the writing failed.
long long WriteRuns(TTypedFile& file, const char* image, qint64 first, qint64 count, const TRuns& runs)
{
    TRunWriter writer(file, QStringLiteral("un essai"));
    const std::size_t taken = writer.Write(image, first, count, runs);
    return writer.Finish() ? static_cast<long long>(taken) : -1;
}
long long WriteRuns(TTypedFile& file, const QByteArray& image, const TRuns& runs)
{
    return WriteRuns(file, image.constData(), 0, image.size() / file.RecordSize(), runs);
}

// How many of this process's mappings show the file.
int MappingsOf(const QString& path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    return int(maps.readAll().count(QFile::encodeName(path)));
}

} // namespace

TEST(RunWriter, APassWritesItsBlocksRunsAtItsEndThroughOneMappingAndNothingBetweenThem)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Birthday.fic");
    const qint64 count = 600; // about eight pages of 52-byte records
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(count * 52, 'o')));
    TFileOf<TDataBirthDay> file;
    ASSERT_TRUE(file.OpenOrCreate(path));
    const QByteArray image(count * 52, 'n');
    {
        TRunWriter writer(file, QStringLiteral("un essai"));
        // Three blocks of 200 records: every other record of the first two
        // (enough runs for a mapping), two runs in the last.
        for (qint64 block = 0; block < 3; ++block) {
            const qint64 first = block * 200;
            TRuns runs;
            if (block < 2) {
                for (qint64 r = first + 1; r < first + 200; r += 2)
                    runs.emplace_back(r, 1);
            } else {
                runs = {{first + 10, 3}, {first + 190, 10}};
            }
            // Meanwhile the other program changes a record between two runs.
            QFile other(path);
            ASSERT_TRUE(other.open(QIODevice::ReadWrite));
            ASSERT_TRUE(other.seek((first + 2) * 52));
            ASSERT_EQ(other.write(QByteArray(52, 'a')), 52);
            other.close();

            EXPECT_EQ(writer.Write(image.constData() + first * 52, first, 200, runs), runs.size());
        }
        // Nothing is written before the pass's end.
        EXPECT_EQ(ReadFileBytes(path).count('n'), 0);
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(MappingsOf(path), 1);
    }
    EXPECT_EQ(MappingsOf(path), 0);
    // Its journal is gone with the pass.
    EXPECT_EQ(QDir(env.Decl().PersodatDir).entryList({QStringLiteral("*.jnl")}, QDir::Files).size(), 0);

    const QByteArray bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), count * 52);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 in = i % 200;
        const bool inRun = i < 400 ? in % 2 == 1 : (in >= 10 && in < 13) || in >= 190;
        const char expected = inRun ? 'n' : in == 2 ? 'a' : 'o';
        ASSERT_EQ(bytes.mid(i * 52, 52), QByteArray(52, expected)) << "record " << i;
    }
}

TEST(RunWriter, AFileOpenForReadingOnlyIsNotWritten)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Birthday.fic");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(40 * 52, 'o')));
    TFileOf<TDataBirthDay> file;
    ASSERT_TRUE(file.OpenReadOnly(path));
    TRuns runs;
    for (qint64 r = 0; r < 40; r += 2)
        runs.emplace_back(r, 1);
    TRunWriter writer(file, QStringLiteral("un essai"));
    EXPECT_EQ(writer.Write(QByteArray(40 * 52, 'n').constData(), 0, 40, runs), 0u);
    EXPECT_FALSE(writer.Finish());
    EXPECT_EQ(ReadFileBytes(path), QByteArray(40 * 52, 'o'));
}

TEST(RunWriter, RewritesOnlyTheRunsInPlace)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Birthday.fic");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(5 * 52, 'o')));
    TFileOf<TDataBirthDay> file;
    ASSERT_TRUE(file.OpenOrCreate(path));
    TDataBirthDay rec;
    ASSERT_TRUE(file.Read(0, rec)); // the file now stands at record 1

    // The image differs from the file everywhere; only the runs may land.
    QByteArray image(5 * 52, 'n');
    EXPECT_EQ(WriteRuns(file, image, {{1, 2}, {4, 1}}), 2);
    EXPECT_EQ(ReadFileBytes(path),
              QByteArray(52, 'o') + QByteArray(2 * 52, 'n') + QByteArray(52, 'o') + QByteArray(52, 'n'));

    // Reading on goes on from where it stood, not from where the writes were.
    QByteArray next(52, '\0');
    ASSERT_TRUE(file.ReadRaw(1, next.data()));
    EXPECT_EQ(next, QByteArray(52, 'n'));

    // A run beyond the file (or the image) stops the writing there: the file never grows.
    image = QByteArray(6 * 52, 'x');
    EXPECT_EQ(WriteRuns(file, image, {{0, 1}, {4, 2}, {2, 1}}), -1);
    EXPECT_EQ(ReadFileBytes(path).size(), 5 * 52);
    EXPECT_EQ(ReadFileBytes(path).mid(2 * 52, 52), QByteArray(52, 'n'));
    EXPECT_EQ(ReadFileBytes(path).left(52), QByteArray(52, 'o')); // not even the run before it
    EXPECT_EQ(WriteRuns(file, QByteArray(52, 'x'), {{1, 1}}), -1);

    // From a block of the file: the runs are placed by the block's first record.
    EXPECT_EQ(WriteRuns(file, QByteArray(2 * 52, 'b').constData(), 3, 2, {{4, 1}}), 1);
    EXPECT_EQ(ReadFileBytes(path).mid(3 * 52), QByteArray(52, 'o') + QByteArray(52, 'b'));
    EXPECT_EQ(WriteRuns(file, QByteArray(2 * 52, 'c').constData(), 3, 2, {{2, 2}}), -1);
    EXPECT_EQ(ReadFileBytes(path).mid(2 * 52, 52), QByteArray(52, 'n'));

    TFileOf<TDataBirthDay> readOnly;
    ASSERT_TRUE(readOnly.OpenReadOnly(path));
    EXPECT_EQ(WriteRuns(readOnly, QByteArray(5 * 52, 'r'), {{0, 1}}), -1);
    EXPECT_EQ(ReadFileBytes(path).left(52), QByteArray(52, 'o'));
}

// Few runs are written call by call, many through a mapping of the file:
// both put the runs' bytes in place and nothing else, wherever the runs
// fall in the file's pages.
TEST(RunWriter, LeavesTheRecordsBetweenAsTheOtherProgramWroteThem)
{
    for (const std::size_t runCount : {std::size_t(3), TRunWriter::MappedRunsFrom + 24}) {
        SCOPED_TRACE(runCount);
        TTestEnv env;
        const QString path = env.Decl().PersodatDir + QStringLiteral("Birthday.fic");
        const qint64 count = 300; // about four pages of 52-byte records
        ASSERT_TRUE(WriteFileBytes(path, QByteArray(count * 52, 'o')));
        TFileOf<TDataBirthDay> file;
        ASSERT_TRUE(file.OpenOrCreate(path));

        // Every other record from record 81 on (inside the file's second page).
        TRuns runs;
        for (std::size_t r = 0; r < runCount; ++r)
            runs.emplace_back(81 + 2 * qint64(r), 1);
        const qint64 lastWritten = runs.back().first;

        // Meanwhile the other program changes a record between two runs.
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        ASSERT_TRUE(other.seek(82 * 52));
        ASSERT_EQ(other.write(QByteArray(52, 'a')), 52);
        other.close();

        EXPECT_EQ(WriteRuns(file, QByteArray(count * 52, 'n'), runs), static_cast<long long>(runCount));
        const QByteArray bytes = ReadFileBytes(path);
        ASSERT_EQ(bytes.size(), count * 52);
        for (qint64 i = 0; i < count; ++i) {
            const bool inRun = i >= 81 && i <= lastWritten && (i - 81) % 2 == 0;
            const char expected = inRun ? 'n' : i == 82 ? 'a' : 'o';
            ASSERT_EQ(bytes.mid(i * 52, 52), QByteArray(52, expected)) << "record " << i;
        }
    }
}

// A write that fails or is torn, at any run, whether the runs go call by call
// or through a mapping: every run is put back, no record is left half new,
// and the pass says it failed.
TEST(RunWriter, AWriteThatFailsOrIsTornPutsEveryRunBack)
{
    for (const std::size_t runCount : {std::size_t(3), TRunWriter::MappedRunsFrom + 4}) {
        for (const TWriteFailure::TKind kind : {TWriteFailure::TKind::Error, TWriteFailure::TKind::Torn}) {
            // The journal's writes come first, then one per run (a mapping: none).
            for (int fail = 0; fail < int(runCount) + 2; ++fail) {
                SCOPED_TRACE(std::to_string(runCount) + " runs, write " + std::to_string(fail));
                TTestEnv env;
                const QString path = env.Decl().PersodatDir + QStringLiteral("Memo.fic");
                const QByteArray before(100 * 224, 'o');
                ASSERT_TRUE(WriteFileBytes(path, before));
                TFileOf<TDataRdv> file;
                ASSERT_TRUE(file.OpenOrCreate(path));
                TRuns runs;
                for (std::size_t r = 0; r < runCount; ++r)
                    runs.emplace_back(3 * qint64(r), 2);
                bool ok = true;
                {
                    const TWriteFailure failure(fail, kind);
                    ok = WriteRuns(file, QByteArray(100 * 224, 'n'), runs) >= 0;
                }
                if (ok) {
                    // Past the pass's writes: it went through whole.
                    EXPECT_EQ(ReadFileBytes(path).count('n') % 224, 0);
                    continue;
                }
                EXPECT_EQ(ReadFileBytes(path), before);
                EXPECT_EQ(QDir(env.Decl().PersodatDir).entryList(QDir::Files),
                          QStringList{QStringLiteral("Memo.fic")});
            }
        }
    }
}

// Cut short once its runs are written, before its command ends, a pass is
// undone by the next start from what its journal kept of each run, whether
// they went call by call or through the mapping, and whether it changed
// whole records or a few bytes of each (a memo's dates).
TEST(RunWriter, APassCutShortIsPutBackByTheNextStartFromItsJournal)
{
    for (const std::size_t runCount : {std::size_t(3), TRunWriter::MappedRunsFrom + 4})
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(std::to_string(runCount) +
                         (whole ? " runs of whole records" : " runs of a few bytes"));
            TTestEnv env;
            const QString folder = env.Decl().PersodatDir;
            const QString path = folder + QStringLiteral("Memo.fic");
            // Each record different, so that a run put back in another place shows.
            QByteArray before;
            for (int r = 0; r < 100; ++r)
                before += QByteArray(224, char('A' + r % 26));
            ASSERT_TRUE(WriteFileBytes(path, before));
            {
                TFileOf<TDataRdv> file;
                ASSERT_TRUE(file.OpenOrCreate(path));
                platform::TFileJournal command(folder, QStringLiteral("un essai"));
                TRuns runs;
                for (std::size_t r = 0; r < runCount; ++r)
                    runs.emplace_back(5 * qint64(r) + 1, 3);
                TRunWriter writer(file, command);
                QByteArray image = whole ? QByteArray(100 * 224, 'n') : before;
                if (!whole)
                    for (int r = 0; r < 100; ++r)
                        image.replace(r * 224 + 50, 10, QByteArray(10, 'n'));
                ASSERT_EQ(writer.Write(image.constData(), 0, 100, runs), runs.size());
                ASSERT_TRUE(writer.Finish());
                ASSERT_NE(ReadFileBytes(path), before);
                // The process stops here: the command never ends.
            }

            const platform::TJournalRecovery r = platform::ApplyJournals(folder);

            ASSERT_EQ(r.Commands.size(), 1u);
            EXPECT_EQ(r.Commands[0].Outcome, platform::TJournalRecovery::TOutcome::Undone);
            EXPECT_EQ(ReadFileBytes(path), before);
        }
}

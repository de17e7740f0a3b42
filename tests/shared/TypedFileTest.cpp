/*
 * Exercises TFileOf<T>, which shows a file as an array of fixed-size records: 680 bytes for
 * TDataPerso, 52 for TDataBirthDay and 40 for TDataCPostal. Count holds only whole records, so
 * trailing partial bytes are never read and the next append overwrites them. A write past Count is
 * refused, and a failed append or range write is cut back to the file's earlier length. ReplaceRaw
 * stages the change in a new file and leaves the target untouched on any failure. Other tests
 * cover opening modes, the permissions of created files, case-insensitive names, handles sharing
 * one file, and reads that cross internal block boundaries.
 */
#include "shared/TypedFile.h"
#include "FileSizeLimit.h"
#include "ScopedUmask.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "shared/RecordScan.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <sys/stat.h>

// The file is written raw, so the record layout is known: a record's first byte is the low byte of
// its NumFiche.
TEST(TypedFile, TrailingPartialRecordIsInvisible)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Filepers.fic");
    // 2 * 680 + 100 = 1460 bytes, and 1460 / 680 truncates to 2 whole records.
    QByteArray bytes(2 * 680 + 100, '\0');
    bytes[0] = 1;       // record 0: NumFiche 1
    bytes[680] = 2;     // record 1: NumFiche 2
    bytes[2 * 680] = 3; // start of a partial third record
    ASSERT_TRUE(WriteFileBytes(path, bytes));

    TFileOf<TDataPerso> file;
    ASSERT_TRUE(file.OpenOrCreate(path));
    EXPECT_EQ(file.Count(), 2);
    TDataPerso rec;
    ASSERT_TRUE(file.Read(1, rec));
    EXPECT_EQ(rec.NumFiche, 2);
    // Index 2 would need bytes 1360..2039, but only 100 of them exist, so the read fails rather
    // than returning a half-filled record.
    EXPECT_FALSE(file.Read(2, rec)); // the partial record is never read
    EXPECT_EQ(file.ReadAll().size(), 2u);
}

// Append writes at Count * record size, not at the file's byte length.
TEST(TypedFile, AppendWritesAtTheCount)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Birthday.fic");
    // 62 bytes is one whole 52-byte record plus 10 stray bytes, so Count starts at 1.
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(52 + 10, '\x55'))); // one record and a partial one

    TFileOf<TDataBirthDay> file;
    ASSERT_TRUE(file.OpenOrCreate(path));
    TDataBirthDay e;
    e.NumFiche = 9;
    ASSERT_TRUE(file.Append(e));
    EXPECT_EQ(file.Count(), 2);
    const QByteArray after = ReadFileBytes(path);
    ASSERT_EQ(after.size(), 104);
    // The appended record starts at byte 52 and the file becomes exactly 2 * 52 = 104 bytes, so
    // the 10 stray bytes were overwritten rather than kept in front of it. NumFiche 9 is stored
    // little-endian in the entry's first four bytes.
    EXPECT_EQ(after.mid(52, 4).toHex(), "09000000"); // over the partial bytes
    // The existing whole record must not be touched. Just after this, Write(5) on a two-record
    // file is refused because it would leave records 2 to 4 undefined.
    EXPECT_EQ(after.left(52), QByteArray(52, '\x55'));

    // Writing further out than the count would leave a hole: refused.
    EXPECT_FALSE(file.Write(5, e));
}

TEST(TypedFile, AnAppendThatFailsHalfWayIsCutBackToTheLastWholeRecord)
{
    const QByteArray old = QByteArray(52, '\x55') + QByteArray(52, '\x66');
    const QByteArray record(52, '\x77');
    // Each case writes past a size limit and expects the file cut back to its length before the
    // write. For "several records", the limit of 176 bytes lets the first new record fit (104 to
    // 156), yet After is still the two old records, so the whole range is undone. For the third
    // case, the 4 stray bytes after the old records are removed too.
    const struct
    {
        const char* Case;
        QByteArray Before;
        std::function<bool(TFileOf<TDataBirthDay>&)> Append;
        qint64 Limit;
        QByteArray After;
    } cases[] = {
        {"one record", old, [&](TFileOf<TDataBirthDay>& f) { return f.WriteRaw(2, record.constData()); },
         2 * 52 + 20, old},
        {"several records, the second cut", old,
         [&](TFileOf<TDataBirthDay>& f) { return f.WriteRawRange(2, record + record + record); }, 3 * 52 + 20,
         old},
        {"after a partial record left by an earlier failure", old + "xxxx",
         [&](TFileOf<TDataBirthDay>& f) { return f.WriteRaw(2, record.constData()); }, 2 * 52 + 20, old},
    };
    // Each case gets a fresh TTestEnv, so a file cut back by one case cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TTestEnv env;
        const QString path = env.Decl().PersodatDir + QStringLiteral("Birthday.fic");
        ASSERT_TRUE(WriteFileBytes(path, c.Before));
        TFileOf<TDataBirthDay> file;
        ASSERT_TRUE(file.OpenOrCreate(path));
        {
            // The limit only applies while this object is in scope. The follow-up write below runs
            // after the block ends, with no limit.
            TFileSizeLimit full(c.Limit);
            ASSERT_TRUE(full.Ok());
            EXPECT_FALSE(c.Append(file));
        }
        // Compared as hex strings so that a failure prints readable bytes.
        EXPECT_EQ(ReadFileBytes(path).toHex().toStdString(), c.After.toHex().toStdString());
        // The next append follows the last whole record.
        ASSERT_TRUE(file.WriteRaw(file.Count(), record.constData()));
        EXPECT_EQ(ReadFileBytes(path), c.After + record);
    }
}

// ReplaceRaw returns a platform::TWriteResult. Done tells whether the replacement happened, File
// names the file involved, and Cause carries the system's message, which is empty for failures
// that give no errno.
TEST(TypedFile, ARecordReplacedThroughANewFileIsAllOrNothing)
{
    const QByteArray old = QByteArray(52, '\x55') + QByteArray(52, '\x66');
    const QByteArray record(52, '\x77');
    const struct
    {
        const char* Case;
        std::function<std::shared_ptr<void>(const QString& path)> Fail;
        // Compared whole, so a failure that should carry no system text must leave Cause empty.
        QString Cause; // the system's words the failure carries
    } failures[] = {
        {"full disk", [](const QString&) { return std::make_shared<TFileSizeLimit>(60); },
         QString::fromLocal8Bit(std::strerror(EFBIG))},
        {"failed flush", [](const QString&) { return std::make_shared<TFlushFailure>(0); }, QString()},
        {"failed rename", [](const QString&) { return std::make_shared<TRenameFailure>(0); }, QString()},
        {"rename refused with a reason",
         [](const QString& path) { return std::make_shared<TRenameRefusal>(path, EXDEV); },
         QString::fromLocal8Bit(std::strerror(EXDEV))},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.Case);
        TTestEnv env;
        const QString path = env.Decl().PersodatDir + QStringLiteral("Exp.fic");
        ASSERT_TRUE(WriteFileBytes(path, old));
        TFileOf<TDataBirthDay> file;
        ASSERT_TRUE(file.OpenOrCreate(path));
        {
            // Each hook is held through a shared_ptr<void> only to keep it alive until the closing
            // brace. For the size limit, 60 bytes is less than the 104 the new file needs.
            const auto failure = f.Fail(path);
            const platform::TWriteResult r = file.ReplaceRaw(1, record.constData());
            EXPECT_FALSE(r.Done);
            EXPECT_EQ(r.File, path);
            EXPECT_EQ(r.Cause, f.Cause);
        }
        // The target keeps its old bytes after a failure at any of the four stages.
        EXPECT_EQ(ReadFileBytes(path), old);
        // Only the target remains in the folder, so no work file from the failed attempt is left
        // behind.
        EXPECT_EQ(QDir(env.Decl().PersodatDir).entryList(QDir::Files),
                  QStringList{QStringLiteral("Exp.fic")});
        // Open again on the same file: the next replacement and append work.
        ASSERT_TRUE(file.ReplaceRaw(1, record.constData()).Ok());
        // Index 2 equals Count here, so the replacement adds a third record: the first 52 bytes of
        // old, i.e. the '\x55' record.
        ASSERT_TRUE(file.ReplaceRaw(2, old.constData()).Ok());
        EXPECT_EQ(ReadFileBytes(path), old.left(52) + record + old.left(52));
        EXPECT_EQ(file.Count(), 3);
    }
}

// The missing file must not be created by either open mode, and Count on a handle that never
// opened reports 0.
TEST(TypedFile, OpenExistingNeverCreates)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Fetes.dat");
    TFileOf<TDataFete> file;
    EXPECT_FALSE(file.OpenExisting(path));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(file.OpenReadOnly(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(file.Count(), 0);
}

// The scope closes the first handle before the second opens, so the appended record is checked as
// it stands on disk.
TEST(TypedFile, OpenOrCreateMakesAnEmptyFileAndKeepsAnExistingOne)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Memo.fic");
    {
        TFileOf<TDataRdv> file;
        ASSERT_TRUE(file.OpenOrCreate(path));
        EXPECT_EQ(file.Count(), 0);
        ASSERT_TRUE(file.Append(TDataRdv()));
    }
    TFileOf<TDataRdv> again;
    ASSERT_TRUE(again.OpenOrCreate(path));
    EXPECT_EQ(again.Count(), 1);
}

// 0x7077 keeps the owner, group and other bits of QFileDevice::Permissions and drops the 0x0700
// bits Qt uses for the current user.
TEST(TypedFile, ACreatedFileIsTheUsersOnly)
{
    // With umask 022 a new file would normally be group- and other-readable, so an owner-only
    // result shows that creation sets the mode itself.
    const TScopedUmask usual(022); // the usual: new files readable by all
    TTestEnv env;
    constexpr QFileDevice::Permissions kAll(QFlag(0x7077)); // owner, group, others
    const QString created = env.Decl().PersodatDir + QStringLiteral("Filepers.fic");
    TFileOf<TDataPerso> file;
    ASSERT_TRUE(file.OpenOrCreate(created));
    EXPECT_EQ(QFileInfo(created).permissions() & kAll, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Closed, Rewrite creates it too.
    const QString tips = env.Decl().PersodatDir + QStringLiteral("Astuces.fic");
    TFileOf<TDataAstuce> rewritten;
    // Assign only records the name. Rewrite must then create the file, since nothing exists yet.
    rewritten.Assign(tips);
    ASSERT_TRUE(rewritten.Rewrite());
    EXPECT_EQ(QFileInfo(tips).permissions() & kAll, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // An existing file keeps what the user gave it.
    const QString memo = env.Decl().PersodatDir + QStringLiteral("Memo.fic");
    ASSERT_TRUE(WriteFileBytes(memo, QByteArray()));
    const QFileDevice::Permissions chosen =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(memo, chosen));
    TFileOf<TDataRdv> existing;
    // OpenOrCreate on an existing file leaves the group-read bit the user set.
    ASSERT_TRUE(existing.OpenOrCreate(memo));
    EXPECT_EQ(QFileInfo(memo).permissions() & kAll, chosen);
}

// Count and Read go to the file each time, so one handle sees changes made through another handle
// without reopening.
TEST(TypedFile, CountFollowsWritesOfAnotherHandle)
{
    // The other program may append while this one holds the file open.
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Memo.fic");
    TFileOf<TDataRdv> mine, theirs;
    ASSERT_TRUE(mine.OpenOrCreate(path));
    ASSERT_TRUE(theirs.OpenOrCreate(path));
    TDataRdv r;
    r.Libelle = QStringLiteral("d'abord");
    ASSERT_TRUE(mine.Append(r));
    EXPECT_EQ(theirs.Count(), 1);
    TDataRdv seen;
    ASSERT_TRUE(theirs.Read(0, seen));
    r.Libelle = QStringLiteral("ensuite");
    // An overwrite in place, not an append: theirs must see the new text at index 0.
    ASSERT_TRUE(mine.Write(0, r));
    ASSERT_TRUE(theirs.Read(0, seen));
    EXPECT_EQ(seen.Libelle, u"ensuite");
}

// The file exists as "Filepers.fic" and is opened as "FilePers.fic". FileName then reports the
// spelling found on disk.
TEST(TypedFile, NamesMatchWithoutRegardToCase)
{
    TTestEnv env;
    ASSERT_TRUE(
        WriteFileBytes(env.Decl().PersodatDir + QStringLiteral("Filepers.fic"), QByteArray(680, '\0')));
    TFileOf<TDataPerso> file;
    ASSERT_TRUE(file.OpenExisting(env.Decl().PersodatDir + QStringLiteral("FilePers.fic")));
    EXPECT_EQ(file.Count(), 1);
    EXPECT_TRUE(file.FileName().endsWith(QStringLiteral("/Filepers.fic")));
}

// Rewrite truncates the existing file rather than swapping in a new one, so a second handle on it
// also counts 0.
TEST(TypedFile, RewriteEmptiesInPlace)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Birthday.fic");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(3 * 52, '\x01')));
    TFileOf<TDataBirthDay> file, reader;
    ASSERT_TRUE(file.OpenOrCreate(path));
    ASSERT_TRUE(reader.OpenOrCreate(path));
    ASSERT_TRUE(file.Rewrite());
    EXPECT_EQ(file.Count(), 0);
    EXPECT_EQ(reader.Count(), 0); // the same file for every handle
}

// OpenReadOnly gives a working Count (40 bytes is one TDataCPostal) while Write fails.
TEST(TypedFile, ReadOnlyFileRefusesWrites)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("Cp75.dat");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(40, '\0')));
    TFileOf<TDataCPostal> file;
    ASSERT_TRUE(file.OpenReadOnly(path));
    EXPECT_EQ(file.Count(), 1);
    EXPECT_FALSE(file.Write(0, TDataCPostal()));
}

namespace {

// A name-day file of Count records whose record i is named "N<i>" and dated
// i % 366 + 1, followed by a partial record.
QString NumberedFetes(const TTestEnv& env, qint64 count)
{
    QByteArray bytes;
    for (qint64 i = 0; i < count; ++i) {
        TDataFete f;
        f.Prenom = QStringLiteral("N%1").arg(i);
        // Codes stay in 1..366, so every record has a valid day code whatever the count.
        f.NumDate = static_cast<NumDate>(i % 366 + 1);
        bytes += f.encode();
    }
    bytes += QByteArray(10, 'p');
    const QString path = env.TempDir() + QStringLiteral("Fetes.dat");
    // On a write failure the empty path makes the caller's OpenReadOnly fail, so the test stops
    // there instead of reading stale data.
    return WriteFileBytes(path, bytes) ? path : QString();
}

} // namespace

// 2 * RecordsPerBlock + 5 records fill two blocks and part of a third, and a partial record
// follows, so ReadAll must join blocks and stop at the last whole record.
TEST(TypedFile, ReadAllGoesAcrossBlocks)
{
    TTestEnv env;
    const qint64 count = 2 * TTypedFile::RecordsPerBlock + 5;
    TFileOf<TDataFete> file;
    ASSERT_TRUE(file.OpenReadOnly(NumberedFetes(env, count)));

    const std::vector<TDataFete> all = file.ReadAll();
    ASSERT_EQ(qint64(all.size()), count);
    for (qint64 i = 0; i < count; ++i) {
        ASSERT_EQ(all[std::size_t(i)].Prenom, QStringLiteral("N%1").arg(i)) << i;
        ASSERT_EQ(all[std::size_t(i)].NumDate, i % 366 + 1) << i;
    }
    // A range across a block's end, and one cut by the file's end.
    const struct
    {
        // expected is how many records ReadAll(first, maxCount) returns. The four rows cover a
        // range crossing a block end, a range cut to 3 by the file's end, a start at Count, and a
        // negative start, the last two giving nothing.
        qint64 first, maxCount, expected;
    } ranges[] = {
        {TTypedFile::RecordsPerBlock - 2, 5, 5},
        {count - 3, 10, 3},
        {count, 1, 0},
        {-1, 2, 0},
    };
    for (const auto& r : ranges) {
        const std::vector<TDataFete> part = file.ReadAll(r.first, r.maxCount);
        ASSERT_EQ(qint64(part.size()), r.expected) << r.first;
        for (qint64 i = 0; i < r.expected; ++i)
            EXPECT_EQ(part[std::size_t(i)].Prenom, QStringLiteral("N%1").arg(r.first + i));
    }
}

// ScanRecords calls the callback with each index and record from a start index to Count - 1, and
// returns true when the file was readable.
TEST(TypedFile, ScanRecordsVisitsEveryRecordInOrderAndStopsWhenAsked)
{
    TTestEnv env;
    const qint64 count = TTypedFile::RecordsPerBlock + 3;
    TFileOf<TDataFete> file;
    ASSERT_TRUE(file.OpenReadOnly(NumberedFetes(env, count)));

    qint64 next = 5;
    EXPECT_TRUE(ScanRecords(file, 5, [&](qint64 index, const TDataFete& f) {
        EXPECT_EQ(index, next);
        EXPECT_EQ(f.Prenom, QStringLiteral("N%1").arg(index));
        ++next;
        return true;
    }));
    EXPECT_EQ(next, count);

    qint64 last = -1;
    EXPECT_TRUE(ScanRecords(file, 0, [&](qint64 index, const TDataFete&) {
        last = index;
        // The callback returns false at index RecordsPerBlock + 1, which stops the scan there.
        // ScanRecords still returns true, so an early stop is not reported as a failure.
        return index < TTypedFile::RecordsPerBlock + 1;
    }));
    EXPECT_EQ(last, TTypedFile::RecordsPerBlock + 1);

    file.Close();
    // On a closed file ScanRecords returns false.
    EXPECT_FALSE(ScanRecords(file, 0, [](qint64, const TDataFete&) { return true; }));
}

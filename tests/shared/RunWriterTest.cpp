// The write-back of a whole-file pass through one mapping of the file.
#include "shared/RunWriter.h"

#include "TestEnv.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// How many of this process's mappings show the file.
int MappingsOf(const QString& path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    return int(maps.readAll().count(QFile::encodeName(path)));
}

} // namespace

TEST(RunWriter, APassWritesItsBlocksRunsThroughOneMappingAndNothingBetweenThem)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Birthday.fic");
    const qint64 count = 600; // about eight pages of 52-byte records
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(count * 52, 'o')));
    TFileOf<TDataBirthDay> file;
    ASSERT_TRUE(file.OpenOrCreate(path));
    const QByteArray image(count * 52, 'n');
    {
        TRunWriter writer(file);
        // Three blocks of 200 records: every other record of the first two
        // (enough runs for a mapping), two runs in the last.
        for (qint64 block = 0; block < 3; ++block) {
            const qint64 first = block * 200;
            std::vector<TTypedFile::TRun> runs;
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
            EXPECT_EQ(MappingsOf(path), 1) << "block " << block;
        }
    }
    EXPECT_EQ(MappingsOf(path), 0);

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
    std::vector<TTypedFile::TRun> runs;
    for (qint64 r = 0; r < 40; r += 2)
        runs.emplace_back(r, 1);
    TRunWriter writer(file);
    EXPECT_EQ(writer.Write(QByteArray(40 * 52, 'n').constData(), 0, 40, runs), 0u);
    EXPECT_EQ(ReadFileBytes(path), QByteArray(40 * 52, 'o'));
}

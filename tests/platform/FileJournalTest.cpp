// What a start does with the journals of commands cut short: journals made
// here by hand, byte by byte, as the layout is documented (a header, then
// frames of a kind byte, a length, a payload and a CRC-32), and with the
// program's own writer.
#include "platform/FileJournal.h"
#include "TestEnv.h"
#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform;

namespace {

// CRC-32 (IEEE, reflected), bit by bit.
quint32 Crc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray I64(qint64 v)
{
    return U32(quint32(v & 0xFFFFFFFF)) + U32(quint32((quint64(v) >> 32) & 0xFFFFFFFF));
}

QByteArray Text(const char* text)
{
    const QByteArray utf8 = QByteArray(text);
    return U32(quint32(utf8.size())) + utf8;
}

QByteArray Frame(char kind, const QByteArray& payload)
{
    return QByteArray(1, kind) + U32(quint32(payload.size())) + payload +
           U32(Crc(QByteArray(1, kind) + payload));
}

const QByteArray kHeader("K5JNL01\n");
QByteArray Title(const char* title)
{
    return Frame(1, Text(title));
}
QByteArray Length(const char* file, qint64 length)
{
    return Frame(2, Text(file) + I64(length));
}
QByteArray Before(const char* file, qint64 offset, const QByteArray& bytes)
{
    return Frame(3, Text(file) + I64(offset) + U32(quint32(bytes.size())) + bytes);
}
QByteArray Work(const char* file)
{
    return Frame(6, Text(file));
}
QByteArray Commit(const char* from, const char* to, const char* kept, const char* removal)
{
    return Frame(7,
                 U32(1) + Text(from) + Text(to) + Text(kept) + QByteArray(1, '\1') + U32(1) + Text(removal));
}

class Journal : public ::testing::Test
{
protected:
    QString Path(const char* name) { return env.Decl().PersodatDir + QLatin1String(name); }
    void Write(const char* name, const QByteArray& bytes) { ASSERT_TRUE(WriteFileBytes(Path(name), bytes)); }
    QByteArray Read(const char* name) { return ReadFileBytes(Path(name)); }
    QStringList Files() { return QDir(env.Decl().PersodatDir).entryList(QDir::Files | QDir::Hidden); }
    TJournalRecovery Apply() { return ApplyJournals(env.Decl().PersodatDir, {env.Decl().DataRoot}); }

    TTestEnv env;
};

} // namespace

TEST_F(Journal, ACommandCutShortHasItsRecordsPutBackAndItsAppendsCutOff)
{
    // Two bytes written over at 1, two appended; the journal says so.
    Write("Data.fic", "aXYdefgh12");
    Write("Kestrova-0000abcd.jnl",
          kHeader + Title("l'essai") + Length("Data.fic", 8) + Before("Data.fic", 1, "bc"));

    const TJournalRecovery r = Apply();

    EXPECT_EQ(Read("Data.fic"), "abcdefgh");
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Data.fic")});
    ASSERT_EQ(r.Commands.size(), 1u);
    EXPECT_EQ(r.Commands[0].Title, QStringLiteral("l'essai"));
    EXPECT_EQ(r.Commands[0].Outcome, TJournalRecovery::TOutcome::Undone);
    EXPECT_EQ(JournalRecoveryMessage(r),
              QStringLiteral("Le programme a été interrompu (arrêt forcé ou coupure de courant) pendant :\r"
                             "- l'essai : les fichiers ont été remis dans leur état d'avant."));
    // Nothing more to do at the next start.
    EXPECT_TRUE(Apply().Commands.empty());
    EXPECT_TRUE(JournalRecoveryMessage(Apply()).isEmpty());
}

TEST_F(Journal, AFrameCutShortOrDamagedEndsTheJournalThere)
{
    // The command stopped while it was adding a frame: nothing that frame
    // covers had changed yet.
    const QByteArray before = Before("Data.fic", 0, "zz");
    const struct
    {
        const char* Case;
        QByteArray Tail;
    } cases[] = {
        {"cut short", before.left(before.size() - 3)},
        {"damaged", before.left(8) + "X" + before.mid(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Write("Data.fic", "abcdef");
        Write("Kestrova-0000abcd.jnl", kHeader + Title("l'essai") + Length("Data.fic", 4) + c.Tail);
        const TJournalRecovery r = Apply();
        EXPECT_EQ(Read("Data.fic"), "abcd");
        EXPECT_EQ(r.Commands.size(), 1u);
        EXPECT_EQ(Files(), QStringList{QStringLiteral("Data.fic")});
    }
    // A journal that is no journal changes nothing and goes.
    Write("Data.fic", "abcdef");
    Write("Kestrova-0000abcd.jnl", "ni fait ni à faire");
    EXPECT_TRUE(Apply().Commands.empty());
    EXPECT_EQ(Read("Data.fic"), "abcdef");
}

TEST_F(Journal, ACommittedReplacementIsFinishedAndAGivenUpOneUndone)
{
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "given up" : "committed");
        // The new file was whole; the old one was kept (a link), and then
        // the command stopped before its rename.
        Write("Data.fic", "old");
        Write("Kestrova-0000abcd-1.tmp", "new");
        ASSERT_EQ(::link(QFile::encodeName(Path("Data.fic")).constData(),
                         QFile::encodeName(Path("Kestrova-0000abcd-2.tmp")).constData()),
                  0);
        Write("Gone.bmp", "photo");
        QByteArray journal =
            kHeader + Title("la purge") + Work("Kestrova-0000abcd-1.tmp") +
            Commit("Kestrova-0000abcd-1.tmp", "Data.fic", "Kestrova-0000abcd-2.tmp", "Gone.bmp");
        if (givenUp) journal += Frame(8, QByteArray());
        Write("Kestrova-0000abcd.jnl", journal);

        const TJournalRecovery r = Apply();

        ASSERT_EQ(r.Commands.size(), 1u);
        EXPECT_EQ(r.Commands[0].Outcome,
                  givenUp ? TJournalRecovery::TOutcome::Undone : TJournalRecovery::TOutcome::Finished);
        EXPECT_EQ(Read("Data.fic"), givenUp ? "old" : "new");
        EXPECT_EQ(QFileInfo::exists(Path("Gone.bmp")), givenUp);
        EXPECT_EQ(Files(), givenUp ? QStringList({"Data.fic", "Gone.bmp"}) : QStringList({"Data.fic"}));
        QFile::remove(Path("Gone.bmp"));
    }
}

TEST_F(Journal, TheJournalOfACommandThatStillRunsIsLeftAlone)
{
    Write("Data.fic", "aXYd");
    Write("Kestrova-0000abcd.jnl", kHeader + Title("l'essai") + Before("Data.fic", 1, "bc"));
    const int held = ::open(QFile::encodeName(Path("Kestrova-0000abcd.jnl")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_TRUE(Apply().Commands.empty());
    EXPECT_EQ(Read("Data.fic"), "aXYd");

    // Its program gone, the next start puts the file back.
    ::close(held);
    EXPECT_EQ(Apply().Commands.size(), 1u);
    EXPECT_EQ(Read("Data.fic"), "abcd");
}

TEST_F(Journal, TheLeftoversOfSavesAndCommandsCutShortGoAndNothingElse)
{
    // A whole-file save cut short, in the data folder and in the data root;
    // one still being written; a work file whose command had ended; a work
    // file of a command still running; a file that is not the programs'.
    Write("Filepers.fic.0badf00d.tmp", "half");
    ASSERT_TRUE(WriteFileBytes(env.Decl().DataRoot + QStringLiteral("Kestrova.ini.12345678.tmp"), "half"));
    Write("Memo.fic.cafe0001.tmp", "being written");
    const int writing = ::open(QFile::encodeName(Path("Memo.fic.cafe0001.tmp")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    Write("Kestrova-deadbeef-1.tmp", "kept");
    Write("Kestrova-00c0ffee-1.tmp", "staged");
    Write("Kestrova-00c0ffee.jnl", kHeader + Title("la purge") + Work("Kestrova-00c0ffee-1.tmp"));
    const int running = ::open(QFile::encodeName(Path("Kestrova-00c0ffee.jnl")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    Write("notes.tmp", "mine");

    EXPECT_TRUE(Apply().Commands.empty());

    EXPECT_EQ(Files(), QStringList({"Kestrova-00c0ffee-1.tmp", "Kestrova-00c0ffee.jnl",
                                    "Memo.fic.cafe0001.tmp", "notes.tmp"}));
    EXPECT_FALSE(QFileInfo::exists(env.Decl().DataRoot + QStringLiteral("Kestrova.ini.12345678.tmp")));
    ::close(writing);
    ::close(running);
}

TEST_F(Journal, WhatTheProgramsWriterLeavesIsUndoneByTheNextStart)
{
    Write("Data.fic", "abcdefgh");
    Write("Photo.bmp", "old photo");
    {
        TFileJournal journal(env.Decl().PersodatDir, QStringLiteral("l'enregistrement d'une fiche"));
        journal.Length(Path("Data.fic"), 8);
        journal.Before(Path("Data.fic"), 4, "efgh");
        const QString kept = journal.WorkName();
        journal.Kept(Path("Photo.bmp"), kept);
        journal.Created(Path("New.bmp"));
        ASSERT_TRUE(journal.Flush());
        ASSERT_TRUE(KeepFile(Path("Photo.bmp"), kept));
        // The command's changes, then the process is gone: no Finish.
        Write("Data.fic", "abcdWXYZ++");
        ASSERT_TRUE(SaveWholeFile(Path("Photo.bmp"), "new photo").Ok());
        Write("New.bmp", "new");
    }

    const TJournalRecovery r = Apply();

    ASSERT_EQ(r.Commands.size(), 1u);
    EXPECT_EQ(r.Commands[0].Outcome, TJournalRecovery::TOutcome::Undone);
    EXPECT_EQ(Read("Data.fic"), "abcdefgh");
    EXPECT_EQ(Read("Photo.bmp"), "old photo");
    EXPECT_EQ(Files(), QStringList({"Data.fic", "Photo.bmp"}));
}

TEST_F(Journal, AJournalThatCannotBeAppliedStaysAndIsSaidSo)
{
    // The file to put back can no longer be written.
    Write("Data.fic", "aXYd");
    ASSERT_TRUE(QFile::setPermissions(Path("Data.fic"), QFileDevice::ReadOwner));
    Write("Kestrova-0000abcd.jnl", kHeader + Title("l'essai") + Before("Data.fic", 1, "bc"));
    const TScopedHook<qint64(int, const char*, qint64, qint64)> refused(
        FileWriter(), [](int, const char*, qint64, qint64) { return qint64(-1); });

    const TJournalRecovery r = Apply();

    EXPECT_TRUE(r.Failed());
    EXPECT_TRUE(QFileInfo::exists(Path("Kestrova-0000abcd.jnl")));
    EXPECT_TRUE(
        JournalRecoveryMessage(r).contains(QStringLiteral("ce sera tenté de nouveau au prochain lancement")));
}

TEST(WorkFileName, NamesNoDataFile)
{
    for (const char* name : {"Kestrova-0a1b2c3d.jnl", "Fileper.tmp", "Kestrova-0a1b2c3d-2.tmp", "MAILS.TMP"})
        EXPECT_TRUE(IsWorkFileName(QString::fromLatin1(name))) << name;
    for (const char* name : {"Filepers.fic", "Image1.bmp", "Kestrova.cfg", "Fileper.fic.bak", "Astuces.sav"})
        EXPECT_FALSE(IsWorkFileName(QString::fromLatin1(name))) << name;
}

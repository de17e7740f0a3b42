// Every command that changes the data files, killed just before each of its
// file changes (a shim preloaded in the command's process counts them and
// sends SIGKILL there), then either program started again on the folder:
// the folder is then exactly as before the command or as after it, never in
// between, with nothing left behind (an import is undone whole).
#include "shared/DataFolders.h"
#include "shared/DateIndexEntries.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include "RecordBytes.h"
#include "TestEnv.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Every file and folder below Root, files with their bytes.
QMap<QString, QByteArray> Snapshot(const QString& root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        entries.insert(QDir(root).relativeFilePath(path),
                       info.isDir() ? QByteArray("<folder>") : ReadFileBytes(path));
    }
    return entries;
}

QString Describe(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b)
{
    QStringList lines;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!b.contains(it.key()))
            lines << QStringLiteral("only here: ") + it.key();
        else if (b.value(it.key()) != it.value())
            lines << QStringLiteral("differs: ") + it.key();
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key())) lines << QStringLiteral("only there: ") + it.key();
    return lines.join(u'\n');
}

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QDir(from).relativeFilePath(path);
        if (QFileInfo(path).isDir())
            QDir().mkpath(target);
        else
            ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
    }
}

NumDate Code(const QDate& date)
{
    return DayMonthToNumDate(date.day(), static_cast<quint16>(date.month()));
}

TDataPerso Person(qint32 numFiche, const char* nom, NumDate aniv, qint32 anivAt, const char* photo = "")
{
    TDataPerso p;
    p.NumFiche = numFiche;
    p.Nom = QString::fromLatin1(nom);
    p.Prenom = QStringLiteral("Lou");
    p.DateAniv = aniv;
    p.NumRecAniv = anivAt;
    p.NumRecFete = -1;
    p.NumRecAutre = -1;
    p.Photo = QString::fromLatin1(photo);
    return p;
}

struct TCase
{
    const char* Command;
    bool Rearm = false;      // a dismissed date out of its window, for the logon to arm again
    bool Conversion = false; // an earlier contact file and no contacts yet
    bool Current = false;    // every memo already at its current occurrence
    int Every = 1;           // kill points tried: one in Every
};

class CrashedCommand : public ::testing::TestWithParam<TCase>
{
protected:
    QString Test(const char* name)
    {
        return dir.path() + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('/');
    }

    // A data root of six contacts (one removed, one discarded), their
    // photos, date entries and memos, made once as the programs leave it.
    void MakeTemplate(const QString& test, const TCase& c)
    {
        const QString root = test + QStringLiteral("Kestrova5/");
        UDeclar d;
        static_cast<void>(SetDataFoldersAt(d, TTestEnv::ProgramDir(), root));
        // For the logon's scan to reach every entry, no contact date is due then.
        const QDate today = QDate::currentDate().addDays(c.Rearm ? 30 : 0);
        const NumDate soon = Code(today.addDays(1));
        if (c.Conversion) {
            QByteArray old;
            for (int i = 1; i <= 3; ++i) {
                TOldDataPerso o;
                o.NumFiche = i;
                o.Nom = QStringLiteral("ANCIEN%1").arg(i);
                o.DateAniv = soon;
                o.NumRecAniv = 7;
                o.NumRecFete = -1;
                o.NumRecAutre = -1;
                old += o.encode();
            }
            ASSERT_TRUE(WriteFileBytes(d.OldPersoFileName, old));
            // As the address book's start leaves them before it converts.
            ASSERT_TRUE(WriteFileBytes(d.PersoFileName, QByteArray()));
            ASSERT_TRUE(WriteFileBytes(d.BirthDayFileName, QByteArray()));
        } else {
            TDataPerso echo = Person(5, "ECHO", soon, 4, "Image5.bmp");
            echo.DateFete = Code(today);
            echo.NumRecFete = 5;
            echo.DateAutre = Code(today.addDays(40));
            echo.NumRecAutre = 6;
            echo.Description = QStringLiteral("Mariage");
            const QByteArray contacts = Person(1, "ALPHA", Code(today), 0, "Image1.bmp").encode() +
                                        Person(-1, "BRAVO", soon, 1, "Image2.bmp").encode() +
                                        Person(3, "CHARLIE", Code(today.addDays(60)), 2).encode() +
                                        Person(-2, "DELTA", 0, -1, "Image4.bmp").encode() + echo.encode() +
                                        Person(6, "FOXTROT", soon, 7, "Image6.bmp").encode();
            TDataBirthDay charlie =
                MakeDataBirthday(3, 0, dkAnniversaire, Code(today.addDays(60)), QString());
            charlie.Show = !c.Rearm;
            // The removed contact's emptied entry, as a logon left it (armed again).
            TDataBirthDay bravo = MakeDataBirthday(2, 0, dkAnniversaire, 0, QString());
            bravo.Show = true;
            const QByteArray entries =
                MakeDataBirthday(1, 0, dkAnniversaire, Code(today), QString()).encode() + bravo.encode() +
                charlie.encode() + MakeDataBirthday(5, 2, dkAnniversaire, soon, QString()).encode() +
                MakeDataBirthday(5, 0, dkFete, Code(today), QString()).encode() +
                MakeDataBirthday(5, 0, dkAutre, echo.DateAutre, echo.Description).encode() +
                MakeDataBirthday(6, 1, dkAnniversaire, soon, QString()).encode();
            ASSERT_TRUE(WriteFileBytes(d.PersoFileName, contacts));
            ASSERT_TRUE(WriteFileBytes(d.BirthDayFileName, entries));
            for (const char* photo : {"Image1.bmp", "Image2.bmp", "Image4.bmp", "Image5.bmp", "Image6.bmp"})
                ASSERT_TRUE(WriteFileBytes(d.PersodatDir + QLatin1String(photo), QByteArray("BM") + photo));
        }
        // A weekly memo to roll forward first, for the logon's scan to reach it.
        const double day = FromQDate(QDate::currentDate());
        ASSERT_TRUE(WriteFileBytes(
            d.MemoFileName,
            RdvImage({.Periodicite = prHebdomadaire,
                      .DateRef = c.Current ? day + 2 : day - 14,
                      .Libelle = "Piscine",
                      .Show = true}) +
                RdvImage({.Periodicite = prUnique, .DateRef = day, .Libelle = "Dentiste", .Show = true}) +
                RdvImage({.Periodicite = prMensuel,
                          .DateRef = day + 10,
                          .Libelle = "Loyer",
                          .Delai = 2,
                          .Show = true}) +
                RdvImage({.Periodicite = prUnique, .DateRef = day - 1, .Libelle = "Hier", .Show = true})));
        ASSERT_TRUE(WriteFileBytes(d.IniFileName, "[Alarm]\r\nShowOnDesk=0\r\n"));
        // A set to restore (the same people in another order) and a folder to back up into.
        const QString set = test + QStringLiteral("Set/Kesbk_1/");
        ASSERT_TRUE(WriteFileBytes(set + QStringLiteral("Persodat/Filepers.fic"),
                                   Person(1, "FOXTROT", soon, 0, "Image1.bmp").encode() +
                                       Person(2, "ALPHA", Code(today), 1).encode()));
        ASSERT_TRUE(
            WriteFileBytes(set + QStringLiteral("Persodat/Birthday.fic"),
                           MakeDataBirthday(1, 1, dkAnniversaire, soon, QString()).encode() +
                               MakeDataBirthday(2, 0, dkAnniversaire, Code(today), QString()).encode()));
        ASSERT_TRUE(WriteFileBytes(set + QStringLiteral("Persodat/Image1.bmp"), "BM restored"));
        ASSERT_TRUE(WriteFileBytes(set + QStringLiteral("Kestrova.ini"), "[Alarm]\r\nShowOnDesk=1\r\n"));
        ASSERT_TRUE(QDir().mkpath(test + QStringLiteral("Cle")));
    }

    // The exit code of the program on Test, -1 when it was killed.
    int Run(const QString& test, const char* command, long killAt = 0, const QString& countFile = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(K5_KILL_SHIM));
        // A sanitized build: the shim comes before the sanitizer's library.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        env.remove(QStringLiteral("K5_KILL_AT"));
        env.remove(QStringLiteral("K5_KILL_COUNT"));
        if (killAt > 0) env.insert(QStringLiteral("K5_KILL_AT"), QString::number(killAt));
        if (!countFile.isEmpty()) env.insert(QStringLiteral("K5_KILL_COUNT"), countFile);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(K5_CRASH_COMMAND),
                {TTestEnv::ProgramDir(), test, QString::fromLatin1(command)});
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return -2;
        }
        lastOutput = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return p.exitStatus() == QProcess::CrashExit ? -1 : p.exitCode();
    }

    QTemporaryDir dir;
    QString lastOutput;
};

} // namespace

TEST_P(CrashedCommand, LeavesTheFolderAsBeforeOrAsAfterOnceEitherProgramStartsAgain)
{
    const TCase c = GetParam();
    const QString model = Test("model");
    MakeTemplate(model, c);
    // To look at a case by hand: the folder the commands start from.
    if (const QString keep = qEnvironmentVariable("K5_CRASH_KEEP"); !keep.isEmpty()) CopyFolder(model, keep);
    const char* starts[] = {"start-book", "start-viewer"};

    // The command run whole, its file changes counted; what each start
    // makes of the folder before and after it.
    QMap<QString, QByteArray> before[2];
    QMap<QString, QByteArray> after[2];
    long changes = 0;
    for (int s = 0; s < 2; ++s) {
        // The same folder for every run: a backup's pointer names its set's path.
        const QString test = Test("work");
        QDir(test).removeRecursively();
        CopyFolder(model, test);
        ASSERT_EQ(Run(test, starts[s]), 0) << lastOutput.toStdString();
        ASSERT_TRUE(lastOutput.isEmpty()) << lastOutput.toStdString();
        before[s] = Snapshot(test);
        QDir(test).removeRecursively();
        CopyFolder(model, test);
        const QString count = dir.path() + QStringLiteral("/count");
        ASSERT_EQ(Run(test, c.Command, 0, count), 0) << c.Command;
        changes = ReadFileBytes(count).trimmed().toLong();
        ASSERT_EQ(Run(test, starts[s]), 0);
        ASSERT_TRUE(lastOutput.isEmpty()) << lastOutput.toStdString();
        after[s] = Snapshot(test);
        QDir(test).removeRecursively();
    }
    ASSERT_GT(changes, 0);
    RecordProperty("changes", std::to_string(changes));
    EXPECT_NE(before[0], after[0]) << "the command changed nothing";

    int killed = 0;
    for (long at = 1; at <= changes; at += c.Every) {
        const int s = int(at % 2);
        SCOPED_TRACE(std::string(c.Command) + " killed before change " + std::to_string(at) + " of " +
                     std::to_string(changes) + ", then " + starts[s]);
        const QString test = Test("work");
        QDir(test).removeRecursively();
        CopyFolder(model, test);
        ASSERT_EQ(Run(test, c.Command, at), -1);
        ++killed;
        // A journal left is applied, and the user told once what was done.
        const bool journal =
            !QDir(test + QStringLiteral("Kestrova5/Persodat")).entryList({QStringLiteral("*.jnl")}).isEmpty();
        ASSERT_EQ(Run(test, starts[s]), 0) << lastOutput.toStdString();
        EXPECT_EQ(!lastOutput.isEmpty(), journal) << lastOutput.toStdString();
        const QMap<QString, QByteArray> now = Snapshot(test);
        EXPECT_TRUE(now == before[s] || now == after[s])
            << "against before:\n"
            << Describe(now, before[s]).toStdString() << "\nagainst after:\n"
            << Describe(now, after[s]).toStdString();
    }
    EXPECT_GT(killed, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CrashedCommand,
                         ::testing::Values(TCase{"new-contact"}, TCase{"new-contact-photo"}, TCase{"edit"},
                                           TCase{"remove"}, TCase{"recover"}, TCase{"bin-undo"},
                                           TCase{"purge"}, TCase{"purge-bin"}, TCase{"reindex"},
                                           TCase{"conversion", false, true}, TCase{"restore"},
                                           TCase{"backup"}, TCase{"memo-entry"}, TCase{"memo-load"},
                                           TCase{"memo-list", false, false, true}, TCase{"import"},
                                           TCase{"dismissals"}, TCase{"logon", true}),
                         [](const ::testing::TestParamInfo<TCase>& info) {
                             std::string name = info.param.Command;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

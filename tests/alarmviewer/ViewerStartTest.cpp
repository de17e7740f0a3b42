/*
 * Runs StartViewer, the logon's decision, on files written into a temporary data folder with the
 * clock pinned to 14 March 2025. Each test checks the TViewerState it returns, what it writes
 * back, the message boxes it raises and which files it leaves open. CloseViewerFiles follows each
 * run, since the decision leaves the files open for the window. Fakes for the desktop, file
 * opening, writes, syncs and message boxes are scoped objects that cover only the runs inside
 * their scope.
 */
#include "alarmviewer/logon/ViewerStart.h"

#include "platform/FileNames.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include "../desktop/DeskFixture.h"
#include "FolderSnapshot.h"
#include "MessageRecorder.h"
#include "RecordBytes.h"
#include "StepFailure.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The double date value for a calendar day, as memo records store it.
double D(int y, int m, int d)
{
    return FromQDate(QDate(y, m, d));
}

// Hand-made records (little-endian machine): a date-index entry of 52
// bytes and a memo of 224 bytes.
QByteArray Entry(qint32 numFiche, NumDate day, quint8 lead, bool show)
{
    // Contact number, day code, lead and shown flag, with the fourth argument left empty.
    return DateEntryImage(numFiche, day, lead, {}, show);
}

QByteArray Memo(quint8 periodicite, double dateRef, quint8 delai, bool show)
{
    // Fields not named keep the defaults of RdvImage's argument.
    return RdvImage({.Periodicite = periodicite, .DateRef = dateRef, .Delai = delai, .Show = show});
}

class ViewerStart : public ::testing::Test
{
protected:
    ViewerStart()
    {
        env.Decl().Clock.SetToday(QDate(2025, 3, 14)); // day code 14
        // The program folder is the test program's, so the shipped defaults are there to copy.
        viewerEnv.ExeDir = TTestEnv::ProgramDir();
        viewerEnv.DocumentsDir = env.TempDir();
        viewerEnv.DataLocation = env.TempDir() + QStringLiteral("data/");
    }

    QString Persodat() { return env.Decl().PersodatDir; }
    void Write(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(WriteFileBytes(Persodat() + name, bytes));
    }
    // Writes Kestrova.ini in the data root with ShowDay on or off; the name days are asked for
    // only when it is on.
    void WriteShowDay(bool on)
    {
        ASSERT_TRUE(WriteFileBytes(env.Decl().DataRoot + QStringLiteral("Kestrova.ini"),
                                   on ? "[Options]\r\nShowDay=1\r\n" : "[Options]\r\nShowDay=0\r\n"));
    }

    TTestEnv env;
    TViewerEnv viewerEnv;
};

} // namespace

TEST_F(ViewerStart, PutsTheUsersWallpaperBackFirst)
{
    // The last run's note is still on the desktop; the user's own settings wait beside the data.
    TFakeDesktop desk;
    const QString root = env.TempDir() + QStringLiteral("Kestrova5/");
    // A picture inside the data root, as the last run left it.
    desk.Backend->Current.Picture = root + QStringLiteral("wp-1.bmp");
    ASSERT_TRUE(WriteFileBytes(root + QStringLiteral("wp-own.json"),
                               R"({"desktop": "fake", "picture": "/img/mine.png", "style": 4,)"
                               R"( "background": "1 2 3", "values": {"picture": "/img/mine.png"}})"));
    StartViewer(env.Decl(), viewerEnv);
    CloseViewerFiles(env.Decl());
    ASSERT_EQ(env.Decl().DataRoot, root);
    // Exactly one restore, with the values saved in wp-own.json.
    ASSERT_EQ(desk.Backend->Restored.size(), 1);
    EXPECT_EQ(desk.Backend->Restored[0].Values.value(QStringLiteral("picture")),
              QStringLiteral("/img/mine.png"));
    // Style 4 in the saved file comes back as Scaled.
    EXPECT_EQ(desk.Backend->Restored[0].Style, platform::TWallpaperStyle::Scaled);
    // The saved settings are removed once they have been put back.
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("wp-own.json")));
}

struct DecisionCase
{
    bool dateDue, memoDue, nameDays;
};

class ViewerDecision : public ViewerStart, public ::testing::WithParamInterface<DecisionCase>
{
};

TEST_P(ViewerDecision, OpensTheWindowForADueDateADueMemoOrTheNameDays)
{
    const DecisionCase c = GetParam();
    // A 680-byte contact file of zeros, so the contact file opens.
    Write(QStringLiteral("Filepers.fic"), QByteArray(680, '\0'));
    // A name day on code 14, today's.
    Write(QStringLiteral("Fetes.dat"), FeteImage("MATHILDE", 14));
    WriteShowDay(c.nameDays);
    // The due entry and the due memo come second, after one that is not due.
    Write(QStringLiteral("Birthday.fic"), Entry(1, 20, 0, true) + Entry(2, c.dateDue ? 16 : 200, 2, true));
    Write(QStringLiteral("Memo.fic"),
          Memo(prUnique, D(2025, 3, 13), 0, true) + Memo(prUnique, D(2025, 3, c.memoDue ? 14 : 15), 0, true));

    TMessageRecorder boxes;
    const TViewerState s = StartViewer(env.Decl(), viewerEnv);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(s.PersoFileOpen);
    EXPECT_EQ(s.HaveBirthAlarm, c.dateDue);
    EXPECT_EQ(s.HaveMemo, c.memoDue);
    EXPECT_EQ(s.NameDays, c.nameDays);
    // Record indexes count from 0, so the second record is 1.
    EXPECT_EQ(s.FirstBirthRec, c.dateDue ? 1 : -1);
    EXPECT_EQ(s.FirstRdvRec, c.memoDue ? 1 : -1);
    // The window opens when any one of the three is found.
    EXPECT_EQ(s.OpenWindow(), c.dateDue || c.memoDue || c.nameDays);
    EXPECT_FALSE(s.ReadOnly);
    // The files stay open for the window, and close at the end of the run.
    EXPECT_TRUE(env.Decl().BirthDayFile.IsOpen());
    EXPECT_TRUE(env.Decl().MemoFile.IsOpen());
    // The name-day file is opened only when the name days are asked for.
    EXPECT_EQ(env.Decl().FetesFile.IsOpen(), c.nameDays);
    CloseViewerFiles(env.Decl());
    EXPECT_FALSE(env.Decl().PersoFile.IsOpen());
    EXPECT_FALSE(env.Decl().FetesFile.IsOpen());
    EXPECT_FALSE(env.Decl().BirthDayFile.IsOpen());
    EXPECT_FALSE(env.Decl().MemoFile.IsOpen());
}

// All eight combinations of the three flags.
INSTANTIATE_TEST_SUITE_P(EveryCombination, ViewerDecision,
                         ::testing::Values(DecisionCase{false, false, false},
                                           DecisionCase{true, false, false}, DecisionCase{false, true, false},
                                           DecisionCase{false, false, true}, DecisionCase{true, true, false},
                                           DecisionCase{true, false, true}, DecisionCase{false, true, true},
                                           DecisionCase{true, true, true}));

TEST_F(ViewerStart, NothingDueStillWritesWhatTheScansArmedAndRolled)
{
    // Dismissed on code 10 with lead 0, and today is 14: it is out of its window, so it is armed
    // again and written back as shown.
    Write(QStringLiteral("Birthday.fic"), Entry(1, 10, 0, false));                   // dismissed on 10 March
    // Weekly from 6 March: 13 March has passed, so it rolls to 20 March, which is not due today.
    Write(QStringLiteral("Memo.fic"), Memo(prHebdomadaire, D(2025, 3, 6), 0, true)); // next: 20 March
    const TViewerState s = StartViewer(env.Decl(), viewerEnv);
    CloseViewerFiles(env.Decl());
    EXPECT_FALSE(s.OpenWindow());
    // No contact file was written, so none opens.
    EXPECT_FALSE(s.PersoFileOpen);
    EXPECT_EQ(ReadFileBytes(Persodat() + QStringLiteral("Birthday.fic")), Entry(1, 10, 0, true));
    EXPECT_EQ(ReadFileBytes(Persodat() + QStringLiteral("Memo.fic")),
              Memo(prHebdomadaire, D(2025, 3, 20), 0, true));
}

TEST_F(ViewerStart, AFolderThatCannotBeWrittenStillShowsWhatIsDueAndWritesNothing)
{
    // A dismissed entry out of its window and a weekly memo past its date
    // before the due ones: the scans would write both back.
    Write(QStringLiteral("Filepers.fic"), QByteArray(680, '\0'));
    Write(QStringLiteral("Fetes.dat"), FeteImage("MATHILDE", 14));
    WriteShowDay(true);
    Write(QStringLiteral("Birthday.fic"), Entry(1, 10, 0, false) + Entry(2, 16, 2, true));
    Write(QStringLiteral("Memo.fic"),
          Memo(prHebdomadaire, D(2025, 3, 6), 0, true) + Memo(prUnique, D(2025, 3, 14), 0, true));
    // SetPath first, so the data root is known before the snapshot is taken.
    SetPath(env.Decl(), viewerEnv);
    const auto before = FolderSnapshot(env.Decl().DataRoot);

    // Refuses to open anything under Persodat for writing while this object lives.
    platform::TScopedHook refuse(platform::FileOpener(), RefuseToWriteIn(Persodat()));
    TMessageRecorder boxes;
    const TViewerState s = StartViewer(env.Decl(), viewerEnv);
    EXPECT_TRUE(s.ReadOnly);
    EXPECT_TRUE(s.PersoFileOpen);
    EXPECT_TRUE(s.NameDays);
    EXPECT_TRUE(s.HaveBirthAlarm);
    EXPECT_EQ(s.FirstBirthRec, 1);
    EXPECT_TRUE(s.HaveMemo);
    EXPECT_EQ(s.FirstRdvRec, 1);
    CloseViewerFiles(env.Decl());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    // The refused run changes nothing in the data folder.
    EXPECT_EQ(FolderSnapshot(env.Decl().DataRoot), before);
}

TEST_F(ViewerStart, AWriteBackThatFailsAtAnyStepShowsWhatASoundDiskShows)
{
    // Before the due ones, re-armed and rolled-forward records to write back:
    // one dismissed entry, and in the memo file twenty weekly memos past
    // their dates apart from each other (written through a mapping of the
    // file) then a due one.
    QByteArray memos;
    for (int i = 0; i < 20; ++i)
        memos += Memo(prHebdomadaire, D(2025, 3, 6), 0, true) + Memo(prUnique, D(2025, 4, 1), 0, true);
    // The due memo is record 40, after all twenty pairs.
    memos += Memo(prUnique, D(2025, 3, 14), 0, true);
    // Every run rewrites both files, so each run starts from the same records.
    const auto prepare = [&] {
        Write(QStringLiteral("Birthday.fic"), Entry(1, 10, 0, false) + Entry(2, 16, 2, true));
        Write(QStringLiteral("Memo.fic"), memos);
    };
    prepare();
    TViewerState sound;
    int writes = 0, syncs = 0;
    {
        // Built with no fault, these only count the calls made during the run.
        const TWriteFailure countedWrites;
        const TSyncFailure countedSyncs;
        sound = StartViewer(env.Decl(), viewerEnv);
        CloseViewerFiles(env.Decl());
        writes = countedWrites.Calls();
        syncs = countedSyncs.Calls();
    }
    ASSERT_TRUE(sound.HaveBirthAlarm && sound.HaveMemo);
    EXPECT_TRUE(sound.RearmNotSaved.isEmpty() && sound.RollNotSaved.isEmpty());
    // Each pass writes its journal, then the entry (the memos go through
    // the mapping); each syncs its journal and its file.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(syncs, 4);
    std::vector<std::pair<std::string,
                          std::function<void(std::optional<TWriteFailure>&, std::optional<TSyncFailure>&)>>>
        faults;
    // For each write, one run where it fails and one where it is torn; for each sync, one where it
    // is refused: with 3 writes and 4 syncs, 10 runs.
    for (int n = 0; n < writes; ++n) {
        faults.emplace_back("write error " + std::to_string(n),
                            [n](auto& w, auto&) { w.emplace(n, TWriteFailure::TKind::Error); });
        faults.emplace_back("torn write " + std::to_string(n),
                            [n](auto& w, auto&) { w.emplace(n, TWriteFailure::TKind::Torn); });
    }
    for (int n = 0; n < syncs; ++n)
        faults.emplace_back("refused sync " + std::to_string(n), [n](auto&, auto& s) { s.emplace(n); });
    for (const auto& [name, make] : faults) {
        SCOPED_TRACE(name);
        prepare();
        std::optional<TWriteFailure> write;
        std::optional<TSyncFailure> sync;
        // Sets up the one fault this run meets.
        make(write, sync);
        TMessageRecorder boxes;
        const TViewerState s = StartViewer(env.Decl(), viewerEnv);
        CloseViewerFiles(env.Decl());
        // A failed write-back is recorded in the state rather than shown.
        EXPECT_TRUE(!s.RearmNotSaved.isEmpty() || !s.RollNotSaved.isEmpty());
        EXPECT_FALSE(s.ReadOnly);
        // What is found due is the same as on a sound disk.
        EXPECT_EQ(s.HaveBirthAlarm, sound.HaveBirthAlarm);
        EXPECT_EQ(s.FirstBirthRec, sound.FirstBirthRec);
        EXPECT_EQ(s.HaveMemo, sound.HaveMemo);
        EXPECT_EQ(s.FirstRdvRec, sound.FirstRdvRec);
        EXPECT_TRUE(boxes.Boxes.isEmpty()); // said by the window, at its close
    }
}

TEST_F(ViewerStart, AMissingNameDayFileIsReportedAndOpensNoWindow)
{
    // A program folder that ships no name days: there is none to copy.
    viewerEnv.ExeDir = env.TempDir() + QStringLiteral("program/");
    ASSERT_TRUE(QDir().mkpath(viewerEnv.ExeDir + QStringLiteral("Prgdat")));
    WriteShowDay(true);
    TMessageRecorder boxes;
    const TViewerState s = StartViewer(env.Decl(), viewerEnv);
    CloseViewerFiles(env.Decl());
    // A single warning, no more.
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowWarningStd");
    EXPECT_EQ(boxes.Boxes[0].Text,
              QStringLiteral("Attention ! Le fichier .\\Persodat\\Fetes.dat n'existe pas.\r\r"
                             "En conséquence, les dates de fêtes ne seront pas trouvées"));
    EXPECT_FALSE(s.NameDays);
    EXPECT_FALSE(s.OpenWindow());
    EXPECT_FALSE(QFile::exists(Persodat() + QStringLiteral("Fetes.dat"))); // never created
}

TEST_F(ViewerStart, WithoutSettingsTheNameDaysAreNotAskedFor)
{
    // The name-day file exists, but without Kestrova.ini the name days are not asked for.
    Write(QStringLiteral("Fetes.dat"), FeteImage("MATHILDE", 14));
    TMessageRecorder boxes;
    const TViewerState s = StartViewer(env.Decl(), viewerEnv);
    CloseViewerFiles(env.Decl());
    EXPECT_FALSE(s.NameDays);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    // The memo file is the one file the viewer creates.
    EXPECT_TRUE(QFile::exists(Persodat() + QStringLiteral("Memo.fic")));
    EXPECT_FALSE(QFile::exists(Persodat() + QStringLiteral("Birthday.fic")));
    EXPECT_FALSE(QFile::exists(Persodat() + QStringLiteral("Filepers.fic")));
    EXPECT_FALSE(QFile::exists(Persodat() + QStringLiteral("FilePers.fic")));
}

TEST_F(ViewerStart, TheFirstRunFillsANewDataFolderAndLaterRunsOnlyTheMissingDefaults)
{
    viewerEnv.DocumentsDir = env.TempDir() + QStringLiteral("Documents/");
    ASSERT_TRUE(QDir().mkpath(viewerEnv.DocumentsDir));
    const QString root = viewerEnv.DocumentsDir + QStringLiteral("Kestrova5/");
    {
        // A fresh UDeclar for each run, as in a new process.
        UDeclar d;
        d.Clock.SetToday(QDate(2025, 3, 14));
        StartViewer(d, viewerEnv);
        CloseViewerFiles(d);
        EXPECT_EQ(d.DataRoot, root);
    }
    // The shipped defaults that the program folder holds, and the memo file.
    QStringList expected{QStringLiteral("Memo.fic")};
    const QStringList shipped[] = {{QStringLiteral("Astuces.sav"), QStringLiteral("Astuces.fic")},
                                   {QStringLiteral("Envelop.cfg"), QStringLiteral("Envelop.cfg")},
                                   {QStringLiteral("Fetes.dat"), QStringLiteral("Fetes.dat")},
                                   {QStringLiteral("Kestrova.cfg"), QStringLiteral("Kestrova.cfg")}};
    for (const QStringList& file : shipped) {
        // Only the defaults this program folder ships are expected; Astuces.sav arrives as
        // Astuces.fic.
        if (QFile::exists(TTestEnv::ProgramDir() + QStringLiteral("Prgdat/") + file[0])) expected << file[1];
    }
    expected.sort();
    // Fetes.dat has to be shipped, or the second run would have nothing to restore.
    EXPECT_TRUE(expected.contains(QStringLiteral("Fetes.dat")));
    const QDir persodat(root + QStringLiteral("Persodat"));
    // Sorted names joined, so a failure shows both lists in full.
    EXPECT_EQ(persodat.entryList(QDir::Files, QDir::Name).join(u' ').toStdString(),
              expected.join(u' ').toStdString());
    const QStringList templates =
        QDir(root + QStringLiteral("Email")).entryList({QStringLiteral("*.eml")}, QDir::Files);
    ASSERT_FALSE(templates.isEmpty());

    ASSERT_TRUE(QFile::remove(persodat.filePath(QStringLiteral("Fetes.dat"))));
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("Email/") + templates.first()));
    {
        UDeclar d;
        d.Clock.SetToday(QDate(2025, 3, 15));
        StartViewer(d, viewerEnv);
        CloseViewerFiles(d);
    }
    // The default that went missing is copied again.
    EXPECT_TRUE(QFile::exists(persodat.filePath(QStringLiteral("Fetes.dat"))));
    // A removed mail template is not put back once the folder exists.
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("Email/") + templates.first()));
}

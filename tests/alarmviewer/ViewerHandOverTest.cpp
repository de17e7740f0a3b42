// What the logon's decision hands to the window program through exec: the
// folders, what the scans found, the boxes asked for and the open files.
#include "alarmviewer/logon/ViewerHandOver.h"

#include "shared/UtilFil4.h"

#include "LogonRun.h"
#include "TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Every field of the request gets a value other than its default, so the round trip can show that
// each one arrived; only the routine, the text and the buttons change between boxes.
TMessageRequest Box(const char* routine, const char* text, QList<int> buttons)
{
    TMessageRequest r;
    r.Routine = QString::fromLatin1(routine);
    r.Text = QString::fromUtf8(text);
    r.Caption = QStringLiteral("Légende");
    r.Type = TMsgBoxType::Error;
    r.Beep = TMsgBeep::Question;
    r.Buttons = std::move(buttons);
    r.TextColor = 0x0000FF;
    r.BackColor = 0xC0FFEE;
    r.Standard = true;
    return r;
}

} // namespace

TEST(ViewerHandOver, TheWindowProgramGetsWhatTheDecisionFoundFromTheSameFiles)
{
    TTestEnv env;
    UDeclar& d = env.Decl();
    // One 224-byte memo record of 0x11 bytes, later compared byte for byte with what the window
    // reads.
    const QByteArray memo(224, '\x11');
    ASSERT_TRUE(WriteFileBytes(d.MemoFileName, memo));
    ASSERT_TRUE(WriteFileBytes(d.FetesFileName, QByteArray(28, '\x22')));
    ASSERT_TRUE(OpenMemoFile(d));
    // A file whose writing was refused stays read only.
    d.FetesFile.Close();
    // The name-day file is adopted from a descriptor opened O_RDONLY; the window side must later
    // see it as write-refused.
    ASSERT_TRUE(d.FetesFile.Adopt(
        d.FetesFileName, ::open(QFile::encodeName(d.FetesFileName).constData(), O_RDONLY | O_CLOEXEC), true));

    TViewerHandOver sent;
    sent.ExeDir = d.ExeDir;
    sent.DataRoot = d.DataRoot;
    sent.LockHandle = 7;
    sent.State.PersoFileOpen = true; // but no contact file was passed on
    sent.State.NameDays = true;
    sent.State.HaveMemo = true;
    // -1 is the value the scans give when no record is due.
    sent.State.FirstBirthRec = -1;
    sent.State.FirstRdvRec = 3;
    sent.State.ReadOnly = true;
    sent.State.RearmNotSaved = QStringLiteral("/data/Birthday.fic");
    sent.State.RollNotSaved = QStringLiteral("/data/Memo.fic");
    sent.Messages = {Box("ShowWarningStd", "Attention ! « Fetes.dat »", {mrOk}),
                     Box("ShowConfirmation", "Deux ?", {mrYes, mrNo})};
    const QByteArray text = EncodeHandOver(d, sent);
    // Encoding clears close-on-exec on the memo file's descriptor, so the open file survives exec
    // into the window program.
    EXPECT_EQ(::fcntl(d.MemoFile.Handle(), F_GETFD) & FD_CLOEXEC, 0);
    EndBeforeExec(d);

    // The address book replaces the memo file meanwhile: the window reads
    // the one the decision scanned.
    ASSERT_TRUE(WriteFileBytes(d.MemoFileName + QStringLiteral(".new"), QByteArray(448, '\x33')));
    ASSERT_TRUE(::rename(QFile::encodeName(d.MemoFileName + QStringLiteral(".new")).constData(),
                         QFile::encodeName(d.MemoFileName).constData()) == 0);

    // A fresh UDeclar that stands for the window program, which gets its folders and files only
    // from the text.
    UDeclar window;
    TViewerHandOver got;
    ASSERT_TRUE(DecodeHandOver(text, window, got));
    EXPECT_EQ(window.DataRoot, d.DataRoot);
    EXPECT_EQ(window.ExeDir, d.ExeDir);
    EXPECT_EQ(window.MemoFileName, d.MemoFileName);
    EXPECT_EQ(got.LockHandle, 7);
    // The true that was sent does not arrive, since no contact file was open to hand over.
    EXPECT_FALSE(got.State.PersoFileOpen);
    EXPECT_TRUE(got.State.NameDays);
    // Never set on the sending side, so its default arrives.
    EXPECT_FALSE(got.State.HaveBirthAlarm);
    EXPECT_TRUE(got.State.HaveMemo);
    EXPECT_EQ(got.State.FirstBirthRec, -1);
    EXPECT_EQ(got.State.FirstRdvRec, 3);
    EXPECT_TRUE(got.State.ReadOnly);
    EXPECT_EQ(got.State.RearmNotSaved, sent.State.RearmNotSaved);
    EXPECT_EQ(got.State.RollNotSaved, sent.State.RollNotSaved);
    ASSERT_EQ(got.Messages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const TMessageRequest& a = sent.Messages[i];
        const TMessageRequest& b = got.Messages[i];
        EXPECT_EQ(b.Routine, a.Routine);
        EXPECT_EQ(b.Text, a.Text);
        EXPECT_EQ(b.Caption, a.Caption);
        EXPECT_EQ(b.Type, a.Type);
        EXPECT_EQ(b.Beep, a.Beep);
        EXPECT_EQ(b.Buttons, a.Buttons);
        EXPECT_EQ(b.TextColor, a.TextColor);
        EXPECT_EQ(b.BackColor, a.BackColor);
        EXPECT_EQ(b.Standard, a.Standard);
    }

    ASSERT_TRUE(window.MemoFile.IsOpen());
    // One record, not the two of the 448-byte replacement: the window reads through the descriptor
    // it was handed, not by reopening the name.
    EXPECT_EQ(window.MemoFile.Count(), 1);
    QByteArray record(224, '\0');
    ASSERT_TRUE(window.MemoFile.ReadRaw(0, record.data()));
    EXPECT_EQ(record, memo);
    // On the window side, close-on-exec is set again on the descriptor it received.
    EXPECT_NE(::fcntl(window.MemoFile.Handle(), F_GETFD) & FD_CLOEXEC, 0);
    ASSERT_TRUE(window.FetesFile.IsOpen());
    EXPECT_TRUE(window.FetesFile.WriteRefused());
    // A write to the write-refused file fails.
    EXPECT_FALSE(window.FetesFile.WriteRaw(0, QByteArray(28, '\0').constData()));
    EXPECT_FALSE(window.MemoFile.WriteRefused());
    // Files that were not open on the sending side stay closed in the window.
    EXPECT_FALSE(window.PersoFile.IsOpen());
    EXPECT_FALSE(window.BirthDayFile.IsOpen());
}

TEST(ViewerHandOver, ATextThatIsNoHandOverIsRefused)
{
    UDeclar d;
    TViewerHandOver got;
    // Empty text, a JSON array and an object with no data root are all refused.
    EXPECT_FALSE(DecodeHandOver("", d, got));
    EXPECT_FALSE(DecodeHandOver("[1, 2]", d, got));
    EXPECT_FALSE(DecodeHandOver(R"({"exeDir": "/opt/k5/"})", d, got)); // no data root
}

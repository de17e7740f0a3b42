// Backup and restore from the main window, the viewer's autostart entry and
// the command that starts the viewer.
#include "addressbook/BackupCommands.h"
#include "FolderSnapshot.h"
#include "MainFixture.h"
#include "ScopedEnv.h"
#include "StepFailure.h"
#include "addressbook/StartUp.h"
#include "platform/AutoStart.h"
#include "platform/FileCopy.h"
#include "platform/FileWrite.h"
#include "platform/Processes.h"
#include "shared/BackupSet.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/HelpContext.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QToolButton>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Each call encodes one contact record; the tests join several of them to build a contact file as
// Open and MakeSet write it.
QByteArray Contact(qint32 numFiche, const char* nom, bool prive = false)
{
    TDataPerso p;
    p.NumFiche = numFiche;
    p.Nom = QString::fromLatin1(nom);
    p.Prive = prive;
    // All three date-index links are set to -1, as CardFixture's AddContact does for a contact
    // with no date-index entry.
    p.NumRecAniv = p.NumRecFete = p.NumRecAutre = -1;
    return p.encode();
}

// The next file dialog answered with Path (a folder or a file), or cancelled
// for an empty one; HelpId gets the main window's help id while it is open.
void ChooseNext(const QString& path, QWidget* main = nullptr, int* helpId = nullptr)
{
    // The answer is queued before the command that opens the dialog is triggered. The lambda
    // copies the pointer helpId, so the int it points to must still be alive when the dialog
    // opens.
    AnswerNextModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The help id is read while the dialog is modal, so a test can compare it with the values
        // before and after the command.
        if (helpId) *helpId = HelpContext(main);
        // An empty path rejects the dialog; the backup and restore commands treat that as a
        // cancel.
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed as a user would, whole: the dialog's list of the folder is
        // filled in the background and may not show the file yet.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

class BackupCommands : public ::testing::Test
{
protected:
    // The main window over the contacts given (the first one private), the
    // password entry answered by AskPassWord.
    void Open(const QByteArray& contacts)
    {
        // The contact file and a tips file with one entry are written before MakeMain, so the
        // window starts over them.
        w.QuietSettings();
        ASSERT_TRUE(WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), contacts));
        ASSERT_TRUE(WriteFileBytes(w.Persodat() + QStringLiteral("Astuces.fic"), TipsImage({"actuelle"})));
        // A password record with an empty password is written only when none exists yet. A test
        // that writes its own record before calling Open keeps that record.
        if (!QFileInfo::exists(w.Persodat() + QStringLiteral("Kestrova.cfg")))
            w.PassWordFile(MakePassWordRecord(QString(), 3));
        TRepertoireHooks hooks;
        TStartHooks startHooks;
        AddBackupHooks(hooks, startHooks);
        // Each password request is counted in Asked. An empty PassWordAnswer cancels; otherwise
        // EnterPassWord picks mrOk or mrNone.
        hooks.AskPassWord = [this](TFiche_Repertoire& main, int) {
            ++Asked;
            if (PassWordAnswer.isEmpty()) return int(mrCancel);
            return EnterPassWord(main.Decl(), PassWordAnswer) ? int(mrOk) : int(mrNone);
        };
        main = w.MakeMain(hooks);
        // CreateRunForms needs the main window, so it runs only after MakeMain.
        startHooks.CreateRunForms(*main);
        ASSERT_TRUE(w.ShowAndActivate(*main));
        // Boxes shown during start-up are dropped, so each test counts only the messages of its
        // own commands.
        w.messages.Boxes.clear();
    }

    // A set in Folder/Kesbk_1/ with its pointer Folder/Kesbk_1.kbk.
    QString MakeSet(const QByteArray& contacts, const QByteArray& ini = "[Options]\r\nBackColor=255\r\n")
    {
        const QString folder = w.env.TempDir() + QStringLiteral("Cle/");
        const QString set = folder + QStringLiteral("Kesbk_1/");
        // The set holds its contact file under Persodat/ and its settings file at its root; the
        // default settings give BackColor=255, which a restore test reads back as OptBackColor.
        EXPECT_TRUE(WriteFileBytes(set + QStringLiteral("Persodat/Filepers.fic"), contacts));
        EXPECT_TRUE(WriteFileBytes(set + QStringLiteral("Kestrova.ini"), ini));
        const QString pointer = folder + QStringLiteral("Kesbk_1.kbk");
        // The pointer's line is built from the set folder and the mount point of the pointer file,
        // then written in the pointer file's format.
        EXPECT_TRUE(WriteFileBytes(pointer, PointerFileBytes(PointerLine(set, MountPointOf(pointer)))));
        return pointer;
    }

    // A restore of Open(Contact(1, "BERNARD")) that failed: said after the
    // question, the data root as it was, the contact still listed.
    void ExpectRestoreFailed(const QMap<QString, QByteArray>& before)
    {
        // Exactly two boxes are expected: the confirmation question first, then the warning.
        ASSERT_EQ(w.messages.Boxes.size(), 2);
        EXPECT_EQ(w.messages.Boxes[1].Routine, u"ShowWarning");
        EXPECT_TRUE(w.messages.Boxes[1].Text.startsWith(
            QStringLiteral("Il y a eut une erreur pendant la restauration.")));
        EXPECT_TRUE(w.messages.Boxes[1].Text.endsWith(
            QStringLiteral("Vos fiches actuelles n'ont pas été modifiées.")));
        // Equal snapshots mean that every file under the data root is unchanged, byte for byte.
        EXPECT_EQ(FolderSnapshot(w.DataRoot()), before);
        EXPECT_EQ(Names(), QStringList({"BERNARD/1"}));
        // The contact file is still open, so the window keeps working over the old data.
        EXPECT_TRUE(w.d().PersoFile.IsOpen());
    }

    void Restore(const QString& pointer, int answer)
    {
        // The dialog's answer and the question's answer are both queued before the trigger,
        // because both are modal and open while the action runs.
        ChooseNext(pointer);
        w.messages.Answer(answer);
        main->Action(QStringLiteral("M_Restaure"))->trigger();
    }

    QStringList Names() { return ListedNames(*main); }
    QStringList Texts()
    {
        QStringList texts;
        for (const TMessageRequest& r : w.messages.Boxes)
            texts << r.Text;
        return texts;
    }

    TMainWorld w;
    // Declared after w because its initializer reads w.env. For the fixture's lifetime the
    // autostart entry written by the main window goes under this temp folder.
    TScopedEnv config{"XDG_CONFIG_HOME", (w.env.TempDir() + QStringLiteral("config")).toUtf8()};
    std::unique_ptr<TFiche_Repertoire> main;
    // Asked counts requests made both during Open and during the restore.
    int Asked = 0;
    QString PassWordAnswer;
};

} // namespace

// ---- Backup -------------------------------------------------------------------------

TEST_F(BackupCommands, BackupHoldsTheSettingsAsTheyAreInMemory)
{
    Open(Contact(1, "BERNARD"));
    // Only the in-memory option changes, so FormatTel=1 in the set's settings shows that the
    // backup writes the settings from memory, not from the settings file.
    w.d().OptFormatTel = true; // changed this run, not yet written
    const QString folder = w.env.TempDir() + QStringLiteral("Sauvegardes");
    ASSERT_TRUE(QDir().mkpath(folder));
    const int before = HelpContext(main.get());
    int during = 0;
    ChooseNext(folder, main.get(), &during);
    main->Action(QStringLiteral("M_Sauve"))->trigger();

    // While the folder dialog is open the help id must be the value asserted here. Afterwards it
    // must be back to the value read before the command.
    EXPECT_EQ(during, 43);
    EXPECT_EQ(HelpContext(main.get()), before);
    EXPECT_EQ(Texts(), QStringList({"La sauvegarde a été effectuée avec succès."}));
    // The set folder Kesbk_1 is created inside the chosen folder, and its pointer Kesbk_1.kbk
    // beside it.
    EXPECT_TRUE(ReadFileBytes(folder + QStringLiteral("/Kesbk_1/Kestrova.ini")).contains("FormatTel=1"));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("/Kesbk_1/Persodat/Filepers.fic")),
              Contact(1, "BERNARD"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Kesbk_1.kbk")));
}

TEST_F(BackupCommands, BackupCancelledWritesNothing)
{
    Open(Contact(1, "BERNARD"));
    const auto before = FolderSnapshot(w.DocumentsDir);
    ChooseNext(QString());
    main->Action(QStringLiteral("M_Sauve"))->trigger();
    // A cancelled backup shows no message at all.
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
    // Not even the settings are written.
    EXPECT_EQ(FolderSnapshot(w.DocumentsDir), before);
}

TEST_F(BackupCommands, FailedBackupSaysSoAndLeavesNoPointer)
{
    Open(Contact(1, "BERNARD"));
    const QString folder = w.env.TempDir() + QStringLiteral("Sauvegardes");
    ASSERT_TRUE(QDir().mkpath(folder));
    // While copies is alive, every copy made through the file copier returns this result naming
    // the source file. The real copier comes back at the end of the test.
    const platform::TScopedHook<platform::TCopyResult(const QString&, const QString&, quint16,
                                                      const platform::TAskReplace&)>
        copies(platform::FileCopier(),
               [](const QString& from, const QString&, quint16, const platform::TAskReplace&) {
                   return platform::TCopyResult{false, false, from};
               });
    ChooseNext(folder);
    main->Action(QStringLiteral("M_Sauve"))->trigger();
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowWarning");
    EXPECT_TRUE(
        w.messages.Boxes[0].Text.startsWith(QStringLiteral("Il y a eut une erreur pendant la sauvegarde.")));
    // The chosen folder must stay empty: neither a set folder nor a pointer is left behind.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(BackupCommands, BackupWhoseCopyCannotReachTheDiskSaysSoAndLeavesNothing)
{
    Open(Contact(1, "BERNARD"));
    const QString folder = w.env.TempDir() + QStringLiteral("Sauvegardes");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The copy of the contact file into the set is written but never reaches the disk.
    const platform::TScopedHook<bool(QFileDevice&)> flushes(platform::DiskFlusher(), [](QFileDevice& file) {
        // The flush fails only for the set's copy of the contact file. Every other file goes
        // through the real system flush, so only that one copy is unconfirmed.
        return !file.fileName().contains(QLatin1String("Sauvegardes/Kesbk_1/Persodat/Filepers.fic")) &&
               platform::SystemFlushToDisk(file);
    });
    ChooseNext(folder);
    main->Action(QStringLiteral("M_Sauve"))->trigger();
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_TRUE(
        w.messages.Boxes[0].Text.startsWith(QStringLiteral("Il y a eut une erreur pendant la sauvegarde.")));
    // The set's files were written, yet the folder is empty afterwards, so the partly made set was
    // removed.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

// ---- Restore ------------------------------------------------------------------------

TEST_F(BackupCommands, RestoreAnsweredNoChangesNothing)
{
    Open(Contact(1, "BERNARD"));
    const QString pointer = MakeSet(Contact(1, "RESTAURE"));
    const auto before = FolderSnapshot(w.DataRoot());
    Restore(pointer, mrNo);
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    // The question separates its lines with \r\r.
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Attention toutes les fiches actuelles vont être remplacées par la "
                                        u"restauration.\r\rEtes-vous sûr de vouloir continuer ?");
    // Answering No leaves every file under the data root as it was.
    EXPECT_EQ(FolderSnapshot(w.DataRoot()), before);
    EXPECT_EQ(Names(), QStringList({"BERNARD/1"}));
}

TEST_F(BackupCommands, RestoreBringsBackTheSetsContactsSettingsAndTips)
{
    Open(Contact(1, "BERNARD") + Contact(2, "DUPONT"));
    const QString pointer = MakeSet(Contact(1, "RESTAURE"));
    // Neither the set nor the data folder has a tips file any more.
    w.d().AstucesFile.Close();
    ASSERT_TRUE(QFile::remove(w.Persodat() + QStringLiteral("Astuces.fic")));
    Restore(pointer, mrYes);

    EXPECT_EQ(Texts().constLast(), u"La restauration a été effectuée avec succès.");
    EXPECT_EQ(Names(), QStringList({"RESTAURE/1"}));
    // The count label follows the restored file: one contact.
    EXPECT_EQ(main->L_NumFiches()->text(), u"1");
    EXPECT_TRUE(w.d().PersoFile.IsOpen());
    EXPECT_EQ(w.d().PersoFile.Count(), 1);
    EXPECT_EQ(w.d().OptBackColor, 255u);
    EXPECT_EQ(ReadFileBytes(w.Persodat() + QStringLiteral("Astuces.fic")),
              ReadFileBytes(w.ProgramDir + QStringLiteral("Prgdat/Astuces.sav")));
}

TEST_F(BackupCommands, InvalidSetLeavesTheDataAsItWasAndSaysSo)
{
    Open(Contact(1, "BERNARD"));
    // A set without its settings file.
    const QString pointer = MakeSet(Contact(1, "RESTAURE"));
    // Without its settings file the set is refused, and the current data must be kept.
    ASSERT_TRUE(QFile::remove(w.env.TempDir() + QStringLiteral("Cle/Kesbk_1/Kestrova.ini")));
    const auto before = FolderSnapshot(w.DataRoot());
    Restore(pointer, mrYes);
    ExpectRestoreFailed(before);
}

TEST_F(BackupCommands, RestoreWhoseCopyCannotReachTheDiskSaysSoAndChangesNothing)
{
    Open(Contact(1, "BERNARD"));
    const QString pointer = MakeSet(Contact(1, "RESTAURE"));
    const auto before = FolderSnapshot(w.DataRoot());
    {
        // The set's files are copied beside the data but never reach the disk.
        const platform::TScopedHook<bool(QFileDevice&)> flushes(
            platform::DiskFlusher(), [](QFileDevice& file) {
                // Only files inside a staging folder whose name matches this pattern fail to
                // flush; every other file uses the real flush.
                static const QRegularExpression staging(
                    QStringLiteral("/Kestrova-[0-9a-f]{8}-[0-9]+\\.tmp/"));
                return !staging.match(file.fileName()).hasMatch() && platform::SystemFlushToDisk(file);
            });
        // The hook lives only in this block, so the checks below run with the real flush again.
        Restore(pointer, mrYes);
    }
    ExpectRestoreFailed(before);
}

TEST_F(BackupCommands, PointerToNoSetChangesNothing)
{
    Open(Contact(1, "BERNARD"));
    const QString pointer = w.env.TempDir() + QStringLiteral("Kesbk_7.kbk");
    // The pointer names a folder that does not exist, and the warning must quote that path as
    // written.
    ASSERT_TRUE(WriteFileBytes(pointer, "\\Disparu\\Kesbk_7\\\r\n"));
    Restore(pointer, mrYes);
    ASSERT_EQ(w.messages.Boxes.size(), 2);
    EXPECT_TRUE(w.messages.Boxes[1].Text.contains(QStringLiteral("\\Disparu\\Kesbk_7\\")));
    EXPECT_EQ(Names(), QStringList({"BERNARD/1"}));
}

// The password entry after the restore: cancelled, or given.
class PassWordAfterRestore : public BackupCommands, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(PassWordAfterRestore, SetWithAnotherPasswordHidesItsPrivateContactsUntilItIsGiven)
{
    // The empty parameter cancels the password entry; "secret" gives the set's password.
    const QString answer = QString::fromLatin1(GetParam());
    Open(Contact(1, "BERNARD"));
    // The empty-password record written by Open means no password is asked for at start.
    ASSERT_EQ(Asked, 0); // no password at start
    ASSERT_TRUE(main->Action(QStringLiteral("M_Recupere"))->isEnabled());
    // In the set, contact 1 is private and contact 2 is public. The set's own password record is
    // written into its Persodat folder below.
    const QString pointer = MakeSet(Contact(1, "PRIVE", true) + Contact(2, "PUBLIC"));
    ASSERT_TRUE(
        WriteFileBytes(QFileInfo(pointer).absolutePath() + QStringLiteral("/Kesbk_1/Persodat/Kestrova.cfg"),
                       MakePassWordRecord(QStringLiteral("secret"), 3).encode()));
    PassWordAnswer = answer;
    Restore(pointer, mrYes);
    EXPECT_EQ(Asked, 1);
    // When the entry is cancelled, private access stays off: only the public contact is listed,
    // and both M_Recupere and the password button are disabled.
    if (answer.isEmpty()) {
        EXPECT_FALSE(w.d().PrivateAccess);
        EXPECT_EQ(Names(), QStringList({"PUBLIC/2"}));
        EXPECT_FALSE(main->Action(QStringLiteral("M_Recupere"))->isEnabled());
        EXPECT_FALSE(main->ToolButton(QStringLiteral("Bouton_PassWord"))->isEnabled());
    } else {
        EXPECT_TRUE(w.d().PrivateAccess);
        EXPECT_EQ(Names(), QStringList({"PRIVE/1", "PUBLIC/2"}));
        EXPECT_TRUE(main->Action(QStringLiteral("M_Recupere"))->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(CancelledOrGiven, PassWordAfterRestore, ::testing::Values("", "secret"));

TEST_F(BackupCommands, RestoredSetWithThePasswordGivenThisRunAsksNothing)
{
    // This record is written before Open, so Open keeps it instead of writing an empty-password
    // one.
    w.PassWordFile(MakePassWordRecord(QStringLiteral("secret"), 3));
    PassWordAnswer = QStringLiteral("secret");
    Open(Contact(1, "BERNARD"));
    // The one request comes from the start, answered with "secret".
    ASSERT_EQ(Asked, 1);
    ASSERT_TRUE(w.d().PrivateAccess);
    const QString pointer = MakeSet(Contact(1, "PRIVE", true));
    // The same password, kept with another salt.
    ASSERT_TRUE(
        WriteFileBytes(QFileInfo(pointer).absolutePath() + QStringLiteral("/Kesbk_1/Persodat/Kestrova.cfg"),
                       MakePassWordRecord(QStringLiteral("secret"), 3).encode()));
    Restore(pointer, mrYes);
    // No new request is made after the restore: the password given earlier this run, still in
    // CurrentPassWord, opens the restored record.
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(w.d().PrivateAccess);
    EXPECT_EQ(w.d().CurrentPassWord, u"secret");
    EXPECT_EQ(Names(), QStringList({"PRIVE/1"}));
}

// ---- The viewer -----------------------------------------------------------------------

TEST_F(BackupCommands, ViewerIsStartedUnlessItRuns)
{
    Open(Contact(1, "BERNARD"));
    const QString memo = w.ProgramDir + QStringLiteral("Memo");
    // The list the process hook returns is changed between triggers to cover each case.
    QStringList running = {QStringLiteral("/usr/bin/Memo"), QStringLiteral("/usr/bin/bash")};
    QList<QPair<QString, QStringList>> started;
    bool startWorks = true;
    // The lambda captures running by reference, so each trigger sees the list as it stands at that
    // moment.
    const platform::TScopedHook<QStringList()> processes(platform::ProcessLister(),
                                                         [&running] { return running; });
    // Every start is recorded, and it succeeds or fails according to startWorks.
    const platform::TScopedHook<bool(const QString&, const QStringList&)> starter(
        platform::ProgramStarter(), [&](const QString& program, const QStringList& arguments) {
            started.append({program, arguments});
            return startWorks;
        });

    // Another program of that name is not ours.
    main->Action(QStringLiteral("M_AfficherAlerte"))->trigger();
    ASSERT_EQ(started.size(), 1);
    // The viewer is started from the program folder, with no arguments and without any message.
    EXPECT_EQ(started[0].first, memo);
    EXPECT_TRUE(started[0].second.isEmpty());
    EXPECT_TRUE(w.messages.Boxes.isEmpty());

    // Once the viewer's own path is running, no start is made and a message is shown instead.
    running << memo;
    main->Action(QStringLiteral("M_AfficherAlerte"))->trigger();
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(Texts(), QStringList({"L'alarme Kestrova est déjà lancée"}));

    // With its window open the viewer runs as the window's program.
    running.last() = w.ProgramDir + QStringLiteral("MemoAlarme");
    main->Action(QStringLiteral("M_AfficherAlerte"))->trigger();
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(Texts(),
              QStringList({"L'alarme Kestrova est déjà lancée", "L'alarme Kestrova est déjà lancée"}));

    // With nothing of the viewer running and the start failing, the failure message is the only
    // box.
    running.removeLast();
    startWorks = false;
    w.messages.Boxes.clear();
    main->Action(QStringLiteral("M_AfficherAlerte"))->trigger();
    EXPECT_EQ(Texts(), QStringList({"L'alarme Kestrova n'a pas pu être lancée !"}));
}

TEST_F(BackupCommands, MainWindowPutsTheAutostartEntryInLineWithTheViewer)
{
    Open(Contact(1, "BERNARD"));
    const QString entry = w.env.TempDir() + QStringLiteral("config/autostart/Memo5.01.desktop");
    // The entry's Exec line must hold the viewer's path in the form DesktopExecValue gives.
    EXPECT_TRUE(ReadFileBytes(entry).contains(
        ("\nExec=" + platform::DesktopExecValue(w.ProgramDir + QStringLiteral("Memo")) + "\n").toUtf8()));
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

TEST(AutoRunKey, RefusedWriteIsSaid)
{
    TTestEnv env;
    TMessageRecorder messages;
    const TScopedEnv config("XDG_CONFIG_HOME", (env.TempDir() + QStringLiteral("config")).toUtf8());
    // A plain file stands where the autostart folder should be, so the entry cannot be written.
    ASSERT_TRUE(WriteFileBytes(env.TempDir() + QStringLiteral("config/autostart"), "a file"));
    CreateAutoRunKey(env.Decl());
    // The failure shows exactly one box, through ShowWarningStd.
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, u"ShowWarningStd");
    EXPECT_EQ(messages.Boxes[0].Text, u"Impossible d'écrire dans la base de registre");
}

TEST(AutoRunKey, AnEntryWhoseReplaceFailsIsSaidAndKeptAsItWas)
{
    TTestEnv env;
    TMessageRecorder messages;
    const TScopedEnv config("XDG_CONFIG_HOME", (env.TempDir() + QStringLiteral("config")).toUtf8());
    const QString entry = env.TempDir() + QStringLiteral("config/autostart/Memo5.01.desktop");
    const QByteArray old = "[Desktop Entry]\nType=Application\nExec=\"/old/place/Memo\"\n";
    ASSERT_TRUE(WriteFileBytes(entry, old));
    // While renames is alive, replacing the existing entry fails; the warning is shown once and
    // the old bytes are kept.
    const TRenameFailure renames(0);
    CreateAutoRunKey(env.Decl());
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("ShowWarningStd:Impossible d'écrire dans la base de registre")});
    EXPECT_EQ(ReadFileBytes(entry), old);
}

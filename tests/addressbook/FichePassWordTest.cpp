// The password change dialog through its widgets: what each use of the three
// boxes writes into Kestrova.cfg, its messages, the checks of the boxes when
// they are left and at Valider, and a password file it cannot use.
#include "../shared/widgets/KeyTyping.h"
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "SoundRecorder.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "addressbook/Fiche_PassWord.h"
#include "platform/gui/Sound.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MoreEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The shipped record: no password, 3 tries.
const char* const NoPassWordHex = "00 0000000000000000 00 0000000000000000 03 00";

// The message lines are separated by \r, as the recorded box texts are compared word for word.
const QString RemovedText = QStringLiteral("Attention ! le mot de passe a été supprimé.\r"
                                           "En conséquence les fiches privées seront visibles\r"
                                           "et la modification du mot de passe accessible à tous.");
const QString InvalidText =
    QStringLiteral("Mot de passe non valide, utilisez les lettres A à Z et/ou les chiffres 0 à 9");

// Sounds are switched on so each sound the dialog plays is recorded.
class PassWordChange : public ::testing::Test
{
protected:
    PassWordChange() { d().OptPlaySound = true; }
    UDeclar& d() { return env.Decl(); }
    QString Path() { return d().PersodatDir + QStringLiteral("Kestrova.cfg"); }

    // The file and the state the start leaves with it (the password entered).
    void Start(const QByteArray& file, const QString& password = QString())
    {
        ASSERT_TRUE(WriteFileBytes(Path(), file));
        CheckSecurityFile(d());
        if (!password.isEmpty()) {
            ASSERT_TRUE(EnterPassWord(d(), password));
        }
    }
    void StartWith(const QString& password, quint8 essais)
    {
        // The record is built from the password and the tries and then encoded, so the test does
        // not depend on its bytes.
        Start(MakePassWordRecord(password, essais).encode(), password);
    }

    // Opens the dialog as the main window does, fills the boxes, clicks
    // Valider and closes it when it stayed open.
    int Run(const QString& old, const QString& neu, const QString& confirm, const QString& essais = QString())
    {
        // The handler runs once the dialog is modal and exec is blocking; exec then returns the
        // dialog's result.
        TFiche_PassWord dialog(d());
        AnswerNextModal([&](QWidget* modal) {
            auto* form = static_cast<TFiche_PassWord*>(modal);
            ShownEssais = form->E_Essais()->text();
            // TypeKeys enters the text key by key, so the boxes' key checks run as they would for
            // a user.
            TypeKeys(form->E_OldPassWord(), old);
            TypeKeys(form->E_NewPassWord(), neu);
            TypeKeys(form->E_PassWord(), confirm);
            // A null tries argument keeps the value the dialog loaded; an empty one would be
            // written into the box.
            if (!essais.isNull()) form->E_Essais()->setText(essais);
            form->Bouton_Ok()->click();
            StayedOpen = form->isVisible();
            // A refused Valider leaves the dialog open; its boxes and focus are recorded, and
            // reject then closes it so exec returns mrCancel.
            if (StayedOpen) {
                NewAfter = form->E_NewPassWord()->text();
                ConfirmAfter = form->E_PassWord()->text();
                // qWaitFor keeps processing events until the new box has the focus or the wait
                // times out.
                NewHasFocus = QTest::qWaitFor([&] { return form->E_NewPassWord()->hasFocus(); });
                form->reject();
            }
        });
        return dialog.exec();
    }

    // The file is read back as a record, so the tests can check a password against it.
    TDataPassWord Stored() { return TDataPassWord::decode(ReadFileBytes(Path()).constData()); }
    QStringList Texts() const { return messages.Texts(); }

    TTestEnv env;
    TMessageRecorder messages;
    TSoundRecorder SoundRecorder;
    QStringList& Sounds = SoundRecorder.Played;
    QString ShownEssais;
    bool StayedOpen = false;
    bool NewHasFocus = false;
    QString NewAfter;
    QString ConfirmAfter;
};

} // namespace

TEST_F(PassWordChange, WithNoPasswordEmptyBoxesWriteNothing)
{
    Start(Hex(NoPassWordHex));
    // The tries box is changed to 2, but with no password set and none given the file is left as
    // it was.
    EXPECT_EQ(Run({}, {}, {}, QStringLiteral("2")), mrOk);
    EXPECT_EQ(ShownEssais, QStringLiteral("3"));
    EXPECT_EQ(ReadFileBytes(Path()), Hex(NoPassWordHex)); // not even the tries
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Pass.wav")});
}

// The record is 20 bytes: salt length at 0, 8 salt bytes, key length at 9, 8 key bytes, tries at
// 18 and the set flag at 19; the no-password record is 00, 8 zeros, 00, 8 zeros, 03, 00.
TEST_F(PassWordChange, AFirstPasswordIsStoredAsASaltedKeyWithTheTries)
{
    Start(Hex(NoPassWordHex));
    EXPECT_EQ(Run({}, QStringLiteral("Abc1"), QStringLiteral("Abc1"), QStringLiteral("2")), mrOk);
    const QByteArray bytes = ReadFileBytes(Path());
    ASSERT_EQ(bytes.size(), 20);
    EXPECT_EQ(bytes[0], 8);  // salt
    EXPECT_EQ(bytes[9], 8);  // key
    EXPECT_EQ(bytes[18], 2); // tries
    EXPECT_EQ(bytes[19], 1); // set
    // The file contains the password in neither its typed nor its upper-case form.
    EXPECT_FALSE(bytes.contains("Abc1"));
    EXPECT_FALSE(bytes.contains("ABC1"));
    EXPECT_TRUE(CheckPassWord(Stored(), QStringLiteral("Abc1")));
    // The check is case-sensitive: "abc1" does not match "Abc1".
    EXPECT_FALSE(CheckPassWord(Stored(), QStringLiteral("abc1")));
    EXPECT_EQ(d().CurrentPassWord, QStringLiteral("Abc1"));
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

TEST_F(PassWordChange, TheRightOldPasswordChangesIt)
{
    StartWith(QStringLiteral("Abc1"), 1);
    EXPECT_EQ(Run(QStringLiteral("Abc1"), QStringLiteral("Xyz9"), QStringLiteral("Xyz9")), mrOk);
    EXPECT_TRUE(CheckPassWord(Stored(), QStringLiteral("Xyz9")));
    EXPECT_FALSE(CheckPassWord(Stored(), QStringLiteral("Abc1")));
    // With no tries given, the stored count of 1 is kept.
    EXPECT_EQ(Stored().Essais, 1);
    EXPECT_EQ(d().CurrentPassWord, QStringLiteral("Xyz9"));
    // A second change in the same run checks against the new password.
    EXPECT_EQ(Run(QStringLiteral("Xyz9"), QStringLiteral("Q2"), QStringLiteral("Q2")), mrOk);
    EXPECT_TRUE(CheckPassWord(Stored(), QStringLiteral("Q2")));
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

TEST_F(PassWordChange, AChangeThatCannotBeWrittenWholeKeepsTheOldPasswordWorking)
{
    // The new record half-written (a full disk at the flush), or not put in
    // place: the old password still opens the private contacts.
    for (const bool renameFails : {false, true}) {
        SCOPED_TRACE(renameFails ? "rename" : "flush");
        StartWith(QStringLiteral("Abc1"), 2);
        const QByteArray before = ReadFileBytes(Path());
        {
            // Each round makes one of the two write steps fail, as SCOPED_TRACE names it; both
            // failures end when the block ends.
            const TFlushFailure flush(renameFails ? -1 : 0);
            const TRenameFailure rename(renameFails ? 0 : -1);
            EXPECT_EQ(Run(QStringLiteral("Abc1"), QStringLiteral("Xyz9"), QStringLiteral("Xyz9")), mrNo);
        }
        // The file is byte for byte as before, and no Kestrova.cfg.* file is left beside it.
        EXPECT_EQ(ReadFileBytes(Path()), before);
        EXPECT_TRUE(CheckPassWord(Stored(), QStringLiteral("Abc1")));
        EXPECT_TRUE(
            QDir(d().PersodatDir).entryList({QStringLiteral("Kestrova.cfg.*")}, QDir::Files).isEmpty());
        ASSERT_EQ(Texts().size(), 1);
        EXPECT_TRUE(Texts()[0].endsWith(QStringLiteral("Le mot de passe n'a pas été modifié !")));
        messages.Boxes.clear();
    }
}

TEST_F(PassWordChange, AWrongOldPasswordClosesWithNothingWritten)
{
    StartWith(QStringLiteral("Abc1"), 2);
    const QByteArray before = ReadFileBytes(Path());
    // Lowercase, empty and a shorter prefix are all refused.
    for (const char* old : {"abc1", "", "Abc"}) {
        messages.Boxes.clear();
        Sounds.clear();
        EXPECT_EQ(Run(QString::fromLatin1(old), QStringLiteral("Xyz9"), QStringLiteral("Xyz9")), mrNo) << old;
        // A wrong old password closes the dialog with mrNo instead of leaving it open for another
        // try.
        EXPECT_FALSE(StayedOpen);
        EXPECT_EQ(ReadFileBytes(Path()), before);
        EXPECT_EQ(Texts(), QStringList{QStringLiteral(
                               "ShowError:Ancien mot de passe non valide !\rLe mot de passe n'a "
                               "pas été modifié !")});
        EXPECT_EQ(Sounds, QStringList{QStringLiteral("Haha.wav")});
    }
    EXPECT_EQ(d().CurrentPassWord, QStringLiteral("Abc1"));
}

TEST_F(PassWordChange, TheCurrentPasswordAndEmptyNewBoxesRemoveIt)
{
    StartWith(QStringLiteral("Abc1"), 2);
    EXPECT_EQ(Run(QStringLiteral("Abc1"), {}, {}, QStringLiteral("3")), mrOk);
    // Removing the password writes exactly the no-password record; tries 3 matches the 03 in that
    // record.
    EXPECT_EQ(ReadFileBytes(Path()), Hex(NoPassWordHex));
    EXPECT_TRUE(d().CurrentPassWord.isEmpty());
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:") + RemovedText});
    // Without a password, the empty old box is the right one again.
    messages.Boxes.clear();
    // With CurrentPassWord empty, an empty old box is accepted.
    EXPECT_EQ(Run({}, QStringLiteral("New1"), QStringLiteral("New1")), mrOk);
    EXPECT_TRUE(CheckPassWord(Stored(), QStringLiteral("New1")));
}

TEST_F(PassWordChange, TheTriesAreSavedWithTheRetypedPassword)
{
    StartWith(QStringLiteral("Abc1"), 1);
    EXPECT_EQ(
        Run(QStringLiteral("Abc1"), QStringLiteral("Abc1"), QStringLiteral("Abc1"), QStringLiteral("3")),
        mrOk);
    // Typing the same password again is what saves the new tries: byte 18 becomes 3.
    EXPECT_EQ(ReadFileBytes(Path())[18], 3);
    EXPECT_TRUE(CheckPassWord(Stored(), QStringLiteral("Abc1")));
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

TEST_F(PassWordChange, DifferentNewBoxesKeepTheDialogOpenAndEmptyThem)
{
    StartWith(QStringLiteral("Abc1"), 2);
    const QByteArray before = ReadFileBytes(Path());
    EXPECT_EQ(Run(QStringLiteral("Abc1"), QStringLiteral("Xyz9"), QStringLiteral("Xyz8")), mrCancel);
    EXPECT_TRUE(StayedOpen);
    // On a mismatch both new boxes are emptied and the focus returns to the first of them.
    EXPECT_EQ(NewAfter, QString());
    EXPECT_EQ(ConfirmAfter, QString());
    EXPECT_TRUE(NewHasFocus);
    EXPECT_EQ(ReadFileBytes(Path()), before);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral(
                           "ShowWarning:Confirmation différente du 1er mot de passe, Veuillez réessayer !")});
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Haha.wav")});
}

TEST_F(PassWordChange, ANewPasswordOfOtherCharactersIsRefusedAtValider)
{
    // Reached without leaving the box (a mnemonic): Valider checks it again.
    StartWith(QStringLiteral("Abc1"), 2);
    const QByteArray before = ReadFileBytes(Path());
    // A space, an accented letter and a hyphen are each refused; Valider checks again what the box
    // check did not see.
    for (const char* bad : {"ab c", "Abé1", "a-b"}) {
        messages.Boxes.clear();
        EXPECT_EQ(Run(QStringLiteral("Abc1"), QString::fromUtf8(bad), QString::fromUtf8(bad)), mrCancel)
            << bad;
        EXPECT_TRUE(StayedOpen);
        EXPECT_TRUE(NewHasFocus);
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:") + InvalidText});
        EXPECT_EQ(ReadFileBytes(Path()), before);
    }
}

TEST(ControlPass, TakesDigitsAndPlainLettersOnly)
{
    // An empty password passes; only the ASCII letters A–Z and a–z and the digits 0–9 do, so "é",
    // "ß", "_", ".", a space and the full-width "Ａ" fail.
    EXPECT_TRUE(ControlPass(QString()));
    EXPECT_TRUE(ControlPass(QStringLiteral("09azAZ")));
    for (const char* bad : {" ", "a b", "é", "ß", "a_1", "1.2", "Ａ"})
        EXPECT_FALSE(ControlPass(QString::fromUtf8(bad))) << bad;
}

TEST_F(PassWordChange, LeavingTheNewBoxWithOtherCharactersWarnsAndComesBack)
{
    StartWith(QStringLiteral("Abc1"), 2);
    ASSERT_TRUE(d().SecurityFile.Exists());
    TFiche_PassWord dialog(d());
    // OuvreFichier opens the security file, as the dialog needs, before it is shown without exec.
    ASSERT_TRUE(dialog.OuvreFichier());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (const char* text : {"ab c", "a0Z9"}) {
        messages.Boxes.clear();
        dialog.E_NewPassWord()->setFocus();
        dialog.E_NewPassWord()->setText(QString::fromUtf8(text));
        // Tab out of the new box: bad text raises the warning and the focus comes back; "a0Z9"
        // passes and the focus moves on.
        QTest::keyClick(dialog.E_NewPassWord(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const bool good = QByteArray(text) == "a0Z9";
        EXPECT_EQ(Texts(), good ? QStringList() : QStringList{QStringLiteral("ShowWarning:") + InvalidText})
            << text;
        EXPECT_EQ(dialog.E_NewPassWord()->hasFocus(), !good) << text;
    }
}

TEST_F(PassWordChange, TheTriesBoxStaysWithinOneToThree)
{
    Start(Hex(NoPassWordHex));
    TFiche_PassWord dialog(d());
    ASSERT_TRUE(dialog.OuvreFichier());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    TMoreEdit* essais = dialog.E_Essais();
    const struct
    {
        const char* Typed;
        const char* Shown;
    } cases[] = {{"7", "3"}, {"0", "1"}, {"", "1"}, {"2", "2"}};
    for (const auto& c : cases) {
        essais->setFocus();
        essais->clear();
        TypeKeys(essais, QString::fromLatin1(c.Typed));
        QTest::keyClick(essais, Qt::Key_Tab);
        EXPECT_EQ(essais->text(), QString::fromLatin1(c.Shown)) << c.Typed;
    }
    auto* up = dialog.findChild<QToolButton*>(QStringLiteral("MinMax_Up"));
    auto* down = dialog.findChild<QToolButton*>(QStringLiteral("MinMax_Down"));
    // From 2, two ups stop at 3; three downs from 3 go 2, 1 and then stay at 1.
    up->click();
    up->click();
    EXPECT_EQ(essais->text(), QStringLiteral("3"));
    for (int i = 0; i < 3; ++i)
        down->click();
    EXPECT_EQ(essais->text(), QStringLiteral("1"));
}

TEST_F(PassWordChange, AMissingOrDamagedFileIsReportedBeforeTheDialogShows)
{
    QByteArray cutSalt = MakePassWordRecord(QStringLiteral("Abc1"), 2).encode();
    // A salt length of 7 instead of 8 makes the record unreadable.
    cutSalt[0] = 7;
    const struct
    {
        const char* Name;
        QByteArray File;
    } cases[] = {{"missing", QByteArray()}, {"short", QByteArray(19, '\0')}, {"cut salt", cutSalt}};
    for (const auto& c : cases) {
        QFile::remove(Path());
        if (!c.File.isNull()) {
            ASSERT_TRUE(WriteFileBytes(Path(), c.File));
        }
        messages.Boxes.clear();
        TFiche_PassWord dialog(d());
        TModalCatcher catcher; // the dialog ends before it shows, so there is nothing to catch
        // Each damaged case ends exec with mrNo before the dialog shows, and leaves the file
        // closed and unchanged.
        EXPECT_EQ(dialog.exec(), mrNo) << c.Name;
        EXPECT_TRUE(catcher.Caught.isEmpty()) << c.Name;
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:") + BadSecurityFileMessage()}) << c.Name;
        EXPECT_FALSE(d().SecurityFile.IsOpen());
        EXPECT_EQ(ReadFileBytes(Path()), c.File) << c.Name;
    }
}

TEST_F(PassWordChange, HelpIdAndTheFileClosedWithTheDialog)
{
    StartWith(QStringLiteral("Abc1"), 2);
    TFiche_PassWord dialog(d());
    // The dialog's help context is 36.
    EXPECT_EQ(HelpContext(&dialog), 36);
    bool openWhileShown = false;
    AnswerNextModal([&](QWidget* modal) {
        // The security file is open while the dialog is shown and is closed when it ends.
        openWhileShown = d().SecurityFile.IsOpen();
        static_cast<TFiche_PassWord*>(modal)->Bouton_Cancel()->click();
    });
    EXPECT_EQ(dialog.exec(), mrCancel);
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(d().SecurityFile.IsOpen());
}

TEST_F(PassWordChange, EnterMovesThroughTheBoxesAndPressesValider)
{
    Start(Hex(NoPassWordHex));
    TFiche_PassWord dialog(d());
    QStringList focusPath;
    AnswerNextModal([&](QWidget* modal) {
        QApplication::setActiveWindow(modal);
        // Old box empty, then the new password twice, the tries kept.
        for (const char* text : {"", "Abc1", "Abc1", "", ""}) {
            QWidget* focus = QApplication::focusWidget();
            focusPath << (focus ? focus->objectName() : QString());
            TypeKeys(focus, QString::fromLatin1(text));
            QTest::keyClick(focus, Qt::Key_Return);
            QCoreApplication::processEvents();
            // Once Valider has closed the dialog the loop stops; the close after the loop is for a
            // run where it stayed open.
            if (!modal->isVisible()) break;
        }
        if (modal->isVisible()) modal->close();
    });
    EXPECT_EQ(dialog.exec(), mrOk);
    // Return moves the focus old → new → confirm → tries → Valider, in that order.
    EXPECT_EQ(focusPath, (QStringList{QStringLiteral("E_OldPassWord"), QStringLiteral("E_NewPassWord"),
                                      QStringLiteral("E_PassWord"), QStringLiteral("E_Essais"),
                                      QStringLiteral("Bouton_Ok")}));
    EXPECT_TRUE(CheckPassWord(Stored(), QStringLiteral("Abc1")));
}

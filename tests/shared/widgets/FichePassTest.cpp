// The password entry through its widgets: the right password, the wrong one
// with the tries left, Cancel, and a password record that cannot be used.
#include "KeyTyping.h"
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "SoundRecorder.h"
#include "TestEnv.h"
#include "platform/gui/Sound.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/Fiche_Pass.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

class PassEntry : public ::testing::Test
{
protected:
    PassEntry()
    {
        // With sounds on, the recorder can catch which sound each outcome plays.
        d().OptPlaySound = true;
        // A stored record for the password "Abc1"; each test sees only this password unless it
        // replaces the record.
        d().DataPassWord = MakePassWordRecord(QStringLiteral("Abc1"), 3);
    }
    UDeclar& d() { return env.Decl(); }

    // Shows the dialog with Tag, types Text and clicks Valider.
    int Enter(const QString& text, int tag = 2)
    {
        // A fresh dialog for each call; its result and the box's text are read after the click.
        TFiche_Pass dialog(d());
        // The tag picks the ending of the warning, as the table under Tags shows.
        dialog.SetTag(tag);
        dialog.show();
        TypeKeys(dialog.E_NewPassWord(), text);
        dialog.Bouton_Ok()->click();
        // Read after validation, to check that the box has been emptied.
        Typed = dialog.E_NewPassWord()->text();
        return dialog.result();
    }

    TTestEnv env;
    TMessageRecorder messages;
    TSoundRecorder SoundRecorder;
    QStringList& Sounds = SoundRecorder.Played;
    QString Typed;
};

struct TTagCase
{
    int Tag;
    const char* Ending;
};

void PrintTo(const TTagCase& c, std::ostream* os)
{
    *os << "tag " << c.Tag;
}

class WrongPassWord : public PassEntry, public ::testing::WithParamInterface<TTagCase>
{
};

} // namespace

TEST_F(PassEntry, TheRightPasswordIsOkAndKeptForTheRun)
{
    EXPECT_EQ(Enter(QStringLiteral("Abc1")), mrOk);
    EXPECT_EQ(d().CurrentPassWord, QStringLiteral("Abc1"));
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Pass.wav")});
    // An empty Typed shows the box was cleared after a successful entry.
    EXPECT_EQ(Typed, QString()); // the box does not keep the password
}

TEST_F(PassEntry, TheComparisonRespectsCase)
{
    // Changing only the case of letters still gives mrRetry and sets no current password.
    EXPECT_EQ(Enter(QStringLiteral("ABC1")), mrRetry);
    EXPECT_EQ(Enter(QStringLiteral("abc1")), mrRetry);
    EXPECT_EQ(d().CurrentPassWord, QString());
}

TEST_P(WrongPassWord, IsRetryWithTheTriesLeft)
{
    const TTagCase c = GetParam();
    EXPECT_EQ(Enter(QStringLiteral("xyz"), c.Tag), mrRetry);
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowWarning"));
    EXPECT_EQ(messages.Boxes[0].Text,
              QStringLiteral("Le mot de passe n'est pas valide !\r\r") + QString::fromUtf8(c.Ending));
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Haha.wav")});
    EXPECT_EQ(Typed, QString());
    EXPECT_EQ(d().CurrentPassWord, QString());
}

// Tag 2 gives "2 essais" and tag 1 the singular; tags 0 and -1 both give the last-try sentence.
INSTANTIATE_TEST_SUITE_P(Tags, WrongPassWord,
                         ::testing::Values(TTagCase{2, "Il vous reste encore 2 essais"},
                                           TTagCase{1, "Il vous reste encore 1 essai"},
                                           TTagCase{0, "C'était votre dernier essai !"},
                                           TTagCase{-1, "C'était votre dernier essai !"}));

TEST_F(PassEntry, CancelAndEscapeGiveUpWithTheirSound)
{
    // Runs once with the Cancel button and once with Escape, expecting the same outcome and sound
    // from both.
    for (const bool escape : {false, true}) {
        Sounds.clear();
        TFiche_Pass dialog(d());
        dialog.show();
        TypeKeys(dialog.E_NewPassWord(), QStringLiteral("Abc1"));
        if (escape)
            QTest::keyClick(dialog.E_NewPassWord(), Qt::Key_Escape);
        else
            dialog.Bouton_Cancel()->click();
        EXPECT_EQ(dialog.result(), mrCancel) << escape;
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(Sounds, QStringList{QStringLiteral("Cancel.wav")});
        EXPECT_EQ(d().CurrentPassWord, QString());
    }
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

TEST_F(PassEntry, ShownModallyItStartsEmptyAndEnterValidates)
{
    TFiche_Pass dialog(d());
    dialog.E_NewPassWord()->setText(QStringLiteral("left over"));
    QString shownText = QStringLiteral("?");
    // The callback runs once the dialog is up modally; it records the box text, waits for focus so
    // that the keys reach the box, then validates with Return.
    AnswerNextModal([&](QWidget* modal) {
        auto* box = modal->findChild<QLineEdit*>(QStringLiteral("E_NewPassWord"));
        shownText = box->text();
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        TypeKeys(box, QStringLiteral("Abc1"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), mrOk);
    // The text set before exec does not survive into the shown dialog.
    EXPECT_EQ(shownText, QString());
}

TEST_F(PassEntry, AnUnusableRecordIsReportedWithoutShowingTheDialog)
{
    // What the start leaves when the file was missing or unreadable, and a
    // record whose salt was cut.
    TDataPassWord locked;
    // Active with one try and no password, as the comment above describes.
    locked.Actif = true;
    locked.Essais = 1;
    TDataPassWord cut = d().DataPassWord;
    // Drops the last character of the stored password.
    cut.PassWord.chop(1);
    for (const TDataPassWord& rec : {locked, cut}) {
        messages.Boxes.clear();
        d().DataPassWord = rec;
        TFiche_Pass dialog(d());
        // exec returns mrNo without showing the dialog, and exactly one message is expected, the
        // bad security file text.
        EXPECT_EQ(dialog.exec(), mrNo);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(messages.Boxes.size(), 1);
        EXPECT_EQ(messages.Boxes[0].Text, BadSecurityFileMessage());
    }
}

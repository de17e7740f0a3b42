// The start-up password prompt with the real entry dialog, and the password
// command of the main window.
#include "addressbook/PassWordPrompt.h"
#include "../shared/widgets/KeyTyping.h"
#include "MainFixture.h"
#include "addressbook/Fiche_PassWord.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/Fiche_Pass.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Answers the coming entry dialogs in turn: a text is typed and validated,
// a null text presses Annuler. Each dialog shown is counted.
void AnswerPrompts(QStringList answers, int& shown)
{
    // Each handler arms the next answer before clicking, so the following prompt, which can open
    // while the click is being handled, finds its answer waiting. The remaining answers are
    // captured by value, so each handler holds its own tail of the list.
    if (answers.isEmpty()) return;
    const QString answer = answers.takeFirst();
    AnswerNextModal([answers, answer, &shown](QWidget* modal) {
        auto* dialog = qobject_cast<TFiche_Pass*>(modal);
        // Any other modal is closed without being counted, and the remaining answers are then
        // dropped.
        if (!dialog) {
            modal->close();
            return;
        }
        ++shown;
        AnswerPrompts(answers, shown);
        // A null QString presses Annuler. An empty but non-null text would still be typed and
        // validated.
        if (answer.isNull()) {
            dialog->Bouton_Cancel()->click();
        } else {
            TypeKeys(dialog->E_NewPassWord(), answer);
            dialog->Bouton_Ok()->click();
        }
    });
}

struct TPromptCase
{
    const char* Name;
    QStringList Answers;
    bool Access;
    QStringList Warnings;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TPromptCase& c, std::ostream* os)
{
    *os << c.Name;
}

class StartPrompt : public ::testing::TestWithParam<TPromptCase>
{
};

// The head shared by every wrong-password warning; the text about the tries left follows it.
const QString Wrong = QStringLiteral("Le mot de passe n'est pas valide !\r\r");

} // namespace

TEST_P(StartPrompt, PrivateContactsOpenOnlyWithThePasswordWithinThreeTries)
{
    const TPromptCase c = GetParam();
    TMainWorld w;
    w.QuietSettings();
    // The stored password is "Abc1", with three tries.
    w.PassWordFile(MakePassWordRecord(QStringLiteral("Abc1"), 3));
    TRepertoireHooks hooks;
    // These hooks add the password prompt to the main window's start-up.
    AddPassWordHooks(hooks);
    int shown = 0;
    AnswerPrompts(c.Answers, shown);
    auto main = w.MakeMain(hooks);
    ASSERT_TRUE(w.ShowAndActivate(*main));
    // One dialog appears per answer. "RightAtTheSecond" stops at the correct answer, and "abc1" is
    // refused, so case matters.
    EXPECT_EQ(shown, c.Answers.size());
    EXPECT_EQ(w.d().PrivateAccess, c.Access);
    EXPECT_EQ(w.d().CurrentPassWord, c.Access ? QStringLiteral("Abc1") : QString());
    // The password command is enabled only when access was granted.
    EXPECT_EQ(main->Action(QStringLiteral("M_PassWord"))->isEnabled(), c.Access);
    QStringList warnings;
    for (const TMessageRequest& box : w.messages.Boxes)
        warnings << box.Text;
    EXPECT_EQ(warnings, c.Warnings);
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartPrompt,
    ::testing::Values(TPromptCase{"RightAtTheSecond",
                                  {QStringLiteral("abc1"), QStringLiteral("Abc1")},
                                  true,
                                  {Wrong + QStringLiteral("Il vous reste encore 2 essais")}},
                      TPromptCase{"AllWrong",
                                  {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                  false,
                                  {Wrong + QStringLiteral("Il vous reste encore 2 essais"),
                                   Wrong + QStringLiteral("Il vous reste encore 1 essai"),
                                   Wrong + QStringLiteral("C'était votre dernier essai !")}},
                      TPromptCase{"CancelAtTheFirst", {QString()}, false, {}}),
    [](const ::testing::TestParamInfo<TPromptCase>& info) { return std::string(info.param.Name); });

TEST(PassWordCommand, MenuAndToolButtonOpenTheChangeDialogAtTheScreensCentre)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    main->move(0, 0);                      // a main window away from the screen's middle
    ASSERT_TRUE(w.ShowAndActivate(*main)); // no password: access, commands enabled
    ASSERT_TRUE(main->Action(QStringLiteral("M_PassWord"))->isEnabled());

    QString opened;
    AnswerNextModal([&](QWidget* modal) {
        opened = modal->objectName();
        // The change dialog is centred on the screen, not on the main window moved into the
        // corner.
        ExpectScreenCentred(modal, main.get());
        auto* dialog = static_cast<TFiche_PassWord*>(modal);
        TypeKeys(dialog->E_NewPassWord(), QStringLiteral("Abc1"));
        TypeKeys(dialog->E_PassWord(), QStringLiteral("Abc1"));
        dialog->Bouton_Ok()->click();
    });
    main->Action(QStringLiteral("M_PassWord"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("Fiche_PassWord"));
    // The new record is read back from Kestrova.cfg in the Persodat folder and checked against the
    // password typed.
    const TDataPassWord stored =
        TDataPassWord::decode(ReadFileBytes(w.Persodat() + QStringLiteral("Kestrova.cfg")).constData());
    EXPECT_TRUE(CheckPassWord(stored, QStringLiteral("Abc1")));

    opened.clear();
    AnswerNextModal([&](QWidget* modal) {
        opened = modal->objectName();
        modal->close();
    });
    // The tool button opens the same dialog as the menu.
    main->ToolButton(QStringLiteral("Bouton_PassWord"))->click();
    EXPECT_EQ(opened, QStringLiteral("Fiche_PassWord"));
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}

// The main window's memo commands and the start's memo forms.
#include "addressbook/MemoCommands.h"
#include "MainFixture.h"
#include "RecordBytes.h"
#include "memos/Fiche_ListeRdv.h"
#include "memos/Fiche_Rdv.h"
#include "memos/MemoList.h"

#include <QAction>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A one-off memo of 1 April 2024 (45383), its text in Windows-1252.
QByteArray OneOffImage()
{
    return RdvImage({.Periodicite = 7, .DateRef = 45383, .Libelle = "P\xE2q"});
}

// The main window with its memo forms, as the start makes them.
std::unique_ptr<TFiche_Repertoire> MainWithMemos(TMainWorld& w, QStringList* order = nullptr)
{
    auto main = w.MakeMain();
    TStartHooks hooks;
    // The recorder notes whether a memo form already exists when this earlier hook runs; the first
    // test expects "before", so the memo forms that AddMemoHooks adds are created only after it
    // returns.
    hooks.CreateRunForms = [order](TFiche_Repertoire& m) {
        if (order)
            *order << (m.findChild<TFiche_Rdv*>() ? QStringLiteral("after") : QStringLiteral("before"));
    };
    AddMemoHooks(hooks);
    // Calling the combined hook by hand runs the start's form creation on this window, so each
    // test gets the memo forms without going through a full start.
    hooks.CreateRunForms(*main);
    return main;
}

} // namespace

TEST(MemoCommands, TheStartCreatesTheMemoFormsAfterTheOthersOwnedByTheMainWindow)
{
    TMainWorld w;
    w.QuietSettings();
    QStringList order;
    auto main = MainWithMemos(w, &order);
    // One entry means the earlier hook ran exactly once, even after AddMemoHooks took it over.
    EXPECT_EQ(order, QStringList{QStringLiteral("before")});
    ASSERT_NE(main->findChild<TFiche_Rdv*>(), nullptr);
    ASSERT_NE(main->findChild<TFiche_ListeRdv*>(), nullptr);
    EXPECT_EQ(main->findChild<TFiche_Rdv*>()->parent(), main.get());
    EXPECT_EQ(main->findChild<TFiche_ListeRdv*>()->parent(), main.get());
    // The memo form is created hidden; it shows only when a command opens it.
    EXPECT_FALSE(main->findChild<TFiche_Rdv*>()->isVisible());
}

TEST(MemoCommands, AddAMemoFromTheMenuAndTheToolBar)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = MainWithMemos(w);
    QList<QWidget*> shown;
    bool fileOpen = false;
    // Runs while the modal form is up, so fileOpen records the memo file's state during the form
    // rather than after it.
    const auto answer = [&](QWidget* modal) {
        shown << modal;
        fileOpen = w.d().MemoFile.IsOpen();
        modal->close();
    };
    AnswerNextModal(answer);
    main->Action(QStringLiteral("M_Memo"))->trigger();
    AnswerNextModal(answer);
    main->ToolButton(QStringLiteral("Bouton_Memo"))->click();
    // Both the menu item and the tool button must open the same memo form, once each.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], main->findChild<TFiche_Rdv*>());
    EXPECT_EQ(shown[1], main->findChild<TFiche_Rdv*>());
    // Open while the form shows and closed afterwards: the command opens the memo file around the
    // modal form.
    EXPECT_TRUE(fileOpen);
    EXPECT_FALSE(w.d().MemoFile.IsOpen());
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}

TEST(MemoCommands, ShowTheMemosOnTheFileOpenedAroundTheList)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = MainWithMemos(w);
    // The memo file is written into Persodat before the command runs, so the list reads this
    // single record.
    ASSERT_TRUE(WriteFileBytes(w.Persodat() + QStringLiteral("Memo.fic"), OneOffImage()));
    QString listed;
    AnswerNextModal([&](QWidget* modal) {
        if (modal == main->findChild<TFiche_ListeRdv*>())
            listed = main->findChild<TFiche_ListeRdv*>()->Model()->Cell(1, 5);
        modal->close();
    });
    main->Action(QStringLiteral("M_ShowMemo"))->trigger();
    EXPECT_EQ(listed, QStringLiteral("Pâq"));
    EXPECT_FALSE(w.d().MemoFile.IsOpen());
}

TEST(MemoCommands, NoListWhenTheMemoFileCannotBeOpened)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = MainWithMemos(w);
    // Opening a folder as the memo file fails, which takes the command down its error path.
    ASSERT_TRUE(QDir().mkpath(w.Persodat() + QStringLiteral("Memo.fic"))); // a folder in the file's place
    TModalCatcher catcher;
    main->Action(QStringLiteral("M_ShowMemo"))->trigger(); // a list shown would be caught before this returns
    EXPECT_TRUE(catcher.Caught.isEmpty());
    // The failure shows exactly one ShowError box naming the memo file, and the file is left
    // closed.
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowError");
    EXPECT_EQ(w.messages.Boxes[0].Text,
              QStringLiteral("Impossible d'ouvrir le fichier ") + w.d().MemoFileName);
    EXPECT_FALSE(w.d().MemoFile.IsOpen());
}

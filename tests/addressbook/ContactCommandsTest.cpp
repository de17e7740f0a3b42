// The main window's commands that open the contact card, through the menu
// bar, the tool bar and the grid's pop-up menu, and the name list after them.
#include "addressbook/ContactCommands.h"
#include "MainFixture.h"
#include "addressbook/Fiche_Perso.h"
#include "addressbook/GrilleRep.h"
#include "addressbook/StartUp.h"
#include "shared/FilePerso.h"
#include "shared/ListeNoms.h"
#include "shared/MessageBoxes.h"
#include "shared/widgets/HelpContext.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class Commands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.QuietSettings();
        TRepertoireHooks hooks;
        TStartHooks startHooks;
        AddContactCardHooks(hooks, startHooks);
        main = w.MakeMain(hooks);
        // The edit window is created before CreateRunForms, which creates the card that the next
        // line finds among the main window's children.
        main->CreateF_Edition();
        startHooks.CreateRunForms(*main);
        card = main->findChild<TFiche_Perso*>();
        ASSERT_NE(card, nullptr);
        // Two contacts, one of them private.
        for (const char* nom : {"BERNARD", "MARTIN"}) {
            TDataPerso rec;
            // Numbers follow the file's count, so the contacts get 1 and 2.
            rec.NumFiche = static_cast<qint32>(w.d().PersoFile.Count()) + 1;
            rec.Nom = QString::fromLatin1(nom);
            rec.Prenom = QStringLiteral("Anne");
            // Only MARTIN is private.
            rec.Prive = rec.Nom == u"MARTIN";
            rec.NumRecAniv = rec.NumRecFete = rec.NumRecAutre = -1;
            EXPECT_TRUE(w.d().PersoFile.Append(rec));
        }
        // The records are appended before the window is shown, so the first name list holds both
        // of them.
        ASSERT_TRUE(w.ShowAndActivate(*main));
    }

    QStringList Names() { return ListedNames(*main); }
    // Row is 1-based and points at column 1 of the grid model: Select(2) picks model index (1, 1).
    void Select(int row) { main->Grille_Rep()->setCurrentIndex(main->GridModel()->index(row - 1, 1)); }
    static QLineEdit* Box(QWidget* card, const char* name)
    {
        return card->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QPushButton* Button(QWidget* card, const char* name)
    {
        return card->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    TMainWorld w;
    std::unique_ptr<TFiche_Repertoire> main;
    TFiche_Perso* card = nullptr;
};

} // namespace

TEST_F(Commands, AddFromEachPlaceSavesAndListsTheNewContact)
{
    EXPECT_EQ(Names(), QStringList({"BERNARD/1", "MARTIN/2"})); // no password: private ones shown
    // The three places are tried in turn, and each one adds a contact named NOUVEAU followed by n.
    // With two contacts already present, n runs 3, 4, 5, which also matches the record numbers
    // given.
    const std::function<void()> places[] = {
        [this] { main->Action(QStringLiteral("M_Ajouter"))->trigger(); },
        [this] { main->Action(QStringLiteral("PM_Ajouter"))->trigger(); },
        [this] { main->ToolButton(QStringLiteral("Bouton_Ajouter"))->click(); },
    };
    int n = 3;
    for (const auto& place : places) {
        const QString nom = QStringLiteral("NOUVEAU%1").arg(n);
        // The lambda captures nom by reference; it is safe because the answer runs inside place(),
        // while nom is still alive.
        AnswerNextModal([&nom](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), u"Ajouter une nouvelle fiche");
            EXPECT_EQ(HelpContext(modal), 5);
            Box(modal, "E_Nom")->setText(nom);
            Box(modal, "E_Tel1")->setText(QStringLiteral("0102"));
            Button(modal, "Bouton_Ok")->click();
        });
        place();
        EXPECT_TRUE(Names().contains(nom + QStringLiteral("/%1").arg(n))) << n;
        // After the modal closes, the shared card's title is emptied again.
        EXPECT_EQ(card->windowTitle(), QString());
        ++n;
    }
    // Two starting contacts plus three added ones give 5.
    EXPECT_EQ(main->L_NumFiches()->text(), u"5");
    EXPECT_EQ(w.d().PersoFile.Count(), 5);
}

TEST_F(Commands, TheNewItemIsMadeFromTheContactAsStored)
{
    AnswerNextModal([](QWidget* modal) {
        Box(modal, "E_Nom")->setText(QStringLiteral("   DUPUIS"));
        // This character is outside Latin-1 and is stored as '?'. The leading spaces of the name
        // are dropped.
        Box(modal, "E_Prenom")->insert(QString::fromUtf16(u"\u0141ucja"));
        Box(modal, "E_Mobile")->setText(QStringLiteral(" 0607 "));
        Button(modal, "Bouton_Ok")->click();
    });
    // PM_AjouterClick returns the card's modal result.
    EXPECT_EQ(PM_AjouterClick(*main, *card), mrOk);
    TDataPerso stored;
    // Index 2 is the third record, the one just added.
    ASSERT_TRUE(w.d().PersoFile.Read(2, stored));
    EXPECT_EQ(stored.Nom, u"DUPUIS");
    EXPECT_EQ(stored.Prenom, u"?ucja");
    // The list item is built from the stored values, so it holds what was saved rather than what
    // was typed.
    EXPECT_TRUE(main->ListeNoms().Items().contains(
        MakeNameItem(stored.Nom, stored.Prenom, stored.Tel1, stored.Mobile, stored.NumFiche)));
}

TEST_F(Commands, PrivateContactAddedWhileLockedIsSavedButNotListed)
{
    // With private access off, the private contact is still appended (3 records) but left out of
    // the list.
    w.d().PrivateAccess = false;
    AnswerNextModal([](QWidget* modal) {
        Box(modal, "E_Nom")->setText(QStringLiteral("SECRET"));
        modal->findChild<QCheckBox*>(QStringLiteral("CheckBox_Prive"))->setChecked(true);
        Button(modal, "Bouton_Ok")->click();
    });
    EXPECT_EQ(PM_AjouterClick(*main, *card), mrOk);
    EXPECT_EQ(w.d().PersoFile.Count(), 3);
    EXPECT_FALSE(Names().join(QLatin1Char(' ')).contains(QStringLiteral("SECRET")));
}

TEST_F(Commands, AddLeftWithoutSavingChangesNothing)
{
    AnswerNextModal([](QWidget* modal) { Button(modal, "Bouton_Annuler")->click(); });
    // Cancelling returns mrCancel and leaves the list as it was.
    EXPECT_EQ(PM_AjouterClick(*main, *card), mrCancel);
    EXPECT_EQ(Names(), QStringList({"BERNARD/1", "MARTIN/2"}));
}

TEST_F(Commands, ModifyReplacesTheSelectedItem)
{
    Select(2);
    AnswerNextModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), u"Modifier la fiche d'Anne MARTIN");
        EXPECT_EQ(HelpContext(modal), 35);
        EXPECT_EQ(Box(modal, "E_Nom")->text(), u"MARTIN");
        Box(modal, "E_Nom")->setText(QStringLiteral("AARON"));
        Button(modal, "Bouton_Ok")->click();
    });
    main->ToolButton(QStringLiteral("Bouton_Modifier"))->click();
    // The renamed contact keeps number 2 and the file keeps two records. The list sorts AARON
    // first.
    EXPECT_EQ(Names(), QStringList({"AARON/2", "BERNARD/1"}));
    EXPECT_EQ(w.d().PersoFile.Count(), 2);
}

TEST_F(Commands, DuplicateAppendsAndListsTheCopy)
{
    Select(1);
    AnswerNextModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), u"Dupliquer la fiche d'Anne BERNARD");
        EXPECT_EQ(HelpContext(modal), 16);
        Box(modal, "E_Prenom")->setText(QStringLiteral("Paul"));
        Button(modal, "Bouton_Ok")->click();
    });
    main->Action(QStringLiteral("M_Dupliquer"))->trigger();
    // The copy is appended as record 3 and listed next to its original by name.
    EXPECT_EQ(Names(), QStringList({"BERNARD/1", "BERNARD/3", "MARTIN/2"}));
}

TEST_F(Commands, ViewShowsTheCardReadOnlyAndPutsItBackAfterwards)
{
    TDataPerso rec;
    // Record 0 gets a web address, so the view can show the visit button for it.
    EXPECT_TRUE(w.d().PersoFile.Read(0, rec));
    rec.Web = QStringLiteral("www.exemple.fr");
    EXPECT_TRUE(w.d().PersoFile.Write(0, rec));
    Select(1);
    bool seen = false;
    AnswerNextModal([&seen](QWidget* modal) {
        seen = true;
        EXPECT_EQ(modal->windowTitle(), u"Visualiser la fiche d'Anne BERNARD");
        EXPECT_EQ(HelpContext(modal), 49);
        EXPECT_TRUE(Box(modal, "E_Nom")->isReadOnly());
        EXPECT_TRUE(Box(modal, "E_JourAniv")->isReadOnly());
        EXPECT_FALSE(modal->findChild<QCheckBox*>(QStringLiteral("CheckBox_Prive"))->isEnabled());
        for (const char* name : {"Bouton_Photo", "Bouton_Ok", "Bouton_Annuler", "Bouton_Alarmes"})
            EXPECT_FALSE(Button(modal, name)->isVisible()) << name;
        EXPECT_TRUE(Button(modal, "Bouton_Fermer")->isVisible());
        EXPECT_EQ(modal->focusWidget(), Button(modal, "Bouton_Fermer"));
        // The web page offers only what the contact has.
        modal->findChild<QTabWidget*>(QStringLiteral("PageInfos"))->setCurrentIndex(1);
        EXPECT_FALSE(Button(modal, "Bouton_Ecrire")->isVisible());
        EXPECT_TRUE(Button(modal, "Bouton_Visiter")->isVisible());
        Box(modal, "E_Nom")->setText(QStringLiteral("CHANGE")); // no question in view mode
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // Enter on the grid views the selected contact.
    QTest::keyClick(main->Grille_Rep(), Qt::Key_Return);
    EXPECT_TRUE(seen);
    // No box is shown, and the name typed in view mode is not saved.
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
    TDataPerso after;
    EXPECT_TRUE(w.d().PersoFile.Read(0, after));
    EXPECT_EQ(after.Nom, u"BERNARD");
    // After the view the card is back in edit mode: its boxes are writable and the edit buttons
    // are shown again.
    EXPECT_FALSE(Box(card, "E_Nom")->isReadOnly());
    EXPECT_TRUE(card->findChild<QCheckBox*>(QStringLiteral("CheckBox_Prive"))->isEnabled());
    for (const char* name : {"Bouton_Ecrire", "Bouton_Visiter", "Bouton_Fermer"})
        EXPECT_TRUE(Button(card, name)->isHidden()) << name;
    for (const char* name : {"Bouton_Photo", "Bouton_Ok", "Bouton_Annuler", "Bouton_Alarmes"})
        EXPECT_FALSE(Button(card, name)->isHidden()) << name;
    EXPECT_EQ(card->windowTitle(), QString());
    // The alarm-lead dialog the card owns shows its leads and takes no typing.
    auto* leads = card->findChild<QDialog*>(QStringLiteral("Fiche_Alarmes"));
    ASSERT_NE(leads, nullptr);
    const QList<QLineEdit*> numbers = leads->findChildren<QLineEdit*>();
    // The lead dialog has exactly three number boxes.
    EXPECT_EQ(numbers.size(), 3);
    for (QLineEdit* number : numbers)
        EXPECT_TRUE(number->isReadOnly()) << qPrintable(number->objectName());
}

TEST_F(Commands, CommandsOnARowWithoutANameWarnAndOpenNothing)
{
    // The name list is emptied and the grid refreshed, so no row holds a name.
    main->ListeNoms().Clear();
    main->ListUpDate();
    // Each of the three commands returns 0 and shows the same warning once.
    for (auto command : {&PM_DupliquerClick, &PM_ModifierClick, &PM_VisualiserClick}) {
        w.messages.Boxes.clear();
        EXPECT_EQ(command(*main, *card), 0);
        ASSERT_EQ(w.messages.Boxes.size(), 1);
        EXPECT_EQ(w.messages.Boxes[0].Text, u"Il n'y a aucune fiche sélectionnée !");
    }
    // None of the commands opened the card.
    EXPECT_FALSE(card->isVisible());
}

TEST(CommandsStart, TheStartCreatesTheCardAndTheCountryChoiceLaysItOut)
{
    TMainWorld w;
    WriteFileBytes(w.IniFile(), "[Options]\r\nShowHelp=0\r\nPlaySound=0\r\n"); // no country yet
    w.TickStep = 250; // the splash's wait goes by quickly
    TRepertoireHooks hooks;
    TStartHooks startHooks;
    AddContactCardHooks(hooks, startHooks);
    // The full start sequence runs; the card is found among the children of the main window it
    // returns.
    TStartResult start = StartKestrova(w.d(), w.Env(), hooks, startHooks);
    auto* card = start.Main->findChild<TFiche_Perso*>();
    ASSERT_NE(card, nullptr);
    // Until a country is chosen, the label reads "Pays".
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("L_Pays"))->text(), u"Pays");
    AnswerNextModal([](QWidget* modal) {
        modal->findChild<QRadioButton*>(QStringLiteral("RG_Country_1"))->click(); // "Canada"
        modal->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    });
    start.Main->activateWindow();
    // The country question is answered during the window's first activation. After that the label
    // reads "Province".
    ASSERT_TRUE(WaitUntil([&] { return start.Main->FirstActivationDone(); }));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("L_Pays"))->text(), u"Province");
}

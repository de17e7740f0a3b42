// The main window's export and import commands, and the start's export and
// import forms.
#include "addressbook/ExchangeCommands.h"
#include "MainFixture.h"
#include "addressbook/StartUp.h"
#include "exchange/Fiche_Export.h"
#include "exchange/Fiche_Import.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ExchangeCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.QuietSettings();
        // The hooks are collected first and create their forms only after the main window exists,
        // because CreateRunForms needs that window; the test that follows finds the forms among
        // the window's children.
        TStartHooks startHooks;
        AddExchangeHooks(startHooks);
        main = w.MakeMain();
        startHooks.CreateRunForms(*main);
        // The one contact, LEGRAND numbered 1, gives export a row to write and import a contact to
        // sort the new ones around.
        TDataPerso rec;
        rec.NumFiche = 1;
        rec.Nom = QStringLiteral("LEGRAND");
        rec.NumRecAniv = rec.NumRecFete = rec.NumRecAutre = -1;
        ASSERT_TRUE(w.d().PersoFile.Append(rec));
        ASSERT_TRUE(w.ShowAndActivate(*main));
    }

    TMainWorld w;
    std::unique_ptr<TFiche_Repertoire> main;
};

TEST_F(ExchangeCommands, TheFormsLiveWithTheMainWindow)
{
    // Both forms exist from the start but stay hidden until their command opens them.
    auto* exportForm = main->findChild<TFiche_Export*>();
    auto* importForm = main->findChild<TFiche_Import*>();
    ASSERT_NE(exportForm, nullptr);
    ASSERT_NE(importForm, nullptr);
    EXPECT_FALSE(exportForm->isVisible());
    EXPECT_FALSE(importForm->isVisible());
}

TEST_F(ExchangeCommands, ExportFromTheMenu)
{
    const QString path = w.env.TempDir() + QStringLiteral("amis.csv");
    QWidget* shown = nullptr;
    // The export form is answered while it is modal: it gets the target path and then OK, and
    // shown keeps the widget for the check after the menu action returns.
    AnswerNextModal([&](QWidget* modal) {
        shown = modal;
        modal->findChild<QLineEdit*>(QStringLiteral("E_FileName"))->setText(path);
        modal->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    });
    main->Action(QStringLiteral("M_Export"))->trigger();
    EXPECT_EQ(shown, main->findChild<TFiche_Export*>());
    // Only the end of the file is checked: LEGRAND's row is the name followed by 14 empty fields,
    // each row ending in CRLF.
    EXPECT_TRUE(ReadFileBytes(path).endsWith("\r\nLEGRAND;;;;;;;;;;;;;;\r\n"));
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}

TEST_F(ExchangeCommands, ImportedContactsAreListedAndShown)
{
    const QString path = w.env.TempDir() + QStringLiteral("amis.csv");
    // A header line with a Latin-1 "é" (byte E9) and two contacts, with CRLF line ends.
    ASSERT_TRUE(WriteFileBytes(path, "Nom;Pr\xE9nom\r\nDUPONT;Jean\r\nMARTIN;Paul\r\n"));
    auto* wizard = main->findChild<TFiche_Import*>();
    wizard->SetFileChooser([path](QWidget*) { return path; });
    AnswerNextModal([&](QWidget* modal) {
        ASSERT_EQ(modal, wizard);
        modal->findChild<QPushButton*>(QStringLiteral("B_Explore"))->click();
        // Three Next clicks move through the wizard's pages; the recorder is then set to answer
        // Yes to the box that the fourth Next raises.
        for (int page = 1; page <= 3; ++page)
            wizard->B_NextClick();
        w.messages.Answer(mrYes);
        wizard->B_NextClick();
    });
    main->Action(QStringLiteral("M_Import"))->trigger();
    // The grid lists entries as name/number in name order; the imported contacts take the numbers
    // 2 and 3 after the existing 1.
    EXPECT_EQ(ListedNames(*main), (QStringList{QStringLiteral("DUPONT/2"), QStringLiteral("LEGRAND/1"),
                                               QStringLiteral("MARTIN/3")}));
    EXPECT_EQ(main->L_NumFiches()->text(), u"3");
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}

} // namespace

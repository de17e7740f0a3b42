// The main window's print commands: the print dialog, one contact's card
// after the confirmation, the card settings and the envelope dialog.
#include "addressbook/PrintCommands.h"
#include "FakePrinterBackend.h"
#include "MainFixture.h"
#include "addressbook/GrilleRep.h"
#include "addressbook/StartUp.h"
#include "printing/CheckListModel.h"
#include "printing/CreatePrinter.h"
#include "printing/EnveloppeLayouts.h"
#include "printing/Fiche_Configuration.h"
#include "printing/Fiche_Confirmation.h"
#include "printing/Fiche_Impression.h"
#include "printing/Fiche_Imprime_Enveloppe.h"
#include "printing/MPrinters.h"
#include "shared/widgets/HelpContext.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test starts from a main window whose printer is built on the fake backend, with the print
// run forms created and two contacts written. MARTIN is selected. Tests then read the backend's
// recorded jobs to learn whether a card was printed, and what.
class PrintCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.QuietSettings();
        // The hooks must be filled before MakeMain, because the printer is made while the main
        // window is created; CreateRunForms needs the finished window, so it runs after.
        TRepertoireHooks hooks;
        // Capturing this shares the fixture's backend with the printer, so a test can set FailEnd
        // beforehand or read Jobs afterwards.
        hooks.CreatePrinter = [this](UDeclar& d) { return CreatePrinter(d, backend); };
        TStartHooks startHooks;
        AddPrintHooks(startHooks);
        main = w.MakeMain(hooks);
        startHooks.CreateRunForms(*main);
        for (const char* nom : {"BERNARD", "MARTIN"}) {
            TDataPerso rec;
            // Numbering from the file's count gives BERNARD card 1 and MARTIN card 2; the envelope
            // test relies on MARTIN being 2.
            rec.NumFiche = qint32(w.d().PersoFile.Count()) + 1;
            rec.Nom = QString::fromLatin1(nom);
            rec.Prenom = QStringLiteral("Anne");
            rec.NumRecAniv = rec.NumRecFete = rec.NumRecAutre = -1;
            EXPECT_TRUE(w.d().PersoFile.Append(rec));
        }
        ASSERT_TRUE(w.ShowAndActivate(*main));
        // Row 1 holds the second appended name, so every card, confirmation and envelope below
        // concerns MARTIN.
        main->Grille_Rep()->setCurrentIndex(main->GridModel()->index(1, 1)); // MARTIN
    }

    // Answers the next confirmation with its button Answer; Shown() then
    // tells what it showed.
    struct TShown
    {
        QString Title;
        QString Message;
        QString Printer;
        int Help = 0;
    };
    // The callback runs later, when the print command opens its modal, so what it reads goes into
    // a shared TShown that outlives this call. answer is kept only as a pointer, so callers pass
    // string literals. The ASSERT fails the test if the next modal is not a confirmation.
    void AnswerConfirmation(const char* answer)
    {
        auto shown = std::make_shared<TShown>();
        AnswerNextModal([shown, answer](QWidget* modal) {
            ASSERT_NE(qobject_cast<TFiche_Confirmation*>(modal), nullptr);
            shown->Title = modal->windowTitle();
            shown->Message = modal->findChild<QLabel*>(QStringLiteral("L_Message"))->text();
            shown->Printer = modal->findChild<QLabel*>(QStringLiteral("L_Printer"))->text();
            shown->Help = HelpContext(modal);
            // The button is found by object name and its click closes the confirmation; a wrong
            // name gives a null pointer here.
            modal->findChild<QPushButton*>(QString::fromLatin1(answer))->click();
        });
        m_shown = shown;
    }
    // Dereferences the last TShown, so AnswerConfirmation must have been called first.
    const TShown& Shown() const { return *m_shown; }

    TMainWorld w;
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    // Declared after w and backend, so the main window is destroyed before the backend and world
    // it uses.
    std::unique_ptr<TFiche_Repertoire> main;

private:
    std::shared_ptr<TShown> m_shown;
};

} // namespace

TEST_F(PrintCommands, ImprimerShowsThePrintDialogOnTheNameList)
{
    int rows = -1;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFiche_Impression*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The print dialog's selection list gets one row per contact, so both appended contacts
        // give 2.
        rows = dialog->SelectionModel()->rowCount();
        dialog->findChild<QPushButton*>(QStringLiteral("Bouton_Annuler"))->click();
    });
    main->Action(QStringLiteral("M_Imprimer"))->trigger();
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(backend->Jobs.isEmpty());
}

TEST_F(PrintCommands, TheSelectedCardIsPrintedFromEachPlaceAfterTheConfirmation)
{
    // The same card command is reached from the menu, the popup menu and the toolbar button.
    const std::function<void()> places[] = {
        [this] { main->Action(QStringLiteral("M_ImprimeFiche"))->trigger(); },
        [this] { main->Action(QStringLiteral("PM_ImprimeFiche"))->trigger(); },
        [this] { main->ToolButton(QStringLiteral("Bouton_ImprimeFiche"))->click(); },
    };
    for (const auto& place : places) {
        // Jobs are cleared for each place, so the single-job check covers that place alone.
        backend->Jobs.clear();
        // The answer is registered before place() runs, because place() opens the confirmation and
        // waits on it.
        AnswerConfirmation("B_Imprimer");
        place();
        EXPECT_EQ(Shown().Title, QStringLiteral("Confirmation Impression"));
        EXPECT_EQ(Shown().Message, QStringLiteral("Imprimer la fiche d'Anne MARTIN ?"));
        EXPECT_EQ(Shown().Printer, QStringLiteral("Avec l'imprimante : Laser Bureau"));
        // The help context number is compared as it stands.
        EXPECT_EQ(Shown().Help, 27);
        ASSERT_EQ(backend->Jobs.size(), 1);
        EXPECT_EQ(backend->Jobs[0].Title, QStringLiteral("Impression fiche MARTIN"));
        EXPECT_TRUE(backend->Jobs[0].Ended);
        EXPECT_TRUE(backend->Jobs[0].Recording->Texts().contains(QStringLiteral("MARTIN")));
    }
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
    // Neither the dialog nor a leftover copy stays a child of the main window after the three
    // prints.
    EXPECT_TRUE(main->findChildren<TFiche_Confirmation*>().isEmpty()); // released after each use
}

TEST_F(PrintCommands, AnnulerPrintsNothing)
{
    AnswerConfirmation("Bouton_Annuler");
    main->Action(QStringLiteral("M_ImprimeFiche"))->trigger();
    EXPECT_EQ(Shown().Message, QStringLiteral("Imprimer la fiche d'Anne MARTIN ?"));
    EXPECT_TRUE(backend->Jobs.isEmpty());
}

TEST_F(PrintCommands, SettingsChangedThroughConfigurerAreTheOnesPrinted)
{
    bool configured = false;
    main->move(0, 0); // a main window away from the screen's middle
    // The inner answer is registered while the confirmation is open, before Configurer is clicked,
    // so it handles the settings dialog that Configurer opens. B_Imprimer is clicked only after
    // the settings dialog has closed.
    AnswerNextModal([&](QWidget* confirmation) {
        AnswerNextModal([&](QWidget* settings) {
            configured = qobject_cast<TFiche_Configuration*>(settings) != nullptr;
            // With the main window moved to the corner, centring on the screen can be told apart
            // from centring on the main window.
            ExpectScreenCentred(settings, main.get());
            // The click turns Ctl3D off, as the decoded settings file confirms at the end.
            settings->findChild<QCheckBox*>(QStringLiteral("CB_Ctl3D"))->click();
            settings->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
        });
        confirmation->findChild<QPushButton*>(QStringLiteral("Bouton_Configurer"))->click();
        confirmation->findChild<QPushButton*>(QStringLiteral("B_Imprimer"))->click();
    });
    main->Action(QStringLiteral("M_ImprimeFiche"))->trigger();
    EXPECT_TRUE(configured);
    ASSERT_EQ(backend->Jobs.size(), 1);
    // Without relief every edge of every cell is one dot wide.
    for (const TCanvasOp& line : backend->Jobs[0].Recording->Ops(TCanvasOp::TKind::Line))
        EXPECT_EQ(line.Pen.Width, 1);
    // The changed settings are also written to the print settings file, and not only used for this
    // one job.
    EXPECT_FALSE(TPrintCfg::decode(ReadFileBytes(w.d().PrintFileName).constData()).Ctl3D);
}

TEST_F(PrintCommands, AContactThatCannotBeReadIsReportedWithItsFile)
{
    QFile contacts(w.d().PersoFileName);
    ASSERT_TRUE(contacts.open(QIODevice::ReadWrite));
    // Emptying the contacts file makes reading MARTIN's card fail after the confirmation is
    // accepted.
    ASSERT_TRUE(contacts.resize(0));
    contacts.close();
    AnswerConfirmation("B_Imprimer");
    main->Action(QStringLiteral("M_ImprimeFiche"))->trigger();
    EXPECT_EQ(w.messages.Texts(),
              QStringList{QStringLiteral("ShowError:Impossible de lire la fiche dans le fichier ") +
                          w.d().PersoFileName});
    EXPECT_TRUE(backend->Jobs.isEmpty());
    // The confirmation is released on this error path as well.
    EXPECT_TRUE(main->findChildren<TFiche_Confirmation*>().isEmpty());
}

TEST_F(PrintCommands, AFailedCardJobIsSaid)
{
    // The backend's end of job fails with this text, which must reach the user as a warning
    // unchanged.
    backend->FailEnd = QStringLiteral("L'impression n'a pas pu être terminée");
    AnswerConfirmation("B_Imprimer");
    main->Action(QStringLiteral("M_ImprimeFiche"))->trigger();
    EXPECT_EQ(w.messages.Texts(), QStringList{"ShowWarning:L'impression n'a pas pu être terminée"});
    // After the failed end, the printer is no longer in its printing state.
    EXPECT_FALSE(w.d().ThePrinter->Printing());
}

TEST_F(PrintCommands, ConfigurationImpressionShowsTheCardSettings)
{
    QString title;
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        modal->findChild<QPushButton*>(QStringLiteral("Bouton_Annuler"))->click();
    });
    main->Action(QStringLiteral("M_ConfigImpression"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Configuration pour l'impression des fiches"));
    EXPECT_TRUE(main->findChildren<TFiche_Configuration*>().isEmpty());
}

TEST_F(PrintCommands, AnEnvelopeIsForTheSelectedContactOrForNone)
{
    // A layout file is written first, so the envelope dialog opens on the default layout.
    ASSERT_TRUE(WriteFileBytes(w.d().EnveloppeFileName, enveloppe::DefaultLayout().encode()));
    // Runs one place and returns the dialog's tag and recipient line, which the callback collected
    // before Annuler closed the dialog.
    const auto open = [this](const std::function<void()>& place) {
        auto seen = std::make_shared<QStringList>();
        AnswerNextModal([seen](QWidget* modal) {
            auto* dialog = qobject_cast<TFiche_Imprime_Enveloppe*>(modal);
            ASSERT_NE(dialog, nullptr);
            *seen << QString::number(dialog->Tag())
                  << dialog->findChild<QLineEdit*>(QStringLiteral("E_Dest"))->text();
            dialog->findChild<QPushButton*>(QStringLiteral("B_Annuler"))->click();
        });
        place();
        return *seen;
    };
    EXPECT_EQ(open([this] { main->Action(QStringLiteral("M_ImprimeEnveloppe"))->trigger(); }),
              (QStringList{"2", "MARTIN Anne"}));
    EXPECT_EQ(main->Action(QStringLiteral("PM_ImprimeEnveloppe"))->shortcut(), QKeySequence(Qt::Key_F12));
    // Row 5 is beyond the two contacts, so the dialog opens with tag -1 and an empty recipient.
    main->Grille_Rep()->setCurrentIndex(main->GridModel()->index(5, 1)); // a row without a name
    EXPECT_EQ(open([this] { main->Action(QStringLiteral("PM_ImprimeEnveloppe"))->trigger(); }),
              (QStringList{"-1", ""}));
    EXPECT_TRUE(main->findChildren<TFiche_Imprime_Enveloppe*>().isEmpty()); // released after each use
}

// The main window's printer command and the printer made at its creation.
#include "FakePrinterBackend.h"
#include "MainFixture.h"
#include "printing/CreatePrinter.h"
#include "printing/Fiche_PropImp.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

// When the printer is made at creation, its name is stored at once. The dialog then opens on that
// printer, and its OK stores the new choice both as a name and as the printer's index.
TEST(PrinterCommand, ProprietesImprimanteShowsTheProgramsPrinterAndKeepsItsChoice)
{
    TMainWorld w;
    w.QuietSettings();
    auto backend = std::make_shared<TFakePrinterBackend>();
    TRepertoireHooks hooks;
    hooks.CreatePrinter = [&](UDeclar& d) { return CreatePrinter(d, backend); };
    auto main = w.MakeMain(hooks);
    EXPECT_TRUE(w.d().PrinterOk);
    EXPECT_EQ(w.d().PrinterName, QStringLiteral("Laser Bureau"));

    QString shown;
    bool answered = false;
    AnswerNextModal([&](QWidget* modal) {
        answered = true;
        auto* dialog = qobject_cast<TFiche_PropImp*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->findChild<QComboBox*>(QStringLiteral("CB_Printers"))->currentText();
        // The combo box's order is the printer index order: item 2 gives index 2 and the name
        // checked below.
        dialog->findChild<QComboBox*>(QStringLiteral("CB_Printers"))->setCurrentIndex(2);
        dialog->findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
    });
    main->Action(QStringLiteral("M_ConfigImprimante"))->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(shown, QStringLiteral("Laser Bureau"));
    EXPECT_EQ(w.d().PrinterName, QStringLiteral("Enveloppes Pro"));
    EXPECT_EQ(w.d().ThePrinter->PrinterIndex(), 2);
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

// MakeMain without hooks makes no printer, so PrinterOk stays false and the dialog's OK is
// disabled.
TEST(PrinterCommand, WithoutAPrinterObjectTheDialogOffersNothing)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain(); // no printer made at creation
    EXPECT_FALSE(w.d().PrinterOk);
    bool disabled = false;
    AnswerNextModal([&](QWidget* modal) {
        disabled = !modal->findChild<QPushButton*>(QStringLiteral("B_Ok"))->isEnabled();
        // OK cannot be clicked here, so the dialog is closed directly.
        modal->close();
    });
    main->Action(QStringLiteral("M_ConfigImprimante"))->trigger();
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

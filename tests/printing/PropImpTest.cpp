// "Propriétés Imprimante" through its widgets, over known printers.
#include "FakePrinterBackend.h"
#include "MessageRecorder.h"
#include "TestEnv.h"
#include "printing/CreatePrinter.h"
#include "printing/Fiche_PropImp.h"
#include "shared/widgets/HelpContext.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// "\r" marks the line break inside the message text.
const QString kSwitchWarning = QStringLiteral("Attention les modifications éventuelles sur l'imprimante en "
                                              "cours,\rseront perdues, voulez-vous continuer ?");

// SetUp builds the printer over the fake backend's three printers and marks it usable. env comes
// before d because d is taken from env.Decl(). messages records every message box the dialog shows
// and supplies the answers to confirmations.
class PropImp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreatePrinter(d, backend));
        d.PrinterOk = true;
    }

    // d.ThePrinter is set by CreatePrinter in SetUp.
    TPrinter& Printer() { return *d.ThePrinter; }
    // Widgets are found by their object names.
    template <class T> T* Find(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    QComboBox* List(QWidget& w) { return Find<QComboBox>(w, "CB_Printers"); }
    QRadioButton* Portrait(QWidget& w) { return Find<QRadioButton>(w, "RB_Portrait"); }
    QRadioButton* Paysage(QWidget& w) { return Find<QRadioButton>(w, "RB_Paysage"); }
    void Click(QWidget& w, const char* name) { Find<QPushButton>(w, name)->click(); }

    TTestEnv env;
    UDeclar& d = env.Decl();
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    TMessageRecorder messages;
};

} // namespace

// On opening, the dialog lists all three printers, selects the current one with its A4 paper and
// portrait, and shows no message. The help context and remembered entry are checked here too.
TEST_F(PropImp, ShowsThePrintersTheCurrentOneAndItsPaper)
{
    TFiche_PropImp dialog(d);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Propriétés Imprimante"));
    EXPECT_EQ(HelpContext(&dialog), 38);
    ASSERT_EQ(List(dialog)->count(), 3);
    EXPECT_EQ(List(dialog)->itemText(2), QStringLiteral("Enveloppes Pro"));
    EXPECT_EQ(List(dialog)->currentText(), QStringLiteral("Laser Bureau"));
    EXPECT_EQ(Find<QLabel>(dialog, "L_PrinterName")->text(), QStringLiteral("Laser Bureau"));
    EXPECT_TRUE(Find<QLabel>(dialog, "L_Paper")->isVisible());
    EXPECT_EQ(Find<QLabel>(dialog, "L_FormatPage")->text(), QStringLiteral("A4"));
    EXPECT_TRUE(Portrait(dialog)->isChecked());
    EXPECT_TRUE(Paysage(dialog)->isEnabled());
    EXPECT_TRUE(Find<QLabel>(dialog, "I_Portrait")->isVisible());
    EXPECT_FALSE(Find<QLabel>(dialog, "I_Paysage")->isVisible());
    EXPECT_EQ(dialog.OldPrinterEntry(), QStringLiteral("Laser Bureau"));
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

// Clicking Paysage changes the printer at once and swaps the orientation pictures. Annuler puts
// portrait back, and PrinterOk stays true.
TEST_F(PropImp, LandscapeTakesEffectAtOnceAndAnnulerPutsPortraitBack)
{
    TFiche_PropImp dialog(d);
    dialog.show();
    Paysage(dialog)->click();
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Landscape);
    EXPECT_TRUE(Find<QLabel>(dialog, "I_Paysage")->isVisible());
    EXPECT_FALSE(Find<QLabel>(dialog, "I_Portrait")->isVisible());
    Click(dialog, "B_Cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Portrait);
    EXPECT_TRUE(d.PrinterOk);
}

// The dialog puts back the state it found when it was created, not the printer's defaults. So the
// 1800 width set before opening survives along with printer 0 and portrait.
TEST_F(PropImp, TheCloseBoxRestoresLikeAnnuler)
{
    Printer().SetPaperWidth(1800); // a setting of the user's, made before the dialog
    TFiche_PropImp dialog(d);
    dialog.show();
    Paysage(dialog)->click();
    List(dialog)->setCurrentIndex(2);
    dialog.close();
    EXPECT_EQ(Printer().PrinterIndex(), 0);
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Portrait);
    EXPECT_EQ(Printer().GetPaperWidth(), 1800);
}

// OK selects the printer chosen in the list with its own defaults, stores its name, and then
// applies the orientation shown in the dialog.
TEST_F(PropImp, AnotherPrinterAndOkSelectItWithItsDefaultsAndTheShownOrientation)
{
    TFiche_PropImp dialog(d);
    dialog.show();
    Paysage(dialog)->click();
    List(dialog)->setCurrentIndex(2);
    Click(dialog, "B_Ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Printer().PrinterIndex(), 2);
    EXPECT_EQ(d.PrinterName, QStringLiteral("Enveloppes Pro"));
    EXPECT_EQ(Printer().GetPaperWidth(), 2159); // its own paper
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Landscape);
}

// Printer 1 cannot turn the page, so OK leaves it in portrait without showing a message.
TEST_F(PropImp, OkOnAPrinterWithoutLandscapeKeepsItUpright)
{
    TFiche_PropImp dialog(d);
    dialog.show();
    Paysage(dialog)->click();
    List(dialog)->setCurrentIndex(1);
    Click(dialog, "B_Ok");
    EXPECT_EQ(Printer().PrinterIndex(), 1);
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Portrait);
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

// For a printer that refuses landscape, Paysage is disabled and Portrait stays checked.
TEST_F(PropImp, APrinterRefusingLandscapeHasPaysageDisabled)
{
    Printer().SetPrinterIndex(1);
    d.PrinterName = QStringLiteral("Jet Couleur");
    TFiche_PropImp dialog(d);
    dialog.show();
    EXPECT_TRUE(Portrait(dialog)->isChecked());
    EXPECT_FALSE(Paysage(dialog)->isEnabled());
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Portrait);
}

// The fake properties dialog edits the settings and returns 1. For the current printer no warning
// is shown first. The edits apply: A5 has a 148 mm short side, which is 1480 tenths, and in
// landscape the physical width is its 210 mm long side.
TEST_F(PropImp, PropertiesOfTheSamePrinterOpenAtOnce)
{
    backend->PropertiesDialog = [](TDevMode& settings) {
        settings.SetPaper(QPageSize(QPageSize::A5));
        settings.Orientation = TPrinterOrientation::Landscape;
        return 1;
    };
    TFiche_PropImp dialog(d);
    dialog.show();
    Click(dialog, "B_Property");
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_EQ(backend->PropertiesShown, 1);
    // The changed settings take effect and the dialog shows them.
    EXPECT_EQ(Printer().GetPaperWidth(), 1480);
    EXPECT_EQ(PhysicalWidthMm(Printer()), 210); // landscape
    EXPECT_TRUE(Paysage(dialog)->isChecked());
    EXPECT_EQ(Find<QLabel>(dialog, "L_FormatPage")->text(), QStringLiteral("A5"));
    // Annuler puts back the settings of the dialog's creation.
    Click(dialog, "B_Cancel");
    EXPECT_EQ(Printer().GetPaperLength(), 2970);
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Portrait);
}

// Asking for the properties of another printer first asks for confirmation. After "No", nothing is
// shown, the printer and its landscape stay as they were, and SwitchedIndex stays at -1.
TEST_F(PropImp, PropertiesOfAnotherPrinterWarnFirstAndNoChangesNothing)
{
    TFiche_PropImp dialog(d);
    dialog.show();
    Paysage(dialog)->click();
    List(dialog)->setCurrentIndex(2);
    messages.Answer(mrNo);
    Click(dialog, "B_Property");
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowConfirmationWarning"));
    EXPECT_EQ(messages.Boxes[0].Text, kSwitchWarning);
    EXPECT_EQ(backend->PropertiesShown, 0);
    EXPECT_EQ(Printer().PrinterIndex(), 0);
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Landscape);
    EXPECT_EQ(dialog.SwitchedIndex(), -1);
}

// After "Yes", the printer switches to the listed one with its defaults, so the earlier landscape
// is lost. Its properties are shown and SwitchedIndex records 2.
TEST_F(PropImp, PropertiesOfAnotherPrinterAfterYesSwitchToItWithItsDefaults)
{
    TFiche_PropImp dialog(d);
    dialog.show();
    Paysage(dialog)->click();
    List(dialog)->setCurrentIndex(2);
    messages.Answer(mrYes);
    Click(dialog, "B_Property");
    EXPECT_EQ(backend->PropertiesShown, 1);
    EXPECT_EQ(Printer().PrinterIndex(), 2);
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Portrait);
    EXPECT_EQ(dialog.SwitchedIndex(), 2);
    // OK keeps the printer switched to, as it is.
    Click(dialog, "B_Ok");
    EXPECT_EQ(Printer().PrinterIndex(), 2);
    EXPECT_EQ(d.PrinterName, QStringLiteral("Enveloppes Pro"));
}

// OK still follows the list, so picking printer 1 after switching to 2 ends on printer 1 and its
// name.
TEST_F(PropImp, OkAfterASwitchTakesThePrinterSelectedInTheList)
{
    TFiche_PropImp dialog(d);
    dialog.show();
    List(dialog)->setCurrentIndex(2);
    messages.Answer(mrYes);
    Click(dialog, "B_Property");
    ASSERT_EQ(Printer().PrinterIndex(), 2);
    List(dialog)->setCurrentIndex(1);
    Click(dialog, "B_Ok");
    EXPECT_EQ(Printer().PrinterIndex(), 1);
    EXPECT_EQ(d.PrinterName, QStringLiteral("Jet Couleur"));
}

// Annuler after a switch puts back the first printer, its name and the landscape set before the
// dialog was opened. PrinterOk stays true.
TEST_F(PropImp, AnnulerAfterASwitchPutsThePreviousPrinterAndSettingsBack)
{
    Printer().SetOrientation(TPrinterOrientation::Landscape);
    TFiche_PropImp dialog(d);
    dialog.show();
    List(dialog)->setCurrentIndex(2);
    messages.Answer(mrYes);
    Click(dialog, "B_Property");
    ASSERT_EQ(d.PrinterName, QStringLiteral("Enveloppes Pro"));
    Click(dialog, "B_Cancel");
    EXPECT_EQ(Printer().PrinterIndex(), 0);
    EXPECT_EQ(d.PrinterName, QStringLiteral("Laser Bureau"));
    EXPECT_EQ(Printer().GetOrientation(), TPrinterOrientation::Landscape);
    EXPECT_TRUE(d.PrinterOk);
}

// CreatePrinter is called again over an empty backend. Opening the dialog shows the error once,
// the list is empty and every control is disabled. Annuler adds no further message and leaves
// PrinterOk true.
TEST_F(PropImp, WithoutAPrinterTheDialogOffersNothing)
{
    backend->Printers.clear();
    backend->DefaultName.clear();
    ASSERT_TRUE(CreatePrinter(d, backend));
    TFiche_PropImp dialog(d);
    dialog.show();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    EXPECT_FALSE(dialog.HasPrinter());
    EXPECT_EQ(List(dialog)->count(), 0);
    EXPECT_FALSE(Find<QPushButton>(dialog, "B_Ok")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dialog, "B_Property")->isEnabled());
    EXPECT_FALSE(Portrait(dialog)->isEnabled());
    EXPECT_FALSE(Paysage(dialog)->isChecked());
    EXPECT_FALSE(Find<QLabel>(dialog, "L_Paper")->isVisible());
    Click(dialog, "B_Cancel");
    EXPECT_EQ(messages.Boxes.size(), 1);
    EXPECT_TRUE(d.PrinterOk);
}

// BeginDoc makes the restore on Annuler fail with "Impression en cours". The dialog warns with
// that reason and sets PrinterOk false, and EndDoc closes the job before the dialog is destroyed.
TEST_F(PropImp, AfterAFailedRestoreTheDialogOffersNothingAndSaysWhy)
{
    {
        TFiche_PropImp dialog(d);
        dialog.show();
        Paysage(dialog)->click();
        Printer().BeginDoc(); // the printer cannot change now
        Click(dialog, "B_Cancel");
        Printer().EndDoc();
    }
    EXPECT_FALSE(d.PrinterOk);
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowWarning"));
    EXPECT_EQ(messages.Boxes[0].Text,
              QStringLiteral("L'imprimante précédente n'a pas pu être rétablie :\rImpression en cours"));

    // With PrinterOk false, a new dialog offers no printer and shows no message of its own.
    TFiche_PropImp again(d);
    again.show();
    EXPECT_FALSE(again.HasPrinter());
    EXPECT_EQ(List(again)->count(), 0);
    EXPECT_FALSE(Find<QPushButton>(again, "B_Ok")->isEnabled());
    EXPECT_EQ(messages.Boxes.size(), 1);
}

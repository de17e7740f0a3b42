// The envelope layout editor through its widgets, on the shipped layouts or
// on a new file.
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "SoundRecorder.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "platform/FileWrite.h"
#include "platform/gui/Sound.h"
#include "printing/EnveloppeLayouts.h"
#include "printing/Fiche_ConfigEnveloppe.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MFontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Text of the question the dialog asks when it is closed with unsaved changes; "\r" is the line
// break these message texts use.
const QString kSaveQuestion = QStringLiteral("Les données ont été modifiées,\rVoulez-vous les sauvegarder ?");

// Each test builds a fresh environment, a recorder that notes every message box and takes queued
// answers for them, and a recorder of the sounds played.
class ConfigEnveloppe : public ::testing::Test
{
protected:
    // Sound is switched on so the sound recorder has something to record. The country is France so
    // the postal-code panel is shown; the Canada test changes it before opening.
    void SetUp() override
    {
        d.OptPlaySound = true;
        d.LandCountry = QStringLiteral("France");
    }
    // The layouts the program ships (default, C5, C6, DL), as a data folder's file.
    void ShippedLayouts()
    {
        // Copies the program's Prgdat/Envelop.cfg over the data folder's envelope file. The tests
        // then count on exactly four layouts, in the order default, C5, C6, DL.
        ASSERT_TRUE(WriteFileBytes(d.EnveloppeFileName, ReadFileBytes(TTestEnv::ProgramDir() +
                                                                      QStringLiteral("Prgdat/Envelop.cfg"))));
    }
    // The envelope file is opened before the dialog is built, and OuvreFichier must succeed.
    // Sounds are cleared after show() so that each test only sees the sounds its own clicks and
    // keys cause.
    std::unique_ptr<TFiche_ConfigEnveloppe> Open()
    {
        EXPECT_TRUE(enveloppe::OuvreFichier(d));
        auto dialog = std::make_unique<TFiche_ConfigEnveloppe>(d);
        dialog->show();
        sounds.clear();
        return dialog;
    }
    // Returns null when no child has that name, and the helpers below dereference it unchecked, so
    // a misspelled widget name crashes the test rather than failing one check.
    template <class T> T* Find(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* Edit(QWidget& w, const char* name) { return Find<QLineEdit>(w, name); }
    QString Text(QWidget& w, const char* name) { return Edit(w, name)->text(); }
    QCheckBox* Box(QWidget& w, const char* name) { return Find<QCheckBox>(w, name); }
    QPushButton* Button(QWidget& w, const char* name) { return Find<QPushButton>(w, name); }
    // Clears the field, then sends one key press per character. Input limits can therefore refuse
    // single keys, as when typing "300" in the spacing box leaves "30". setText would bypass that.
    void Type(QWidget& w, const char* name, const char* text)
    {
        Edit(w, name)->clear();
        QTest::keyClicks(Edit(w, name), QString::fromUtf8(text));
    }
    // Reads every record in file order and keeps duplicates, so a second layout of the same name
    // shows up twice.
    QStringList Names()
    {
        QStringList names;
        for (const TDataEnveloppe& r : d.EnveloppeFile.ReadAll())
            names << r.Nom;
        return names;
    }

    // env must stay declared before d, because d is bound to env.Decl() during member
    // initialisation, which follows declaration order.
    TTestEnv env;
    UDeclar& d = env.Decl();
    TMessageRecorder messages;
    TSoundRecorder SoundRecorder;
    // A reference into SoundRecorder.Played, so it must be declared after SoundRecorder. Clearing
    // it clears the recorder's own list.
    QStringList& sounds = SoundRecorder.Played;
};

} // namespace

// With no stored layouts, EnveloppeIndex is 0: the next save appends at position 0. The list
// button stays disabled, and Valider is visible but disabled until the form is valid.
TEST_F(ConfigEnveloppe, ANewFileOffersABlankFormOnly)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Configuration pour l'impression d'une enveloppe"));
    EXPECT_EQ(HelpContext(dialog.get()), 13);
    EXPECT_FALSE(Button(*dialog, "B_Liste")->isEnabled());
    EXPECT_FALSE(Button(*dialog, "B_Valider")->isEnabled());
    EXPECT_TRUE(Button(*dialog, "B_Valider")->isVisible());
    EXPECT_FALSE(Find<QWidget>(*dialog, "P_Liste")->isVisible());
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "RB_Portrait")->isChecked());
    EXPECT_EQ(Find<QLabel>(*dialog, "L_PoliceExp")->text(), QStringLiteral("Arial"));
    EXPECT_EQ(Find<QLabel>(*dialog, "L_TailleExp")->text(), QStringLiteral("8"));
    EXPECT_EQ(Find<QLabel>(*dialog, "L_TailleDest")->text(), QStringLiteral("10"));
    EXPECT_TRUE(Box(*dialog, "CB_AutoExp")->isChecked());
    EXPECT_TRUE(Box(*dialog, "CB_AutoDest")->isChecked());
    EXPECT_FALSE(Box(*dialog, "CB_CodePostalEnCase")->isChecked());
    EXPECT_FALSE(Edit(*dialog, "E_XExp")->isEnabled());
    EXPECT_FALSE(Edit(*dialog, "E_XCase")->isEnabled());
    EXPECT_FALSE(Find<QWidget>(*dialog, "P_CodePostal")->isHidden());
    EXPECT_EQ(d.EnveloppeIndex, 0);
    EXPECT_FALSE(dialog->ModifData());
}

namespace {

// One row of the validity table: the name, height and width exactly as typed, and whether Valider
// should then be allowed.
struct TValidityCase
{
    const char* Name;
    const char* Hauteur;
    const char* Largeur;
    bool Valid;
};

// gtest calls this to print a parameter in failure messages and test names, giving e.g. 'A' 60 x
// 90 instead of raw bytes.
void PrintTo(const TValidityCase& c, std::ostream* os)
{
    *os << "'" << c.Name << "' " << c.Hauteur << " x " << c.Largeur;
}

// Reuses the ConfigEnveloppe setup unchanged and only adds the parameter.
class ConfigEnveloppeValidity : public ConfigEnveloppe, public ::testing::WithParamInterface<TValidityCase>
{
};

} // namespace

// CanValidate and the enabled state of B_Valider must agree for each row.
TEST_P(ConfigEnveloppeValidity, ValiderNeedsANameAndTheSmallestSize)
{
    const TValidityCase c = GetParam();
    auto dialog = Open();
    Type(*dialog, "E_Nom", c.Name);
    Type(*dialog, "E_HauteurEnveloppe", c.Hauteur);
    Type(*dialog, "E_LargeurEnveloppe", c.Largeur);
    EXPECT_EQ(dialog->CanValidate(), c.Valid);
    EXPECT_EQ(Button(*dialog, "B_Valider")->isEnabled(), c.Valid);
}

// The smallest accepted envelope is 60 high by 90 wide: 59 or 89 each fail. A name of spaces only
// counts as empty, and empty sizes fail.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigEnveloppeValidity,
                         ::testing::Values(TValidityCase{"A", "60", "90", true},
                                           TValidityCase{"A", "59", "90", false},
                                           TValidityCase{"A", "60", "89", false},
                                           TValidityCase{"   ", "60", "90", false},
                                           TValidityCase{"A", "", "", false}));

// "c5 " is typed key by key and "été" is inserted in one go, yet both come out upper case,
// accented letters included ("été" → "ÉTÉ").
TEST_F(ConfigEnveloppe, TheNameIsTypedInUpperCase)
{
    auto dialog = Open();
    // Typed, then pasted: both end in upper case.
    Type(*dialog, "E_Nom", "c5 ");
    Edit(*dialog, "E_Nom")->insert(QStringLiteral("été"));
    EXPECT_EQ(Text(*dialog, "E_Nom"), QStringLiteral("C5 ÉTÉ"));
}

// Characters the stored name cannot hold show as '?'. That is one '?' per character, even for the
// emoji that takes two UTF-16 units. ó is kept and upper-cased to Ó.
TEST_F(ConfigEnveloppe, TheNameShowsAsItIsStored)
{
    auto dialog = Open();
    Edit(*dialog, "E_Nom")->insert(QString::fromUtf16(u"c5 \u0142\u00f3d\u017a \U0001F600"));
    EXPECT_EQ(Text(*dialog, "E_Nom"), QString::fromUtf16(u"C5 ?ÓD? ?"));
}

// For a 220 × 110 envelope the automatic blocks give sender 11, 11 and recipient 88, 43 with
// spacing 5. Here 88 is 0.4 × 220.
TEST_F(ConfigEnveloppe, AutomaticBlocksFollowTheSizeAndTheFirstBox)
{
    auto dialog = Open();
    Type(*dialog, "E_LargeurEnveloppe", "220");
    Type(*dialog, "E_HauteurEnveloppe", "110");
    EXPECT_EQ(Text(*dialog, "E_XExp"), QStringLiteral("11"));
    EXPECT_EQ(Text(*dialog, "E_YExp"), QStringLiteral("11"));
    EXPECT_EQ(Text(*dialog, "E_XDest"), QStringLiteral("88"));
    EXPECT_EQ(Text(*dialog, "E_YDest"), QStringLiteral("43"));
    EXPECT_EQ(Text(*dialog, "E_InterLigne"), QStringLiteral("5"));

    // With postal-code boxes on, the automatic recipient block starts at the first box, so XCase
    // 100 moves XDest to 100.
    Box(*dialog, "CB_CodePostalEnCase")->click();
    EXPECT_TRUE(Edit(*dialog, "E_XCase")->isEnabled());
    EXPECT_FALSE(Find<QLabel>(*dialog, "Image_AutoCase")->isVisibleTo(dialog.get()));
    Type(*dialog, "E_XCase", "100");
    EXPECT_EQ(Text(*dialog, "E_XDest"), QStringLiteral("100"));

    // Manual placement: the distances become editable and keep their values.
    Box(*dialog, "CB_AutoDest")->click();
    EXPECT_TRUE(Edit(*dialog, "E_XDest")->isEnabled());
    EXPECT_TRUE(Find<QLabel>(*dialog, "Image_AutoDest")->isHidden());
    Type(*dialog, "E_XCase", "120");
    EXPECT_EQ(Text(*dialog, "E_XDest"), QStringLiteral("100"));
}

// The spacing is kept in one byte, so the box accepts at most 255. After "30", a further "0" would
// make 300 and is refused, while "255" goes through and reaches GetData unchanged.
TEST_F(ConfigEnveloppe, TheSpacingBoxTakesOneByte)
{
    auto dialog = Open();
    Box(*dialog, "CB_AutoDest")->click();
    Type(*dialog, "E_InterLigne", "300");
    EXPECT_EQ(Text(*dialog, "E_InterLigne"), QStringLiteral("30"));
    Type(*dialog, "E_InterLigne", "255");
    EXPECT_EQ(Text(*dialog, "E_InterLigne"), QStringLiteral("255"));
    EXPECT_EQ(dialog->GetData().InterLigne, 255);
}

// The sender block is set manual with X left at 0, then saved. It is stored as automatic and
// recomputed for 176 × 120 to 12, 12, so the typed Y of 25 is lost. Landscape is stored as
// Orientation 1, and the recipient X is 0.4 × 176 = 70.4, truncated to 70.
TEST_F(ConfigEnveloppe, SavingCompletesAManualBlockLeftAtZeroAndClearsTheForm)
{
    auto dialog = Open();
    Type(*dialog, "E_Nom", "carte");
    Type(*dialog, "E_HauteurEnveloppe", "120");
    Type(*dialog, "E_LargeurEnveloppe", "176");
    Box(*dialog, "CB_AutoExp")->click();
    Type(*dialog, "E_XExp", "0");
    Type(*dialog, "E_YExp", "25");
    Find<QRadioButton>(*dialog, "RB_Paysage")->click();
    Button(*dialog, "B_Valider")->click();

    ASSERT_EQ(enveloppe::Count(d), 1);
    TDataEnveloppe saved;
    ASSERT_TRUE(d.EnveloppeFile.Read(0, saved));
    EXPECT_EQ(saved.Nom, QStringLiteral("CARTE"));
    EXPECT_EQ(saved.Orientation, 1);
    EXPECT_EQ(saved.Largeur, 176);
    EXPECT_EQ(saved.Hauteur, 120);
    EXPECT_TRUE(saved.AutoExp);
    EXPECT_EQ(saved.XExp, 12);
    EXPECT_EQ(saved.YExp, 12);
    EXPECT_TRUE(saved.AutoDest);
    EXPECT_EQ(saved.XDest, 70); // 0.4 x 176 = 70.4
    EXPECT_EQ(sounds, QStringList({"Record.wav"}));

    // A blank form again, whose closing asks nothing.
    EXPECT_TRUE(Text(*dialog, "E_Nom").isEmpty());
    EXPECT_FALSE(Button(*dialog, "B_Valider")->isEnabled());
    EXPECT_TRUE(Button(*dialog, "B_Liste")->isEnabled());
    EXPECT_EQ(d.EnveloppeIndex, 1);
    dialog->close();
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
}

// A layout opened from the list is saved back at its own index 2. The count stays 4 and the names
// keep their order.
TEST_F(ConfigEnveloppe, AChangedLayoutIsWrittenBackInItsPlace)
{
    ShippedLayouts();
    auto dialog = Open();
    Button(*dialog, "B_Liste")->click();
    Find<QListWidget>(*dialog, "L_Liste")->setCurrentRow(2);
    Button(*dialog, "B_Modifier")->click();
    // A manual recipient block left at zero, with the boxes on: saved as an
    // automatic block starting at the first box; the spacing stays as typed.
    Box(*dialog, "CB_AutoDest")->click();
    Type(*dialog, "E_XDest", "0");
    Type(*dialog, "E_InterLigne", "9");
    Box(*dialog, "CB_CodePostalEnCase")->click();
    Type(*dialog, "E_XCase", "70");
    Button(*dialog, "B_Valider")->click();

    ASSERT_EQ(enveloppe::Count(d), 4);
    TDataEnveloppe saved;
    ASSERT_TRUE(d.EnveloppeFile.Read(2, saved));
    EXPECT_EQ(saved.Nom, QStringLiteral("C6 (162 X 114)"));
    EXPECT_TRUE(saved.AutoDest);
    EXPECT_EQ(saved.XDest, 70);
    EXPECT_EQ(saved.YDest, 44);
    EXPECT_EQ(saved.InterLigne, 9);
    EXPECT_TRUE(saved.CodePostalEnCase);
    EXPECT_EQ(Names(),
              QStringList({"ENVELOPPE PAR DÉFAUT", "C5 (229 X 162)", "C6 (162 X 114)", "DL (220 X 110)"}));
    // After saving an edited layout the index moves to the count, 4, so the next save appends.
    EXPECT_EQ(d.EnveloppeIndex, 4); // the next one is a new layout
}

// Closing the file makes the write fail. The result is one ShowError box, with no Record.wav and
// the typed values still in the form.
TEST_F(ConfigEnveloppe, AFailedSaveIsSaidAndTheFormKept)
{
    auto dialog = Open();
    Type(*dialog, "E_Nom", "C4");
    Type(*dialog, "E_HauteurEnveloppe", "229");
    Type(*dialog, "E_LargeurEnveloppe", "324");
    enveloppe::FermeFichier(d); // the file cannot be written now
    Button(*dialog, "B_Valider")->click();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowError"));
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Erreur lors de l'écriture dans le fichier"));
    EXPECT_EQ(Text(*dialog, "E_Nom"), QStringLiteral("C4"));
    EXPECT_TRUE(sounds.isEmpty());
}

// While the rename failure is in scope, saving an edited layout fails. The file keeps its old
// bytes, and the data folder holds only Envelop.cfg, so nothing is left over from the attempt.
TEST_F(ConfigEnveloppe, AChangedLayoutThatCannotTakeItsPlaceIsSaidAndTheFileKept)
{
    ShippedLayouts();
    const QByteArray old = ReadFileBytes(d.EnveloppeFileName);
    auto dialog = Open();
    Button(*dialog, "B_Liste")->click();
    Find<QListWidget>(*dialog, "L_Liste")->setCurrentRow(2);
    Button(*dialog, "B_Modifier")->click();
    Type(*dialog, "E_InterLigne", "9");
    {
        const TRenameFailure failure(0);
        Button(*dialog, "B_Valider")->click();
    }
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Erreur lors de l'écriture dans le fichier"));
    EXPECT_EQ(ReadFileBytes(d.EnveloppeFileName), old);
    EXPECT_EQ(QDir(d.PersodatDir).entryList(QDir::Files), QStringList{QStringLiteral("Envelop.cfg")});
    // The file stays open for the next try.
    EXPECT_EQ(enveloppe::Count(d), 4);
}

// The typed name matches the stored "DL (220 X 110)" once its outer spaces are trimmed. E_NomExit
// is called directly as if the field were left.
TEST_F(ConfigEnveloppe, AStoredNameAsksWhetherToChangeThatLayout)
{
    ShippedLayouts();
    auto dialog = Open();
    Type(*dialog, "E_Nom", "  DL (220 X 110) ");
    // Answered Yes, the dialog loads layout 3 with its trimmed name and values, and does not count
    // the form as modified.
    messages.Answer(mrYes);
    dialog->E_NomExit();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowConfirmation"));
    EXPECT_EQ(messages.Boxes[0].Text,
              QStringLiteral("Cette enveloppe existe déjà,\rvoulez-vous la modifier ?"));
    EXPECT_EQ(d.EnveloppeIndex, 3);
    EXPECT_EQ(Text(*dialog, "E_Nom"), QStringLiteral("DL (220 X 110)"));
    EXPECT_EQ(Text(*dialog, "E_LargeurEnveloppe"), QStringLiteral("220"));
    EXPECT_EQ(Text(*dialog, "E_YDest"), QStringLiteral("43"));
    // Loaded as stored: closing asks nothing.
    EXPECT_FALSE(dialog->ModifData());
}

// Answered No, the index stays at 4 (a new layout) and the name is left selected. Saving then
// appends a second record with the same name.
TEST_F(ConfigEnveloppe, NonToTheStoredNameMakesASecondLayoutOfThatName)
{
    ShippedLayouts();
    auto dialog = Open();
    Type(*dialog, "E_Nom", "C5 (229 X 162)");
    Type(*dialog, "E_HauteurEnveloppe", "162");
    Type(*dialog, "E_LargeurEnveloppe", "229");
    messages.Answer(mrNo);
    dialog->E_NomExit();
    EXPECT_EQ(d.EnveloppeIndex, 4);
    EXPECT_EQ(Edit(*dialog, "E_Nom")->selectedText(), QStringLiteral("C5 (229 X 162)"));
    Button(*dialog, "B_Valider")->click();
    EXPECT_EQ(Names(), QStringList({"ENVELOPPE PAR DÉFAUT", "C5 (229 X 162)", "C6 (162 X 114)",
                                    "DL (220 X 110)", "C5 (229 X 162)"}));
}

// In list mode the list starts on row 0 and the form's controls are disabled. Modifier and
// Supprimer replace Valider and Liste, and Fermer's tooltip says it closes the list; opening the
// list plays Bouton.wav.
TEST_F(ConfigEnveloppe, TheListLoadsALayoutAndFermerLeavesIt)
{
    ShippedLayouts();
    auto dialog = Open();
    Button(*dialog, "B_Liste")->click();
    auto* list = Find<QListWidget>(*dialog, "L_Liste");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("C6 (162 X 114)"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(Find<QWidget>(*dialog, "P_Liste")->isVisible());
    EXPECT_TRUE(Button(*dialog, "B_Modifier")->isVisible());
    EXPECT_TRUE(Button(*dialog, "B_Supprimer")->isVisible());
    EXPECT_FALSE(Button(*dialog, "B_Valider")->isVisible());
    EXPECT_FALSE(Button(*dialog, "B_Liste")->isVisible());
    EXPECT_FALSE(Find<QRadioButton>(*dialog, "RB_Portrait")->isEnabled());
    EXPECT_EQ(Button(*dialog, "B_Fermer")->toolTip(), QStringLiteral("Ferme la liste des enveloppes"));
    EXPECT_EQ(sounds, QStringList({"Bouton.wav"}));

    // Esc does not close the window in list mode; "Fermer" leaves the list.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    Button(*dialog, "B_Fermer")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->ListMode());
    EXPECT_EQ(Button(*dialog, "B_Fermer")->toolTip(), QStringLiteral("Ferme la fenêtre"));

    // Modifier loads the selected row, sets the index to it, and leaves the form unmodified.
    Button(*dialog, "B_Liste")->click();
    list->setCurrentRow(2);
    Button(*dialog, "B_Modifier")->click();
    EXPECT_FALSE(dialog->ListMode());
    EXPECT_EQ(d.EnveloppeIndex, 2);
    EXPECT_EQ(Text(*dialog, "E_Nom"), QStringLiteral("C6 (162 X 114)"));
    EXPECT_EQ(Text(*dialog, "E_HauteurEnveloppe"), QStringLiteral("114"));
    EXPECT_FALSE(dialog->ModifData());
}

// A single-record file holds an automatic layout turned manual for the sender, with boxes at X
// 120.
TEST_F(ConfigEnveloppe, ALoadedManualLayoutEnablesItsDistancesAsAClickWould)
{
    TDataEnveloppe manual = enveloppe::AutomaticLayout(QStringLiteral("MANUEL"), 220, 110);
    manual.AutoExp = false;
    manual.XExp = 30;
    manual.CodePostalEnCase = true;
    manual.XCase = 120;
    ASSERT_TRUE(WriteFileBytes(d.EnveloppeFileName, manual.encode()));
    auto dialog = Open();
    Button(*dialog, "B_Liste")->click();
    // Loading it enables E_XExp and hides its automatic picture, just as clicking the box would.
    // The still-automatic recipient block starts at the first box, 120.
    Button(*dialog, "B_Modifier")->click();
    EXPECT_TRUE(Edit(*dialog, "E_XExp")->isEnabled());
    EXPECT_EQ(Text(*dialog, "E_XExp"), QStringLiteral("30"));
    EXPECT_TRUE(Find<QLabel>(*dialog, "Image_AutoExp")->isHidden());
    EXPECT_TRUE(Edit(*dialog, "E_XCase")->isEnabled());
    // The automatic recipient block starts at the first box.
    EXPECT_EQ(Text(*dialog, "E_XDest"), QStringLiteral("120"));
}

// With no current row, Modifier sets the index to -1 and the form shows the default layout's name.
TEST_F(ConfigEnveloppe, ModifierWithoutSelectionLoadsTheDefaultLayout)
{
    ShippedLayouts();
    auto dialog = Open();
    Button(*dialog, "B_Liste")->click();
    Find<QListWidget>(*dialog, "L_Liste")->clearSelection();
    Find<QListWidget>(*dialog, "L_Liste")->setCurrentItem(nullptr);
    Button(*dialog, "B_Modifier")->click();
    EXPECT_EQ(d.EnveloppeIndex, -1);
    EXPECT_EQ(Text(*dialog, "E_Nom"), QStringLiteral("ENVELOPPE PAR DÉFAUT"));
}

// No keeps the list at four. Yes removes row 1 from both file and list, clears the selection, and
// plays Delete.wav.
TEST_F(ConfigEnveloppe, DeletingAsksAndRemovesTheLayoutFromFileAndList)
{
    ShippedLayouts();
    auto dialog = Open();
    Button(*dialog, "B_Liste")->click();
    auto* list = Find<QListWidget>(*dialog, "L_Liste");
    list->setCurrentRow(1);
    messages.Answer(mrNo);
    Button(*dialog, "B_Supprimer")->click();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Voulez-vous supprimer l'enveloppe :\rC5 (229 X 162)"));
    EXPECT_EQ(list->count(), 4);

    messages.Answer(mrYes);
    Button(*dialog, "B_Supprimer")->click();
    EXPECT_EQ(Names(), QStringList({"ENVELOPPE PAR DÉFAUT", "C6 (162 X 114)", "DL (220 X 110)"}));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("C6 (162 X 114)"));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(sounds.contains(QStringLiteral("Delete.wav")));
    // With nothing selected, "Supprimer" deletes nothing.
    Button(*dialog, "B_Supprimer")->click();
    EXPECT_EQ(enveloppe::Count(d), 3);
    EXPECT_EQ(messages.Boxes.size(), 2);
}

// Every rename inside the hook's scope returns false. The deletion is confirmed by the first box
// and then fails with a ShowError box, leaving four items in both list and file.
TEST_F(ConfigEnveloppe, AFailedDeletionKeepsTheListItemAndSaysWhy)
{
    ShippedLayouts();
    auto dialog = Open();
    Button(*dialog, "B_Liste")->click();
    auto* list = Find<QListWidget>(*dialog, "L_Liste");
    list->setCurrentRow(1);
    messages.Answer(mrYes);
    {
        platform::TScopedHook<bool(const QString&, const QString&, bool)> failingRename(
            platform::FileRenamer(), [](const QString&, const QString&, bool) { return false; });
        Button(*dialog, "B_Supprimer")->click();
    }
    ASSERT_EQ(messages.Boxes.size(), 2);
    EXPECT_EQ(messages.Boxes[1].Routine, QStringLiteral("ShowError"));
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(enveloppe::Count(d), 4);
}

// Deleting the only layout leaves list mode and disables Liste, since there is nothing left to
// list.
TEST_F(ConfigEnveloppe, DeletingTheLastLayoutLeavesListMode)
{
    ASSERT_TRUE(WriteFileBytes(d.EnveloppeFileName, enveloppe::DefaultLayout().encode()));
    auto dialog = Open();
    Button(*dialog, "B_Liste")->click();
    messages.Answer(mrYes);
    Button(*dialog, "B_Supprimer")->click();
    EXPECT_EQ(enveloppe::Count(d), 0);
    EXPECT_FALSE(dialog->ListMode());
    EXPECT_FALSE(Button(*dialog, "B_Liste")->isEnabled());
}

// Unchanged, close() asks nothing and plays Cancel.wav.
TEST_F(ConfigEnveloppe, ClosingAfterAChangeAsksWhetherToSave)
{
    auto dialog = Open();
    dialog->close(); // nothing changed: no question
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(sounds, QStringList({"Cancel.wav"}));

    dialog->show();
    Box(*dialog, "CB_ExpBold")->click();
    // Each queued answer is taken by the next message box. With Cancel, Esc in an edit box asks
    // the save question but keeps the window open.
    messages.Answer(mrCancel);
    Box(*dialog, "CB_AutoExp")->click();
    Type(*dialog, "E_XExp", "30");
    QTest::keyClick(Edit(*dialog, "E_XExp"), Qt::Key_Escape);
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowConfirmationCancel"));
    EXPECT_EQ(messages.Boxes[0].Text, kSaveQuestion);
    EXPECT_TRUE(dialog->isVisible());

    // No closes without saving, so the file stays empty.
    messages.Answer(mrNo);
    Button(*dialog, "B_Fermer")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(enveloppe::Count(d), 0);
}

// Oui on an invalid form (50 high, below 60) brings a second box, a warning. The window stays open
// and nothing is saved. At 60 × 100 the same answer saves and closes.
TEST_F(ConfigEnveloppe, OuiToTheCloseQuestionSavesAValidLayoutOnly)
{
    auto dialog = Open();
    Type(*dialog, "E_Nom", "PETITE");
    Type(*dialog, "E_HauteurEnveloppe", "50"); // below the smallest size
    Type(*dialog, "E_LargeurEnveloppe", "100");
    messages.Answer(mrYes);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(messages.Boxes.size(), 2);
    EXPECT_EQ(messages.Boxes[1].Routine, QStringLiteral("ShowWarning"));
    EXPECT_EQ(enveloppe::Count(d), 0);

    Type(*dialog, "E_HauteurEnveloppe", "60");
    messages.Answer(mrYes);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Names(), QStringList({"PETITE"}));
}

// Boxes 115 high on a 114 high envelope are refused with a warning. Nothing is saved, and the
// typed height stays for correction.
TEST_F(ConfigEnveloppe, PostalCodeBoxesTallerThanTheEnvelopeAreRefused)
{
    auto dialog = Open();
    Type(*dialog, "E_Nom", "C6");
    Type(*dialog, "E_HauteurEnveloppe", "114");
    Type(*dialog, "E_LargeurEnveloppe", "162");
    Box(*dialog, "CB_AutoDest")->click();
    Box(*dialog, "CB_CodePostalEnCase")->click();
    Type(*dialog, "E_HCase", "115");
    Button(*dialog, "B_Valider")->click();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowWarning"));
    EXPECT_EQ(messages.Boxes[0].Text,
              QStringLiteral("Les cases du code postal ne peuvent pas être plus hautes\r"
                             "que l'enveloppe : corrigez la hauteur des cases."));
    EXPECT_EQ(enveloppe::Count(d), 0);
    EXPECT_EQ(Text(*dialog, "E_HCase"), QStringLiteral("115"));

    // As tall as the envelope is the most it may be.
    Type(*dialog, "E_HCase", "114");
    Button(*dialog, "B_Valider")->click();
    EXPECT_EQ(messages.Boxes.size(), 1);
    ASSERT_EQ(enveloppe::Count(d), 1);
    TDataEnveloppe saved;
    ASSERT_TRUE(d.EnveloppeFile.Read(0, saved));
    EXPECT_EQ(saved.HCase, 114);
}

// The country is compared regardless of case, so "canada" also hides the postal-code panel.
// GetData then reports no boxes.
TEST_F(ConfigEnveloppe, InCanadaThereAreNoPostalCodeBoxes)
{
    d.LandCountry = QStringLiteral("canada");
    auto dialog = Open();
    EXPECT_TRUE(Find<QWidget>(*dialog, "P_CodePostal")->isHidden());
    Type(*dialog, "E_Nom", "QC");
    Type(*dialog, "E_HauteurEnveloppe", "110");
    Type(*dialog, "E_LargeurEnveloppe", "220");
    EXPECT_FALSE(dialog->GetData().CodePostalEnCase);
}

// The modal font dialog is answered with Liberation Serif 14 italic. The labels, the sample's font
// and GetData all follow, with italic stored as style 2, and the form counts as modified.
TEST_F(ConfigEnveloppe, TheFontButtonSetsTheSampleAndTheLabels)
{
    auto dialog = Open();
    AnswerNextModal([](QWidget* modal) {
        auto* fontDialog = qobject_cast<TMFontDialog*>(modal);
        ASSERT_NE(fontDialog, nullptr);
        QFont font(QStringLiteral("Liberation Serif"), 14);
        font.setItalic(true);
        modal->findChild<QFontDialog*>()->setCurrentFont(font);
        modal->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    });
    Button(*dialog, "Bouton_PoliceDest")->click();
    EXPECT_EQ(Find<QLabel>(*dialog, "L_PoliceDest")->text(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Find<QLabel>(*dialog, "L_TailleDest")->text(), QStringLiteral("14"));
    const TDataEnveloppe r = dialog->GetData();
    EXPECT_EQ(r.DestFontName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(r.DestFontSize, 14);
    EXPECT_EQ(r.DestFontStyle, 2);
    EXPECT_TRUE(Find<QLabel>(*dialog, "L_ExempleDest")->font().italic());
    EXPECT_TRUE(dialog->ModifData());
}

/*
 * Walks the four-page contact import wizard: choosing a file, checking the separator, field count
 * and quote setting it detected, mapping the file's columns in L_Fields onto the contact targets
 * in L_Input by position, and previewing before a confirmed import. TImportWorld builds the wizard
 * over the fixture's open contact file, a name list and a callback counter. It injects a file
 * chooser that returns chosen and shows the window active, so focus-driven behaviour can be
 * tested. The fixture records message boxes, and Answer sets their replies in advance.
 */
#include "DrawnPixels.h"
#include "ExchangeFixture.h"
#include "ModalAnswer.h"
#include "exchange/Fiche_Import.h"
#include "exchange/Fiche_OptionImport.h"
#include "shared/FilePerso.h"
#include "shared/ListeNoms.h"
#include "shared/widgets/HelpContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct TImportWorld : TBookWorld
{
    TImportWorld()
    {
        // listUpDates counts calls of the callback the wizard is given: one after an import that
        // writes contacts, none after a declined one.
        form = std::make_unique<TFiche_Import>(d(), list, [this] { ++listUpDates; });
        form->SetFileChooser([this](QWidget*) { return chosen; });
        // Focus relies on hasFocus, which needs the window to be shown and active before a control
        // can hold the keyboard focus.
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Looks up a wizard child by type and object name; findChild returns null when none matches.
    template <class T> T* W(const char* name) { return form->findChild<T*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) { return W<QPushButton>(name); }
    QListWidget* List(const char* name) { return W<QListWidget>(name); }
    QStringList Texts(const char* name)
    {
        QStringList texts;
        for (int i = 0; i < List(name)->count(); ++i)
            texts << List(name)->item(i)->text();
        return texts;
    }

    // Writes a file in the temporary folder and chooses it with the browse button.
    void Choose(const QByteArray& bytes, const char* name = "contacts.csv")
    {
        chosen = env.TempDir() + QLatin1String(name);
        ASSERT_TRUE(WriteFileBytes(chosen, bytes));
        // The injected chooser returns chosen, so the click runs the same checks as a real pick of
        // this file.
        W<QPushButton>("B_Explore")->click();
    }
    void Next() { Button("B_Next")->click(); }
    // From the file page through the format, mapping and preview pages to
    // the import, its confirmation answered with Answer.
    void ImportAnswering(int answer)
    {
        Next();
        Next();
        Next();
        // The reply is set before the last press, since the confirmation box appears during it.
        messages.Answer(answer);
        Next();
    }
    // Gives the focus to a control of the wizard.
    void Focus(QWidget* widget)
    {
        widget->setFocus();
        // Lets the focus events reach the wizard, whose handlers enable the list buttons or drop
        // unticked names.
        QCoreApplication::processEvents();
        ASSERT_TRUE(widget->hasFocus());
    }
    // Selects the targets of these rows of L_Input.
    void SelectInput(std::initializer_list<int> rows)
    {
        QListWidget* input = List("L_Input");
        // Cleared first so that only the given rows end up selected.
        input->clearSelection();
        for (const int row : rows)
            input->item(row)->setSelected(true);
    }
    QString Preview() { return W<QPlainTextEdit>("Memo_Control")->toPlainText(); }

    TListeNoms list;
    int listUpDates = 0;
    QString chosen;
    std::unique_ptr<TFiche_Import> form;
};

// Semicolon separated with a header line, then three contacts; the last one has an empty third
// column.
const QByteArray kThreeContacts = "Nom;Pr\xE9nom;Ville\r\n"
                                  "Dupont;Jean;Paris\r\n"
                                  "Martin;L\xE9\x61;Lyon\r\n"
                                  "Petit;Paul;\r\n";

// ---- Page 1 ----------------------------------------------------------------------------

TEST(FicheImport, OpensOnTheFilePage)
{
    TImportWorld w;
    EXPECT_EQ(w.form->windowTitle(), u"Importer un fichier d'adresses");
    EXPECT_EQ(HelpContext(w.form.get()), 24);
    EXPECT_EQ(w.W<QLabel>("P_Top")->text(), u"Assistant importation de Contacts");
    EXPECT_EQ(w.form->Page(), 1);
    EXPECT_TRUE(w.W<QWidget>("P_Assist1")->isVisible());
    EXPECT_FALSE(w.W<QWidget>("P_Assist2")->isVisible());
    EXPECT_FALSE(w.Button("B_Previous")->isEnabled());
    EXPECT_FALSE(w.Button("B_Next")->isEnabled());
    EXPECT_FALSE(w.Button("B_Options")->isVisible());
    EXPECT_EQ(w.Button("B_Next")->text(), u"Suivant");

    // A typed name of an existing file enables "Suivant".
    const QString path = w.env.TempDir() + QStringLiteral("a.csv");
    ASSERT_TRUE(WriteFileBytes(path, kThreeContacts));
    // The spaces around the typed path are ignored when checking that the file exists, and a
    // folder path does not count as a file.
    w.W<QLineEdit>("E_CsvFileName")->setText(QStringLiteral(" ") + path + QStringLiteral(" "));
    EXPECT_TRUE(w.Button("B_Next")->isEnabled());
    w.W<QLineEdit>("E_CsvFileName")->setText(w.env.TempDir());
    EXPECT_FALSE(w.Button("B_Next")->isEnabled());
}

TEST(FicheImport, ChoosingAFileShowsItsFormat)
{
    TImportWorld w;
    // Comma separated with every value quoted, so page 2 should show Virgule, 3 fields and the
    // quote box ticked.
    w.Choose("\"Nom\",\"Pr\xE9nom\",\"Ville\"\r\n\"Dupont\",\"Jean\",\"Paris\"\r\n");
    EXPECT_EQ(w.W<QLineEdit>("E_CsvFileName")->text(), w.chosen);
    EXPECT_TRUE(w.Button("B_Next")->isEnabled());
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
    w.Next();
    EXPECT_EQ(w.form->Page(), 2);
    EXPECT_TRUE(w.W<QWidget>("P_Assist2")->isVisible());
    EXPECT_EQ(
        w.W<QLabel>("Label6")->text(),
        u"Le programme a déterminé les caractéristiques suivantes pour le fichier. Modifier si nécessaire.");
    EXPECT_TRUE(w.Button("B_Previous")->isEnabled());
    EXPECT_EQ(w.W<QComboBox>("E_CharSep")->currentText(), u"Virgule");
    EXPECT_EQ(w.W<QLineEdit>("E_NumFields")->text(), u"3");
    EXPECT_TRUE(w.W<QCheckBox>("CB_InvertedCommas")->isChecked());
    w.Next();
    EXPECT_EQ(w.form->Page(), 3);
    EXPECT_TRUE(w.Button("B_Options")->isVisible());
    EXPECT_EQ(w.Texts("L_Fields"),
              (QStringList{QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Ville")}));
    EXPECT_EQ(w.List("L_Fields")->item(2)->checkState(), Qt::Checked);
    // L_Input is filled with 18 targets, while L_Fields holds only the 3 column names.
    EXPECT_EQ(w.Texts("L_Input").size(), 18);
    w.Button("B_Previous")->click();
    w.Button("B_Previous")->click();
    EXPECT_EQ(w.form->Page(), 1);
    EXPECT_FALSE(w.Button("B_Previous")->isEnabled());
}

TEST(FicheImport, FilesThatCannotBeImportedStayOnTheFirstPage)
{
    TImportWorld w;
    // The chooser returns a path that was never written, so browsing warns that the file does not
    // exist.
    w.chosen = w.env.TempDir() + QStringLiteral("absent.csv");
    w.W<QPushButton>("B_Explore")->click();
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowWarning");
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Ce fichier n'existe pas !");

    // These bytes are refused as an encoding: the name field is emptied and Suivant stays
    // disabled.
    w.Choose(Hex("FFFE4E006F006D000D000A00"));
    ASSERT_EQ(w.messages.Boxes.size(), 2);
    EXPECT_EQ(w.messages.Boxes[1].Routine, u"ShowInformation");
    EXPECT_EQ(w.messages.Boxes[1].Text, u"Seuls les codages ANSI et UTF-8 sont pris en charge.\r\r"
                                        u"Ouvrez votre fichier avec le Bloc-Notes Windows\r"
                                        u"et enregistrez-le au format ANSI ou UTF-8.");
    EXPECT_EQ(w.W<QLineEdit>("E_CsvFileName")->text(), QString());
    EXPECT_FALSE(w.Button("B_Next")->isEnabled());

    // A typed name is read when "Suivant" is pressed, with the same checks.
    w.W<QLineEdit>("E_CsvFileName")->setText(w.chosen);
    // The same refused file, typed by hand, is read on Suivant; it raises the third box and the
    // wizard stays on page 1.
    w.Next();
    EXPECT_EQ(w.form->Page(), 1);
    EXPECT_EQ(w.messages.Boxes.size(), 3);
}

TEST(FicheImport, ATypedNameIsReadWhenSuivantIsPressed)
{
    TImportWorld w;
    const QString path = w.env.TempDir() + QStringLiteral("a.csv");
    ASSERT_TRUE(WriteFileBytes(path, kThreeContacts));
    w.W<QLineEdit>("E_CsvFileName")->setText(path);
    w.Next();
    EXPECT_EQ(w.form->Page(), 2);
    EXPECT_EQ(w.W<QComboBox>("E_CharSep")->currentText(), u"Point-virgule");
    // CsvFile keeps the path that was read on Suivant.
    EXPECT_EQ(w.form->CsvFile().FileName, path);
}

// ---- Page 2 ----------------------------------------------------------------------------

TEST(FicheImport, TheUserSetsAFormatTheDetectionMissed)
{
    TImportWorld w;
    // Tab separated: detection finds no separator (index -1) and a field count of 0, so page 3
    // lists no names and Next is disabled.
    w.Choose("Nom\tPr\xE9nom\tVille\r\nDupont\tJean\tParis\r\n");
    w.Next();
    EXPECT_EQ(w.W<QComboBox>("E_CharSep")->currentIndex(), -1);
    EXPECT_EQ(w.W<QLineEdit>("E_NumFields")->text(), u"0");
    w.Next();
    EXPECT_TRUE(w.Texts("L_Fields").isEmpty());
    EXPECT_FALSE(w.Button("B_Next")->isEnabled());

    w.Button("B_Previous")->click();
    auto* sep = w.W<QComboBox>("E_CharSep");
    w.Focus(sep);
    // End selects the last entry of the separator list; the combo is focused first so that the key
    // reaches it.
    QTest::keyClick(sep, Qt::Key_End); // "Tabulation"
    auto* count = w.W<QLineEdit>("E_NumFields");
    w.Focus(count);
    count->selectAll();
    // With the separator and 3 fields set by hand, page 3 lists the three header names.
    QTest::keyClicks(count, "3");
    w.Next();
    EXPECT_EQ(w.Texts("L_Fields"),
              (QStringList{QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Ville")}));
    EXPECT_TRUE(w.Button("B_Next")->isEnabled());
}

TEST(FicheImport, AFieldCountWithoutSeparatorListsEachLineAsOneColumn)
{
    TImportWorld w;
    // Only the first 23 bytes are taken. The length must be given because the literal holds NUL
    // bytes, at the first of which a plain char pointer would end.
    w.Choose(QByteArray("Nom\0Pr\xE9nom\r\nDupont\0Jean\r\n", 23));
    w.Next();
    ASSERT_EQ(w.W<QComboBox>("E_CharSep")->currentIndex(), -1);
    auto* count = w.W<QLineEdit>("E_NumFields");
    w.Focus(count);
    count->selectAll();
    // A count of 2 with no separator still leaves the header line as a single name, with its NUL
    // byte kept.
    QTest::keyClicks(count, "2");
    w.Next();
    EXPECT_EQ(w.form->Page(), 3);
    EXPECT_EQ(w.Texts("L_Fields"),
              (QStringList{QStringLiteral("Nom") + QChar(u'\0') + QStringLiteral("Prénom")}));
}

TEST(FicheImport, AHeaderNameHoldingALineBreakKeepsTheColumnsAfterIt)
{
    TImportWorld w;
    // The quoted second header name spans a CR LF, which must not split the header into two lines.
    w.Choose("Nom,\"Pr\xE9\r\nnom\",Ville\r\nDupont,Jean,Paris\r\nMartin,\"L\xE9\x61\",Lyon\r\n");
    w.Next();
    EXPECT_EQ(w.W<QComboBox>("E_CharSep")->currentIndex(), 0);
    EXPECT_EQ(w.W<QLineEdit>("E_NumFields")->text(), u"3");
    w.Next();
    EXPECT_EQ(w.Texts("L_Fields"),
              (QStringList{QStringLiteral("Nom"), QStringLiteral("Pré\r\nnom"), QStringLiteral("Ville")}));
    w.Next();
    // Two data rows follow the header, hence 2 adresses.
    EXPECT_EQ(w.form->windowTitle(), u"2 adresses à importer");
    // The name stays on one line of the preview.
    EXPECT_TRUE(w.Preview().contains(QStringLiteral("\n  Pré nom -> "))) << w.Preview().toStdString();
    EXPECT_TRUE(w.Preview().contains(QStringLiteral(": Paris\n"))) << w.Preview().toStdString();
    EXPECT_TRUE(w.Preview().contains(QStringLiteral(": Lyon\n"))) << w.Preview().toStdString();
}

// ---- Page 3 ----------------------------------------------------------------------------

TEST(FicheImport, UntickedColumnsLeaveTheListAndTheRestMapInOrder)
{
    TImportWorld w;
    w.Choose("Nom;Pr\xE9nom;Age;Rue;Compl\xE9ment\r\nDupont;Jean;42;1 rue Haute;B\xE2timent B\r\n");
    w.Next();
    w.Next();
    QListWidget* fields = w.List("L_Fields");
    w.Focus(fields);
    // Unticking Age only marks it; the name leaves L_Fields once the list loses the focus.
    fields->item(2)->setCheckState(Qt::Unchecked);
    w.Focus(w.List("L_Input")); // leaving the list drops the unticked name
    EXPECT_EQ(w.Texts("L_Fields"), (QStringList{QStringLiteral("Nom"), QStringLiteral("Prénom"),
                                                QStringLiteral("Rue"), QStringLiteral("Complément")}));
    // The four remaining columns map in order onto the first four targets, so Rue goes to Adresse1
    // and Complément to Adresse2.
    w.Next();
    EXPECT_EQ(w.form->Page(), 4);
    EXPECT_EQ(w.Preview(),
              QStringLiteral("   Correspondance entre le champ importé et le Champ de Kestrova\n \n"
                             "  Nom -> Nom\n  Prénom -> Prénom\n  Rue -> Adresse1\n"
                             "  Complément -> Adresse2\n"
                             "              --------------\n \n  Aperçu de la valeur du champ importé\n \n"
                             "  Nom: Dupont\n  Prénom: Jean\n  Adresse1: 1 rue Haute\n"
                             "  Adresse2: Bâtiment B\n              --------------"));
    // One data row, hence the singular adresse.
    EXPECT_EQ(w.form->windowTitle(), u"1 adresse à importer");
    EXPECT_EQ(w.Button("B_Next")->text(), u"Terminer");
    EXPECT_TRUE(w.Button("B_Next")->isEnabled());

    // The refresh buttons bring every name and every target back.
    w.Button("B_Previous")->click();
    // B_RefreshFields restores all 5 header names, the unticked Age included.
    w.W<QToolButton>("B_RefreshFields")->click();
    EXPECT_EQ(w.Texts("L_Fields").size(), 5);
}

TEST(FicheImport, ColumnsAreMappedByTheirPlaceNotTheirName)
{
    TImportWorld w;
    // The header names are duplicated and empty. Each of the 4 columns keeps its place, so the
    // fourth column, Ville, fills the fourth target, Adresse2.
    w.Choose("X;X;;Ville\r\nDupont;Jean;;Paris\r\n");
    w.Next();
    w.Next();
    w.Next();
    // There is one match per column, and the second points at column 1, not at the first X.
    ASSERT_EQ(w.form->Matches().size(), 4u);
    EXPECT_EQ(w.form->Matches()[1].Column, 1);
    EXPECT_TRUE(w.Preview().contains(QStringLiteral("  Prénom: Jean\n")));
    EXPECT_TRUE(w.Preview().contains(QStringLiteral("  Adresse2: Paris\n")));
}

TEST(FicheImport, DeletingTargetsKeepsNomOrPrenom)
{
    TImportWorld w;
    w.Choose(kThreeContacts);
    w.Next();
    w.Next();
    QListWidget* input = w.List("L_Input");
    // The list buttons are enabled only while L_Input has the focus.
    EXPECT_FALSE(w.W<QToolButton>("B_Delete")->isEnabled());
    w.Focus(input);
    EXPECT_TRUE(w.W<QToolButton>("B_Delete")->isEnabled());
    EXPECT_TRUE(w.W<QToolButton>("B_Up")->isEnabled());
    // The arrows look enabled while they are: plainly coloured, grey when disabled.
    for (const char* name : {"B_Up", "B_Down"}) {
        const QIcon arrow = w.W<QToolButton>(name)->icon();
        EXPECT_GT(ColouredShare(arrow, 16), 0.5) << name;
        EXPECT_LT(ColouredShare(arrow, 16, QIcon::Disabled), 0.02) << name;
    }

    // Nom, Prénom and Adresse1 together: Adresse1 and Prénom go, Nom stays.
    w.SelectInput({0, 1, 2});
    // Deleting all three would leave neither Nom nor Prénom. A warning is shown, Prénom and
    // Adresse1 go, and Nom stays selected, so 16 of the 18 targets remain.
    w.W<QToolButton>("B_Delete")->click();
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Au moins un des champs \"Nom\" et \"Prénom\" doit subsister !");
    EXPECT_EQ(w.Texts("L_Input").mid(0, 2), (QStringList{QStringLiteral("Nom"), QStringLiteral("Adresse2")}));
    EXPECT_EQ(w.Texts("L_Input").size(), 16);
    EXPECT_EQ(input->selectedItems().value(0), input->item(0));

    // Prénom alone goes while Nom is there; then Nom alone cannot.
    w.W<QToolButton>("B_RefreshInput")->click();
    w.SelectInput({1});
    // The Delete key acts like the button. Prénom goes without a warning, since Nom remains.
    QTest::keyClick(input, Qt::Key_Delete);
    EXPECT_FALSE(w.Texts("L_Input").contains(QStringLiteral("Prénom")));
    EXPECT_EQ(w.messages.Boxes.size(), 1);
    w.SelectInput({0});
    // Nom is now the only one of the pair left, so its deletion is refused with a second warning.
    w.W<QToolButton>("B_Delete")->click();
    EXPECT_EQ(w.Texts("L_Input").value(0), u"Nom");
    EXPECT_EQ(w.messages.Boxes.size(), 2);

    // Leaving the list disables its buttons and clears its selection.
    w.Focus(w.List("L_Fields"));
    EXPECT_FALSE(w.W<QToolButton>("B_Delete")->isEnabled());
    EXPECT_TRUE(input->selectedItems().isEmpty());
}

TEST(FicheImport, MovingATargetUpDownAndByDragging)
{
    TImportWorld w;
    w.Choose(kThreeContacts);
    w.Next();
    w.Next();
    QListWidget* input = w.List("L_Input");
    w.Focus(input);
    w.SelectInput({2});
    // Adresse1 moves up one place to row 1, against column Prénom, and L_Match shows that pairing
    // for the selected row.
    w.W<QToolButton>("B_Up")->click();
    EXPECT_EQ(w.Texts("L_Input").mid(0, 3),
              (QStringList{QStringLiteral("Nom"), QStringLiteral("Adresse1"), QStringLiteral("Prénom")}));
    EXPECT_EQ(input->selectedItems().value(0)->text(), u"Adresse1");
    EXPECT_EQ(w.W<QLabel>("L_Match")->text(), u"Prénom -> Adresse1");
    w.SelectInput({0});
    w.W<QToolButton>("B_Up")->click(); // nothing above the first
    EXPECT_EQ(w.Texts("L_Input").value(0), u"Nom");
    // Down swaps Nom below Adresse1.
    w.W<QToolButton>("B_Down")->click();
    EXPECT_EQ(w.Texts("L_Input").mid(0, 2), (QStringList{QStringLiteral("Adresse1"), QStringLiteral("Nom")}));
    // Two selected: no move and no caption.
    w.SelectInput({0, 1});
    w.W<QToolButton>("B_Down")->click();
    EXPECT_EQ(w.Texts("L_Input").value(0), u"Adresse1");
    EXPECT_EQ(w.W<QLabel>("L_Match")->text(), QString());

    // A drop in the fifth row's band: a target from above lands just before it.
    auto* list = static_cast<TInputList*>(input);
    const int height = input->visualItemRect(input->item(0)).height();
    w.SelectInput({0});
    // y = 4h + h/2 falls in row 4's band. Adresse1 comes from row 0, above it, so once it leaves
    // its place it lands at index 3, just before that row.
    list->MoveSelectedTo(4 * height + height / 2);
    EXPECT_EQ(w.Texts("L_Input").value(3), u"Adresse1");
    w.SelectInput({10});
    const QString tenth = w.Texts("L_Input").value(10);
    // y = h + 1 falls in row 1's band. The target from row 10 lies below it, so it takes index 1.
    list->MoveSelectedTo(1 * height + 1);
    EXPECT_EQ(w.Texts("L_Input").value(1), tenth);
    w.SelectInput({1});
    list->MoveSelectedTo(1000 * height); // below the last row: the last place
    EXPECT_EQ(w.Texts("L_Input").constLast(), tenth);
}

// ---- Options ---------------------------------------------------------------------------

TEST(FicheImport, OptionsFollowTheTargets)
{
    TImportWorld w;
    w.Choose(kThreeContacts);
    w.Next();
    w.Next();
    w.Focus(w.List("L_Input"));
    w.SelectInput({1, 7}); // Prénom, Téléphone Primaire
    w.W<QToolButton>("B_Delete")->click();
    QStringList enabled;
    // The options dialog is modal, so its handler is registered before the click that opens it.
    // With Prénom and the telephone target gone, only CB_Adress and CB_Gsm are expected to be
    // enabled.
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFiche_OptionImport*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"Options d'importation");
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            if (box->isEnabled()) enabled << box->objectName();
        }
        dialog->findChild<QCheckBox*>(QStringLiteral("CB_Adress"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("CB_Gsm"))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    });
    w.Button("B_Options")->click();
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("CB_Adress"), QStringLiteral("CB_Gsm")}));
    // OK stores the ticked boxes as flags in the shared ImportOptions.
    EXPECT_EQ(w.d().ImportOptions, ioAdress | ioGsm);

    // Cancelled: the options stay.
    AnswerNextModal([](QWidget* modal) {
        modal->findChild<QCheckBox*>(QStringLiteral("CB_Adress"))->setChecked(false);
        static_cast<QDialog*>(modal)->reject();
    });
    w.Button("B_Options")->click();
    EXPECT_EQ(w.d().ImportOptions, ioAdress | ioGsm);
}

TEST(OptionImport, BoxesOfMissingTargetsAreDisabledAndUnticked)
{
    // Built from a target list alone, without a wizard.
    TFiche_OptionImport dialog({QStringLiteral("Nom"), QStringLiteral("Téléphone mobile")});
    dialog.SetOptions(ioFirstName | ioGsm | ioExist);
    dialog.show();
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("CB_Exist"))->isEnabled());
    // Of the three flags set, only ioGsm is read back; the boxes of the other two are disabled and
    // unticked.
    EXPECT_EQ(dialog.Options(), ioGsm);
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("CB_Exist"))->text(),
              u"Les champs \"Nom\" et  \"Prénom\" existent déjà dans le répertoire de Kestrova");
}

// ---- Preview and import -------------------------------------------------------------------

TEST(FicheImport, ImportsThePreviewedContacts)
{
    TImportWorld w;
    // A name-day file where JEAN carries day code 116, plus one contact, Legrand Eve, already in
    // both the contact file and the name list.
    w.WriteFetes({{"JEAN", 116}});
    w.list.Add(MakeNameItem(QStringLiteral("Legrand"), QStringLiteral("Eve"), {}, {}, 1));
    w.Add(Person("Legrand", "Eve"));
    w.Choose(kThreeContacts);
    w.Next();
    w.Next();
    w.Next();
    EXPECT_EQ(w.form->windowTitle(), u"3 adresses à importer");
    EXPECT_FALSE(w.W<QLabel>("P_Info")->isVisible());

    w.messages.Answer(mrYes);
    w.Next();
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(w.form->result(), QDialog::Accepted);
    ASSERT_EQ(w.messages.Boxes.size(), 2);
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Confirmez-vous l'importation du fichier d'adresses ?");
    EXPECT_EQ(w.messages.Boxes[1].Routine, u"ShowInformation");
    EXPECT_EQ(w.messages.Boxes[1].Text, u"3 adresses ont été importées.");
    // The imports follow the existing contact: Dupont at index 1 and Martin at index 2.
    ASSERT_EQ(w.Contacts(), 4);
    EXPECT_EQ(w.Contact(2).Prenom, u"Léa");
    // Jean's name day is found even though the name-day file spells the name in capitals.
    EXPECT_EQ(w.Contact(1).DateFete, 116);
    EXPECT_EQ(w.Entries(), 1);
    EXPECT_EQ(w.list.Count(), 4);
    // The update callback ran once for the whole import, not once per contact.
    EXPECT_EQ(w.listUpDates, 1);

    // Shown again, the wizard starts over.
    w.form->show();
    EXPECT_EQ(w.form->Page(), 1);
    EXPECT_TRUE(w.W<QLineEdit>("E_CsvFileName")->text().isEmpty());
    EXPECT_EQ(w.List("L_Input")->count(), 0);
    EXPECT_TRUE(w.Preview().isEmpty());
}

TEST(FicheImport, OneContactAndAMissingNameDayFileSaidOnce)
{
    TImportWorld w;
    // No name-day file is written here, and the second birthday has no year.
    w.Choose("Nom;Pr\xE9nom;Date anniversaire\r\nDupont;Jean;05/03/1975\r\nMartin;Paul;01/01\r\n");
    w.Next();
    w.Next();
    // "Date anniversaire" dragged to the third place.
    QListWidget* input = w.List("L_Input");
    w.Focus(input);
    // Row 15 is Date anniversaire. Dropped at y = 2h + 1, in row 2's band, from below, it takes
    // the third place, against the third column.
    w.SelectInput({15});
    static_cast<TInputList*>(input)->MoveSelectedTo(2 * input->visualItemRect(input->item(0)).height() + 1);
    w.Next();
    EXPECT_TRUE(w.Preview().contains(QStringLiteral("  Date anniversaire: 05/03/1975\n")));
    w.messages.Answer(mrYes);
    w.Next();
    // The missing name-day file is reported once, between the confirmation and the count, though
    // two contacts are imported; the date index ends with 2 entries.
    ASSERT_EQ(w.messages.Boxes.size(), 3);
    EXPECT_EQ(w.messages.Boxes[1].Text, MissingFetesFileMessage());
    EXPECT_EQ(w.messages.Boxes[2].Text, u"2 adresses ont été importées.");
    EXPECT_EQ(w.Entries(), 2);
}

TEST(FicheImport, AFileOfOneColumnImportsEachLineAsItsValue)
{
    TImportWorld w;
    // An empty name-day file exists, so no missing-file message comes between the confirmation and
    // the count.
    w.WriteFetes({});
    w.Choose("Nom\r\nDupont\r\nMartin\r\n");
    w.Next();
    // Detected as one field: nothing to type.
    EXPECT_EQ(w.W<QComboBox>("E_CharSep")->currentIndex(), -1);
    EXPECT_EQ(w.W<QLineEdit>("E_NumFields")->text(), u"1");
    ASSERT_TRUE(w.Button("B_Next")->isEnabled());
    w.Next();
    EXPECT_EQ(w.Texts("L_Fields"), QStringList{QStringLiteral("Nom")});
    w.Next();
    EXPECT_EQ(w.form->windowTitle(), u"2 adresses à importer");
    EXPECT_TRUE(w.Preview().contains(QStringLiteral("  Nom: Dupont\n")));
    EXPECT_TRUE(w.Preview().contains(QStringLiteral("  Nom: Martin\n")));
    ASSERT_TRUE(w.Button("B_Next")->isEnabled());
    w.messages.Answer(mrYes);
    w.Next();
    EXPECT_EQ(w.messages.Boxes.value(1).Text, u"2 adresses ont été importées.");
    EXPECT_EQ(w.Contacts(), 2);
}

TEST(FicheImport, DecliningTheConfirmationImportsNothing)
{
    TImportWorld w;
    w.Choose(kThreeContacts);
    // Every page is passed, but No at the confirmation closes the wizard with no contact written
    // and no update call.
    w.ImportAnswering(mrNo);
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(w.Contacts(), 0);
    EXPECT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.listUpDates, 0);
}

TEST(FicheImport, TheRecordLimitAndWriteFailuresAreReported)
{
    TImportWorld w;
    w.WriteFetes({});
    // Reopened read-only, so that every append fails.
    w.d().PersoFile.Close();
    ASSERT_TRUE(w.d().PersoFile.OpenReadOnly(w.d().PersoFileName));
    w.Choose(kThreeContacts);
    w.ImportAnswering(mrYes);
    // The error names the contact file and the 3 contacts lost, and the count then reads 0 in the
    // singular form.
    ASSERT_EQ(w.messages.Boxes.size(), 3);
    EXPECT_EQ(w.messages.Boxes[1].Routine, u"ShowError");
    EXPECT_EQ(w.messages.Boxes[1].Text, QStringLiteral("Impossible d'écrire dans le fichier %1\r"
                                                       "3 adresses n'ont pas été importées.")
                                            .arg(w.d().PersoFileName));
    EXPECT_EQ(w.messages.Boxes[2].Text, u"0 adresse a été importée.");

    TImportWorld full;
    full.WriteFetes({});
    // The contact file is filled directly with MaxRecords - 1 copies of one encoded record, which
    // leaves room for a single import.
    const QByteArray one = Person("Plein", "X").encode();
    QByteArray all;
    for (int i = 0; i < UDeclar::MaxRecords - 1; ++i)
        all += one;
    ASSERT_TRUE(full.d().PersoFile.WriteRawRange(0, all));
    full.Choose(kThreeContacts);
    // The first contact fits, then the limit message stops the other two, and 1 adresse is
    // reported.
    full.ImportAnswering(mrYes);
    ASSERT_EQ(full.messages.Boxes.size(), 3);
    EXPECT_EQ(full.messages.Boxes[1].Text, u"Vous ne pouvez pas enregistrer plus de 32500 fiches");
    EXPECT_EQ(full.messages.Boxes[2].Text, u"1 adresse a été importée.");
}

} // namespace

/*
 * Drives the address-book export dialog through its widgets, found by object name, against a book
 * holding one contact, Paul Martin. TExportWorld replaces the folder browser with a lambda that
 * records each caption and answers with its folder field, so browsing runs without a real dialog,
 * and an empty answer acts as a cancel. The tests cover the field list and its defaults, when OK
 * is enabled, the file name proposed on browsing, the bytes written, and the message boxes that
 * TBookWorld records, with replies set in advance through Answer.
 */
#include "ExchangeFixture.h"
#include "exchange/Fiche_Export.h"
#include "shared/widgets/HelpContext.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct TExportWorld : TBookWorld
{
    TExportWorld()
    {
        // The contact is appended before the form is built, so the writing tests have one row to
        // export, Paul's.
        Add(Person("Martin", "Paul"));
        form = std::make_unique<TFiche_Export>(d());
        // The browser's caption is kept in captions, and folder is returned as the user's choice.
        form->SetFolderChooser([this](QWidget*, const QString& caption) {
            captions << caption;
            return folder;
        });
    }

    QListWidget* Fields() { return form->findChild<QListWidget*>(QStringLiteral("L_Fields")); }
    QLineEdit* FileName() { return form->findChild<QLineEdit*>(QStringLiteral("E_FileName")); }
    QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QAction* Action(const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); }

    std::unique_ptr<TFiche_Export> form;
    QString folder; // what the folder browser answers
    QStringList captions;
};

TEST(FicheExport, OpensWithTheFieldsAndTheDefaultFile)
{
    TExportWorld w;
    EXPECT_EQ(w.form->windowTitle(), u"Exporter le carnet d'adresses");
    EXPECT_EQ(HelpContext(w.form.get()), 18);
    // Of the 17 fields, 14 start ticked, and field 14 is one of the three left unticked.
    ASSERT_EQ(w.Fields()->count(), 17);
    EXPECT_EQ(w.Fields()->item(16)->text(), u"Autre date");
    EXPECT_EQ(w.form->CheckedCount(), 14);
    EXPECT_EQ(w.Fields()->item(14)->checkState(), Qt::Unchecked);
    // The default name is joined straight onto DataRoot with no separator added.
    EXPECT_EQ(w.FileName()->text(), w.d().DataRoot + QStringLiteral("Carnet adresses kestrova.csv"));
    EXPECT_TRUE(w.Button("Bouton_Ok")->isEnabled());
}

TEST(FicheExport, ValiderNeedsACsvNameInAnExistingFolder)
{
    TExportWorld w;
    for (const auto& [name, enabled] :
         {std::pair{"x.txt", false}, std::pair{"absent/x.csv", false}, std::pair{"x.CSV", true}}) {
        w.FileName()->setText(w.env.TempDir() + QLatin1String(name));
        EXPECT_EQ(w.Button("Bouton_Ok")->isEnabled(), enabled) << name;
    }
    // No field ticked does not matter.
    w.form->CheckedAll(false);
    EXPECT_TRUE(w.Button("Bouton_Ok")->isEnabled());
}

TEST(FicheExport, ThePopupTicksAndUnticksEverything)
{
    TExportWorld w;
    EXPECT_TRUE(w.Action("PM_SelectAll")->isEnabled());
    EXPECT_TRUE(w.Action("PM_UnSelectAll")->isEnabled());
    w.Action("PM_SelectAll")->trigger();
    EXPECT_EQ(w.form->CheckedCount(), 17);
    EXPECT_FALSE(w.Action("PM_SelectAll")->isEnabled());
    w.Action("PM_UnSelectAll")->trigger();
    EXPECT_EQ(w.form->CheckedCount(), 0);
    EXPECT_FALSE(w.Action("PM_UnSelectAll")->isEnabled());
    // A tick by hand updates the entries too.
    w.Fields()->item(3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(w.Action("PM_UnSelectAll")->isEnabled());
    EXPECT_TRUE(w.Action("PM_SelectAll")->isEnabled());
}

TEST(FicheExport, BrowsingProposesAFreeNameForTheDefaultOnly)
{
    TExportWorld w;
    w.folder = w.env.TempDir() + QStringLiteral("sortie");
    // With the default name and its 1 variant both taken in the chosen folder, browsing proposes
    // the 2 variant, the first free number.
    ASSERT_TRUE(WriteFileBytes(w.folder + QStringLiteral("/Carnet adresses kestrova.csv"), "x"));
    ASSERT_TRUE(WriteFileBytes(w.folder + QStringLiteral("/Carnet adresses kestrova1.csv"), "x"));
    w.Button("B_Parcourir")->click();
    EXPECT_EQ(w.captions.value(0),
              u"Veuillez sélectionner un lecteur ou un répertoire existant, pour l'exportation.");
    EXPECT_EQ(w.FileName()->text(), w.folder + QStringLiteral("/Carnet adresses kestrova2.csv"));

    // A name of the user's stays, even when it exists; one without extension gets ".csv".
    ASSERT_TRUE(WriteFileBytes(w.folder + QStringLiteral("/amis.csv"), "x"));
    // The folder part of a typed name is replaced by the chosen folder and its file part is kept,
    // here amis.csv even though it already exists there.
    w.FileName()->setText(QStringLiteral("/ailleurs/amis.csv"));
    w.Button("B_Parcourir")->click();
    EXPECT_EQ(w.FileName()->text(), w.folder + QStringLiteral("/amis.csv"));
    w.FileName()->setText(QStringLiteral("/ailleurs/famille"));
    w.Button("B_Parcourir")->click();
    EXPECT_EQ(w.FileName()->text(), w.folder + QStringLiteral("/famille.csv"));

    // Cancelled: nothing changes.
    w.folder.clear();
    w.Button("B_Parcourir")->click();
    EXPECT_EQ(w.FileName()->text(), w.env.TempDir() + QStringLiteral("sortie/famille.csv"));
}

TEST(FicheExport, ValiderWritesTheFileAndCloses)
{
    TExportWorld w;
    const QString path = w.env.TempDir() + QStringLiteral("amis.csv");
    // The spaces around the name are trimmed before writing, so GetFileName later returns the bare
    // path.
    w.FileName()->setText(QStringLiteral("  ") + path + QStringLiteral(" "));
    w.form->CheckedAll(false);
    w.Fields()->item(1)->setCheckState(Qt::Checked);
    // Shown first, so that its hidden state after OK shows the dialog closed itself.
    w.form->show();
    w.Button("Bouton_Ok")->click();
    // With only field 1 ticked, the file holds its header and then Paul's value, each line ended
    // by CR LF.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("Pr\xE9nom\r\nPaul\r\n"));
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowInformation");
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Le fichier adresse a bien été exporté.");
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(w.form->result(), QDialog::Accepted);
    // The ticks and the name stay for the next export of the run.
    EXPECT_EQ(w.form->CheckedCount(), 1);
    EXPECT_EQ(w.form->GetFileName(), path);
}

TEST(FicheExport, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    TExportWorld w;
    const QString path = w.env.TempDir() + QStringLiteral("amis.csv");
    ASSERT_TRUE(WriteFileBytes(path, "ancien"));
    w.FileName()->setText(path);
    w.form->show();

    // This is the reply to the replace question. With No, the export stops and counts as failed:
    // the old bytes stay and the dialog stays open.
    w.messages.Answer(mrNo);
    w.Button("Bouton_Ok")->click();
    ASSERT_EQ(w.messages.Boxes.size(), 2);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowConfirmation");
    EXPECT_EQ(w.messages.Boxes[0].Text,
              path + QStringLiteral("\r\rCe fichier existe déjà,\rvoulez-vous le remplacer ?"));
    EXPECT_EQ(w.messages.Boxes[1].Routine, u"ShowWarning");
    EXPECT_EQ(w.messages.Boxes[1].Text, u"Le fichier adresse n'a pas pu être exporté !");
    EXPECT_EQ(ReadFileBytes(path), QByteArray("ancien"));
    EXPECT_TRUE(w.form->isVisible());

    // With Yes, the file is overwritten and begins with the default header, Nom first, and the
    // dialog closes.
    w.messages.Answer(mrYes);
    w.Button("Bouton_Ok")->click();
    EXPECT_TRUE(ReadFileBytes(path).startsWith("Nom;"));
    EXPECT_FALSE(w.form->isVisible());
}

TEST(FicheExport, AFileThatCannotBeWrittenIsReported)
{
    TExportWorld w;
    // A folder of that name stands where the file should go.
    const QString path = w.env.TempDir() + QStringLiteral("dossier.csv");
    // A directory at the target path makes the write fail even after the replace question is
    // answered Yes, so the second box is the failure warning.
    ASSERT_TRUE(QDir().mkpath(path));
    w.FileName()->setText(path);
    w.form->show();
    w.messages.Answer(mrYes);
    w.Button("Bouton_Ok")->click();
    ASSERT_EQ(w.messages.Boxes.size(), 2);
    EXPECT_EQ(w.messages.Boxes[1].Text, u"Le fichier adresse n'a pas pu être exporté !");
    EXPECT_TRUE(w.form->isVisible());
}

} // namespace

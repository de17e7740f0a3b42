// Remove, the recovery dialog, the purge, the re-index and the conversion of
// an earlier contact file, from the main window, as a user drives them.
#include "addressbook/LifecycleCommands.h"
#include "MainFixture.h"
#include "StepFailure.h"
#include "addressbook/Fiche_Recup.h"
#include "addressbook/GrilleRep.h"
#include "addressbook/StartUp.h"
#include "platform/FileWrite.h"
#include "shared/DateIndexEntries.h"
#include "shared/MessageBoxes.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps each recorded box's text in the order the boxes were shown.
QStringList Texts(const QList<TMessageRequest>& boxes)
{
    QStringList texts;
    for (const TMessageRequest& r : boxes)
        texts << r.Text;
    return texts;
}

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Clears the selection first, so only the rows given end up selected. The order of the rows does
// not matter.
void SelectItems(QListWidget* list, std::initializer_list<int> rows)
{
    list->clearSelection();
    for (const int row : rows)
        list->item(row)->setSelected(true);
}

template <class T> T* Child(QWidget* parent, const char* name)
{
    // Finds a child by object name and returns nullptr if no such child exists.
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// The main window with the recovery dialog, over contacts of the given
// names (each with a birthday), with sounds on.
class Lifecycle : public ::testing::Test
{
protected:
    void Open(std::initializer_list<const char*> names)
    {
        // Sounds are on so the tests can check what each command plays. The hooks are added before
        // MakeMain so the window is built with them.
        w.QuietSettings("PlaySound=1\r\n");
        TRepertoireHooks hooks;
        TStartHooks startHooks;
        AddLifecycleHooks(hooks, startHooks);
        main = w.MakeMain(hooks);
        // The recovery dialog has to exist as a child of the window before it can be looked up. A
        // missing dialog ends Open.
        main->CreateF_Edition();
        startHooks.CreateRunForms(*main);
        recup = main->findChild<TFiche_Recup*>();
        ASSERT_NE(recup, nullptr);
        for (const char* nom : names) {
            TDataPerso rec;
            // NumFiche is count + 1, so a live record at 0-based index i holds i + 1. The birthday
            // entry is appended first, at index NumRecAniv, and its date 100 + NumFiche gives 103
            // for the third contact.
            rec.NumFiche = qint32(d().PersoFile.Count()) + 1;
            rec.Nom = QString::fromLatin1(nom);
            rec.Prenom = QStringLiteral("Anne");
            rec.DateAniv = NumDate(100 + rec.NumFiche);
            rec.AlarmeAniv = 2;
            rec.NumRecAniv = qint32(d().BirthDayFile.Count());
            rec.NumRecFete = rec.NumRecAutre = -1;
            ASSERT_TRUE(d().BirthDayFile.Append(
                MakeDataBirthday(rec.NumFiche, rec.AlarmeAniv, dkAnniversaire, rec.DateAniv, QString())));
            EXPECT_TRUE(d().PersoFile.Append(rec));
        }
        ASSERT_TRUE(w.ShowAndActivate(*main));
        // Start-up sounds and boxes are cleared, so each test sees only what its own actions
        // produce.
        w.Sounds.clear();
        w.messages.Boxes.clear();
    }

    UDeclar& d() { return w.d(); }
    QStringList Names() { return ListedNames(*main); }
    void Select(int row) { main->Grille_Rep()->setCurrentIndex(main->GridModel()->index(row - 1, 1)); }
    // Returns the number stored in the record at a 0-based index: i + 1 while live, or
    // FicheEnlevee or FicheSupprimee once marked.
    qint32 State(qint32 index)
    {
        TDataPerso p;
        EXPECT_TRUE(d().PersoFile.Read(index, p));
        return p.NumFiche;
    }
    // Marks the record removed straight in the file, without any confirmation, sound or birthday
    // change, then rebuilds the name list from the file.
    void Remove(qint32 index)
    {
        TDataPerso p;
        ASSERT_TRUE(d().PersoFile.Read(index, p));
        p.NumFiche = FicheEnlevee;
        ASSERT_TRUE(d().PersoFile.Write(index, p));
        EXPECT_TRUE(main->MiseAjourListeNoms());
    }
    // The recovery dialog opened by its tool button and driven by Answer.
    void Recover(const std::function<void(TFiche_Recup*)>& answer)
    {
        // The answer must be registered before the click, because the click opens the dialog
        // modally and returns only after it closes. seen proves the dialog actually opened.
        bool seen = false;
        AnswerNextModal([&](QWidget* modal) {
            seen = true;
            ASSERT_EQ(modal, recup);
            answer(recup);
        });
        main->ToolButton(QStringLiteral("Bouton_Recuperer"))->click();
        EXPECT_TRUE(seen);
    }

    TMainWorld w;
    std::unique_ptr<TFiche_Repertoire> main;
    TFiche_Recup* recup = nullptr;
};

} // namespace

// ---- Remove ----------------------------------------------------------------

TEST_F(Lifecycle, RemoveFromEachPlaceAsksThenTakesTheContactOutOfTheList)
{
    Open({"BERNARD", "DUPONT", "MARTIN", "PETIT"});
    // The three ways to remove: menu item, popup menu item and tool button. Each takes out the
    // first listed name.
    const std::function<void()> places[] = {
        [this] { main->Action(QStringLiteral("M_Enlever"))->trigger(); },
        [this] { main->Action(QStringLiteral("PM_Enlever"))->trigger(); },
        [this] { main->ToolButton(QStringLiteral("Bouton_Effacer"))->click(); },
    };
    for (const auto& place : places) {
        Select(1);
        // Listed names read "SURNAME/number". The part before '/' goes into the confirmation text,
        // and the number minus one is the record's index.
        const QString first = Names().constFirst();
        w.messages.Boxes.clear();
        w.messages.Answer(mrYes);
        place();
        ASSERT_EQ(w.messages.Boxes.size(), 1);
        EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowConfirmation");
        EXPECT_EQ(w.messages.Boxes[0].Text, u"Voulez-vous vraiment enlever la fiche de :\r\rAnne " +
                                                first.section(QLatin1Char('/'), 0, 0));
        EXPECT_FALSE(Names().contains(first));
        EXPECT_EQ(State(first.section(QLatin1Char('/'), 1).toInt() - 1), FicheEnlevee);
    }
    // BERNARD, DUPONT and MARTIN went in sorted order, one per place, leaving only PETIT and one
    // Delete sound each.
    EXPECT_EQ(Names(), QStringList({"PETIT/4"}));
    EXPECT_EQ(main->L_NumFiches()->text(), u"1");
    EXPECT_EQ(w.Sounds, QStringList({"Delete.wav", "Delete.wav", "Delete.wav"}));
    // Its birthday is no longer due; the entry keeps its contact.
    TDataBirthDay e;
    ASSERT_TRUE(d().BirthDayFile.Read(0, e));
    EXPECT_EQ(e.NumDate, 0);
    EXPECT_FALSE(e.Show);
    EXPECT_EQ(e.NumFiche, 1);
}

TEST_F(Lifecycle, RemoveAnsweredNoChangesNothing)
{
    Open({"BERNARD"});
    // Bytes are compared before and after, so even an unchanged rewrite of the file would be
    // caught.
    const QByteArray before = ReadFileBytes(d().PersoFileName);
    Select(1);
    w.messages.Answer(mrNo);
    main->Action(QStringLiteral("M_Enlever"))->trigger();
    EXPECT_EQ(Names(), QStringList({"BERNARD/1"}));
    EXPECT_EQ(ReadFileBytes(d().PersoFileName), before);
    EXPECT_TRUE(w.Sounds.isEmpty());
}

TEST_F(Lifecycle, RemoveThatFailsHalfWayIsReportedAndTheContactStays)
{
    Open({"BERNARD"});
    // The birthday file is reopened read-only, so the removal fails when it tries to update the
    // birthday entry. The first box is the confirmation and the second the error naming
    // Birthday.fic.
    d().BirthDayFile.Close();
    ASSERT_TRUE(d().BirthDayFile.OpenReadOnly(d().BirthDayFileName));
    Select(1);
    w.messages.Answer(mrYes);
    main->Action(QStringLiteral("M_Enlever"))->trigger();
    ASSERT_EQ(w.messages.Boxes.size(), 2);
    EXPECT_EQ(w.messages.Boxes[1].Routine, u"ShowError");
    EXPECT_TRUE(w.messages.Boxes[1].Text.contains(QStringLiteral("Birthday.fic")));
    EXPECT_EQ(Names(), QStringList({"BERNARD/1"}));
    // The contact record is still live (1), and the name stays listed.
    EXPECT_EQ(State(0), 1);
}

// ---- The recovery dialog ----------------------------------------------------------

TEST_F(Lifecycle, NothingToRecoverIsSaidThenTheEmptyDialogShows)
{
    Open({"BERNARD"});
    // The "nothing to recover" box comes first. The dialog still opens with an empty left list and
    // a count of 0.
    Recover([](TFiche_Recup* dialog) {
        EXPECT_EQ(dialog->LBox_Efface()->count(), 0);
        EXPECT_EQ(Child<QLabel>(dialog, "Label_Efface")->text(), u"0");
        dialog->reject();
    });
    EXPECT_EQ(Texts(w.messages.Boxes), QStringList({"Il n'y a aucune fiche à récupérer !"}));
}

TEST_F(Lifecycle, ValiderBringsBackTheContactsMovedToTheRight)
{
    Open({"BERNARD", "DUPONT", "MARTIN"});
    Remove(0);
    Remove(2);
    const qint64 records = d().PersoFile.Count();
    Recover([](TFiche_Recup* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Récupération des fiches effacées...");
        // Items read "index SURNAME first name", with the 0-based record index. The records at 0
        // and 2 were removed.
        EXPECT_EQ(Items(dialog->LBox_Efface()), QStringList({"0 BERNARD Anne", "2 MARTIN Anne"}));
        EXPECT_EQ(Child<QLabel>(dialog, "Label_Efface")->text(), u"2");
        EXPECT_EQ(dialog->RecupInitialCount(), 2);
        SelectItems(dialog->LBox_Efface(), {1});
        Child<QPushButton>(dialog, "BoutonAjoute")->click();
        EXPECT_EQ(Items(dialog->LBox_Recupere()), QStringList({"2 MARTIN Anne"}));
        EXPECT_EQ(Child<QLabel>(dialog, "Label_Efface")->text(), u"1");
        EXPECT_EQ(Child<QLabel>(dialog, "Label_Recupere")->text(), u"1");
        Child<QPushButton>(dialog, "Bouton_Valider")->click();
    });
    // After Valider only MARTIN is back, with NumFiche 3. BERNARD stays removed, no record is
    // purged, and MARTIN's birthday entry regains date 103 and is shown again.
    EXPECT_EQ(State(2), 3);
    EXPECT_EQ(State(0), FicheEnlevee);
    EXPECT_EQ(d().PersoFile.Count(), records); // no purge
    EXPECT_EQ(Names(), QStringList({"DUPONT/2", "MARTIN/3"}));
    EXPECT_EQ(w.Sounds, QStringList({"Recup.wav"}));
    TDataBirthDay e;
    ASSERT_TRUE(d().BirthDayFile.Read(2, e));
    EXPECT_EQ(e.NumDate, 103);
    EXPECT_TRUE(e.Show);
}

TEST_F(Lifecycle, MoveButtonsKeepListOrder)
{
    Open({"A", "B", "C", "D"});
    for (qint32 i = 0; i < 4; ++i)
        Remove(i);
    Recover([](TFiche_Recup* dialog) {
        Child<QPushButton>(dialog, "BoutonAjouteTout")->click();
        EXPECT_EQ(dialog->LBox_Efface()->count(), 0);
        EXPECT_EQ(Child<QLabel>(dialog, "Label_Recupere")->text(), u"4");
        // Rows 3 and 1 are selected in that order, yet they reach the left list as B then D, in
        // their list order. Moving everything back then appends after the items already there.
        SelectItems(dialog->LBox_Recupere(), {3, 1});
        Child<QPushButton>(dialog, "BoutonRetire")->click();
        EXPECT_EQ(Items(dialog->LBox_Efface()), QStringList({"1 B Anne", "3 D Anne"}));
        EXPECT_EQ(Items(dialog->LBox_Recupere()), QStringList({"0 A Anne", "2 C Anne"}));
        Child<QPushButton>(dialog, "BoutonRetireTout")->click();
        EXPECT_EQ(Items(dialog->LBox_Efface()),
                  QStringList({"1 B Anne", "3 D Anne", "0 A Anne", "2 C Anne"}));
        dialog->reject();
    });
}

TEST_F(Lifecycle, DraggingMovesOnlyBetweenTheListsAndIntoTheBin)
{
    Open({"A", "B", "C"});
    for (qint32 i = 0; i < 3; ++i)
        Remove(i);
    Recover([this](TFiche_Recup* dialog) {
        // Sends a drag enter and then a drop whose data names the source list. A refused enter
        // means the drop is never tried, so false covers both refusals.
        const auto drop = [](QWidget* target, const char* source) {
            std::unique_ptr<QMimeData> data(TRecupDropTarget::DragData(QString::fromLatin1(source)));
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            if (!enter.isAccepted()) return false;
            QDropEvent dropped(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                               Qt::NoModifier);
            QCoreApplication::sendEvent(target, &dropped);
            return dropped.isAccepted();
        };
        QWidget* left = dialog->LBox_Efface()->viewport();
        QWidget* right = dialog->LBox_Recupere()->viewport();
        QWidget* bin = Child<QToolButton>(dialog, "Bouton_Supprime");
        SelectItems(dialog->LBox_Efface(), {0});
        // Drops onto the source list itself, from an unknown source, and from the right list onto
        // the bin are all refused.
        EXPECT_FALSE(drop(left, "LBox_Efface"));
        EXPECT_FALSE(drop(right, "LBox_Recupere"));
        EXPECT_FALSE(drop(right, "Autre"));
        EXPECT_TRUE(drop(right, "LBox_Efface"));
        EXPECT_EQ(Items(dialog->LBox_Recupere()), QStringList({"0 A Anne"}));
        SelectItems(dialog->LBox_Recupere(), {0});
        EXPECT_FALSE(drop(bin, "LBox_Recupere"));
        EXPECT_TRUE(drop(left, "LBox_Recupere"));
        // A moved item is appended at the end of the target list.
        EXPECT_EQ(Items(dialog->LBox_Efface()), QStringList({"1 B Anne", "2 C Anne", "0 A Anne"}));
        SelectItems(dialog->LBox_Efface(), {1});
        w.messages.Answer(mrYes);
        // Left row 1 is "2 C Anne". With Yes answered, the bin marks record 2 FicheSupprimee in
        // the file at once, before any Valider.
        EXPECT_TRUE(drop(bin, "LBox_Efface"));
        EXPECT_EQ(Items(dialog->LBox_Efface()), QStringList({"1 B Anne", "0 A Anne"}));
        EXPECT_EQ(State(2), FicheSupprimee);
        dialog->reject();
    });
}

TEST_F(Lifecycle, BinThenValiderDropsTheBinnedAndKeepsTheOthersRemoved)
{
    Open({"A", "B", "C", "D"});
    Remove(0);
    Remove(1);
    Remove(2);
    Recover([this](TFiche_Recup* dialog) {
        // Bins A (index 0), then sends C to the right list, while B stays on the left.
        SelectItems(dialog->LBox_Efface(), {0});
        w.messages.Answer(mrYes);
        Child<QToolButton>(dialog, "Bouton_Supprime")->click();
        EXPECT_EQ(
            w.messages.Boxes.last().Text,
            u"Attention les fiches sélectionnées seront définitivement détruites,\rvoulez-vous continuer ?");
        EXPECT_EQ(Items(dialog->LBox_Efface()), QStringList({"1 B Anne", "2 C Anne"}));
        EXPECT_EQ(Child<QLabel>(dialog, "Label_Efface")->text(), u"2");
        SelectItems(dialog->LBox_Efface(), {1});
        Child<QPushButton>(dialog, "BoutonAjoute")->click();
        Child<QPushButton>(dialog, "Bouton_Valider")->click();
    });
    // A went, B is still removed, C and D live by their new positions.
    ASSERT_EQ(d().PersoFile.Count(), 3);
    EXPECT_EQ(State(0), FicheEnlevee);
    EXPECT_EQ(State(1), 2);
    EXPECT_EQ(State(2), 3);
    EXPECT_EQ(Names(), QStringList({"C/2", "D/3"}));
    EXPECT_FALSE(d().RecupChanged);
}

TEST_F(Lifecycle, BinAnsweredNoOrWithoutSelectionDiscardsNothing)
{
    Open({"A"});
    Remove(0);
    Recover([this](TFiche_Recup* dialog) {
        dialog->LBox_Efface()->clearSelection();
        // With nothing selected the bin only warns. Answered No, it leaves the item in place.
        Child<QToolButton>(dialog, "Bouton_Supprime")->click();
        EXPECT_EQ(w.messages.Boxes.last().Text, u"Il n'y a aucune fiche sélectionnée !");
        SelectItems(dialog->LBox_Efface(), {0});
        w.messages.Answer(mrNo);
        Child<QToolButton>(dialog, "Bouton_Supprime")->click();
        EXPECT_EQ(dialog->LBox_Efface()->count(), 1);
        Child<QPushButton>(dialog, "Bouton_Valider")->click();
    });
    // Valider with an empty right list leaves A removed and the file at one record.
    EXPECT_EQ(State(0), FicheEnlevee);
    EXPECT_EQ(d().PersoFile.Count(), 1);
}

TEST_F(Lifecycle, LeavingWithoutValiderMakesTheBinnedRemovedAgain)
{
    Open({"A", "B"});
    Remove(0);
    Remove(1);
    const QByteArray before = ReadFileBytes(d().PersoFileName);
    // Cancel button, closing the window and Escape. After each, the file must be back to its bytes
    // from before the dialog.
    const std::function<void(QDialog*)> leaves[] = {
        [](QDialog* dialog) { Child<QPushButton>(dialog, "Bouton_Annuler")->click(); },
        [](QDialog* dialog) { dialog->close(); },
        [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
    };
    for (const auto& leave : leaves) {
        Recover([&](TFiche_Recup* dialog) {
            SelectItems(dialog->LBox_Efface(), {0, 1});
            w.messages.Answer(mrYes);
            Child<QToolButton>(dialog, "Bouton_Supprime")->click();
            // The bin writes FicheSupprimee at once. Leaving without Valider must mark the records
            // removed again, and the comparison after the dialog checks that.
            EXPECT_EQ(State(0), FicheSupprimee);
            leave(dialog);
        });
        EXPECT_EQ(recup->result(), QDialog::Rejected);
        EXPECT_EQ(ReadFileBytes(d().PersoFileName), before);
    }
    // No way of leaving plays a sound, even though the bin had changed the file meanwhile.
    EXPECT_TRUE(w.Sounds.isEmpty());
}

// ---- Purge ------------------------------------------------------------------------

struct TPurgeCase
{
    // 0-based indices of the records to mark removed before the purge.
    std::vector<qint32> Removed;
    const char* Message;
};

class PurgeMessage : public Lifecycle, public ::testing::WithParamInterface<TPurgeCase>
{
};

TEST_P(PurgeMessage, SaysHowManyContactsWent)
{
    // One confirmation, then one information box whose text depends on how many records went. The
    // file and the list both shrink by that number.
    const TPurgeCase& c = GetParam();
    Open({"A", "B", "C", "D", "E"});
    for (const qint32 i : c.Removed)
        Remove(i);
    w.messages.Answer(mrYes);
    main->Action(QStringLiteral("M_Supprimer"))->trigger();
    ASSERT_EQ(w.messages.Boxes.size(), 2);
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Voulez-vous supprimer définitivement toutes les fiches enlevées ?");
    EXPECT_EQ(w.messages.Boxes[1].Text, QString::fromUtf8(c.Message));
    EXPECT_EQ(w.messages.Boxes[1].Routine, u"ShowInformation");
    EXPECT_EQ(d().PersoFile.Count(), 5 - qint64(c.Removed.size()));
    EXPECT_EQ(main->ListeNoms().Count(), 5 - qint64(c.Removed.size()));
}

// No removed record, one, and three, covering the three wordings of the final message.
INSTANTIATE_TEST_SUITE_P(NoneOneSeveral, PurgeMessage,
                         ::testing::Values(TPurgeCase{{}, "Il n'y a aucune fiche à supprimer !"},
                                           TPurgeCase{{1}, "Une fiche a été supprimée !"},
                                           TPurgeCase{{0, 2, 3}, "3 fiches ont été supprimées !"}));

TEST_F(Lifecycle, PurgeAnsweredNoOpensTheRecoveryDialogInstead)
{
    Open({"A", "B"});
    Remove(0);
    // Answering No to the purge opens the recovery dialog instead. The modal hook closes it, and
    // no record is purged.
    w.messages.Answer(mrNo);
    bool seen = false;
    AnswerNextModal([&](QWidget* modal) {
        seen = modal == recup;
        recup->reject();
    });
    main->Action(QStringLiteral("M_Supprimer"))->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(d().PersoFile.Count(), 2);
}

TEST_F(Lifecycle, PurgeThatFailsSaysWhichFileAndLeavesTheBookAsItWas)
{
    Open({"A", "B", "C"});
    Remove(1);
    const QByteArray contacts = ReadFileBytes(d().PersoFileName);
    const QByteArray index = ReadFileBytes(d().BirthDayFileName);
    // Renames whose source is the temporary contact file fail, so the purged file can never
    // replace the current one. Every other rename still goes to platform::RenameFile.
    const platform::TScopedHook<bool(const QString&, const QString&, bool)> renames(
        platform::FileRenamer(), [this](const QString& from, const QString& to, bool replace) {
            return from != d().TmpPersoFileName && platform::RenameFile(from, to, replace);
        });
    w.messages.Answer(mrYes);
    main->Action(QStringLiteral("M_Supprimer"))->trigger();
    ASSERT_EQ(w.messages.Boxes.size(), 2);
    EXPECT_EQ(w.messages.Boxes[1].Routine, u"ShowError");
    // The error names the contact file. Both files keep their earlier bytes, and B stays removed
    // but listed nowhere.
    EXPECT_TRUE(w.messages.Boxes[1].Text.contains(d().PersoFileName));
    EXPECT_EQ(ReadFileBytes(d().PersoFileName), contacts);
    EXPECT_EQ(ReadFileBytes(d().BirthDayFileName), index);
    EXPECT_EQ(Names(), QStringList({"A/1", "C/3"}));
}

TEST_F(Lifecycle, APurgeWhoseNewFilesCannotBeOpenedAgainIsSaidAsDone)
{
    Open({"A", "B", "C"});
    Remove(1);
    w.messages.Answer(mrYes);
    {
        // Reopening the contact file is refused only while the command runs. The purge itself
        // completes (2 records of TDataPerso::Size remain), and three boxes follow: confirmation,
        // reopen failure, result.
        const TReopenRefused refused({d().PersoFileName});
        main->Action(QStringLiteral("M_Supprimer"))->trigger();
    }
    ASSERT_EQ(Texts(w.messages.Boxes).size(), 3) << Texts(w.messages.Boxes).join(u'|').toStdString();
    EXPECT_EQ(w.messages.Boxes[1].Text, ReopenFailedMessage(d().PersoFileName));
    EXPECT_EQ(w.messages.Boxes[2].Text, QStringLiteral("Une fiche a été supprimée !"));
    EXPECT_EQ(ReadFileBytes(d().PersoFileName).size(), 2 * TDataPerso::Size);
}

// ---- Re-index and the conversion of an earlier contact file ----------------------------

TEST_F(Lifecycle, ReindexCommandRebuildsAndSaysSo)
{
    Open({"A", "B"});
    // Rewrite empties the birthday index, so the two entries counted afterwards were rebuilt by
    // the command, one per contact.
    ASSERT_TRUE(d().BirthDayFile.Rewrite());
    main->Action(QStringLiteral("M_Reindexation"))->trigger();
    EXPECT_EQ(Texts(w.messages.Boxes), QStringList({"Les fichiers ont été réindexés avec succès"}));
    EXPECT_EQ(d().BirthDayFile.Count(), 2);
}

namespace {

// A data folder made by hand gets no copies at the first start: the
// password file of no password is put there too.
void NoPassWord(TMainWorld& w)
{
    ASSERT_TRUE(WriteFileBytes(w.Persodat() + QStringLiteral("Kestrova.cfg"),
                               ReadFileBytes(w.ProgramDir + QStringLiteral("Prgdat/Kestrova.cfg"))));
}

QByteArray OldFile(std::initializer_list<const char*> names)
{
    // Earlier-format records are numbered from 1, each with the same birthday date and alarm.
    QByteArray bytes;
    qint32 n = 0;
    for (const char* nom : names) {
        TOldDataPerso o;
        o.NumFiche = ++n;
        o.Nom = QString::fromLatin1(nom);
        o.DateAniv = 120;
        o.AlarmeAniv = 4;
        o.NumRecAniv = 9; // from the earlier program's index, rebuilt afterwards
        o.NumRecFete = o.NumRecAutre = -1;
        bytes += o.encode();
    }
    return bytes;
}

} // namespace

namespace {

// The main window of a book whose data folder holds the earlier contact
// file of two contacts, with the conversion connected.
std::unique_ptr<TFiche_Repertoire> MainWithEarlierFile(TMainWorld& w)
{
    // Only the earlier contact file exists in the data folder, so activation finds something to
    // convert. EXPECT is used because the function returns a value.
    w.QuietSettings();
    EXPECT_TRUE(WriteFileBytes(w.Persodat() + QStringLiteral("Fileper.fic"), OldFile({"ANCIEN", "VIEUX"})));
    NoPassWord(w);
    TRepertoireHooks hooks;
    TStartHooks startHooks;
    AddLifecycleHooks(hooks, startHooks);
    return w.MakeMain(hooks);
}

} // namespace

TEST(Conversion, EarlierFileIsConvertedAtFirstActivationAndIndexed)
{
    TMainWorld w;
    auto main = MainWithEarlierFile(w);
    ASSERT_TRUE(main->OldFileExists());
    // Converting on the first activation also re-indexes. The second contact's NumRecAniv becomes
    // 1, its position in the rebuilt index, instead of the 9 it was written with.
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_EQ(Texts(w.messages.Boxes), QStringList({"Les fichiers ont été réindexés avec succès"}));
    EXPECT_EQ(main->ListeNoms().Count(), 2);
    EXPECT_EQ(w.d().PersoFile.Count(), 2);
    EXPECT_EQ(w.d().BirthDayFile.Count(), 2);
    TDataPerso p;
    ASSERT_TRUE(w.d().PersoFile.Read(1, p));
    EXPECT_EQ(p.NumRecAniv, 1);
    // The earlier file is kept only under the .bak name.
    EXPECT_FALSE(QFileInfo::exists(w.Persodat() + QStringLiteral("Fileper.fic")));
    EXPECT_TRUE(QFileInfo::exists(w.Persodat() + QStringLiteral("Fileper.fic.bak")));
}

TEST(Conversion, AConversionWhoseNewFileCannotBeOpenedAgainIsSaidAsDone)
{
    TMainWorld w;
    auto main = MainWithEarlierFile(w);
    {
        // The refusal covers activation only. The conversion still writes both records, and the
        // reopen failure is reported instead of a "not modified" message.
        const TReopenRefused refused({w.d().PersoFileName});
        ASSERT_TRUE(w.ShowAndActivate(*main));
    }
    const QStringList texts = Texts(w.messages.Boxes);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.contains(ReopenFailedMessage(w.d().PersoFileName))) << texts.join(u'|').toStdString();
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("n'ont pas été modifiées"))) << text.toStdString();
    EXPECT_EQ(ReadFileBytes(w.Persodat() + QStringLiteral("Filepers.fic")).size(), 2 * TDataPerso::Size);
    EXPECT_TRUE(QFileInfo::exists(w.Persodat() + QStringLiteral("Fileper.fic.bak")));
}

TEST(Conversion, ContactsAlreadyThereAreReplacedOnlyWhenTheUserSaysSo)
{
    // No first, then Yes, each in a fresh world, with an earlier file of ANCIEN and a current file
    // of ACTUEL.
    for (const int answer : {mrNo, mrYes}) {
        TMainWorld w;
        w.QuietSettings();
        const QByteArray old = OldFile({"ANCIEN"});
        ASSERT_TRUE(WriteFileBytes(w.Persodat() + QStringLiteral("Fileper.fic"), old));
        NoPassWord(w);
        TDataPerso current;
        current.NumFiche = 1;
        current.Nom = QStringLiteral("ACTUEL");
        current.NumRecAniv = current.NumRecFete = current.NumRecAutre = -1;
        ASSERT_TRUE(WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), current.encode()));
        TRepertoireHooks hooks;
        TStartHooks startHooks;
        AddLifecycleHooks(hooks, startHooks);
        auto main = w.MakeMain(hooks);
        // The answer is set before activation, because the confirmation about the existing record
        // comes up during activation.
        w.messages.Answer(answer);
        ASSERT_TRUE(w.ShowAndActivate(*main));
        ASSERT_FALSE(w.messages.Boxes.isEmpty());
        EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowConfirmation");
        EXPECT_TRUE(w.messages.Boxes[0].Text.contains(QStringLiteral("contient déjà 1 fiche(s)")));
        ASSERT_EQ(main->ListeNoms().Count(), 1);
        // A name-list item's first line, trimmed, is the surname.
        const QString listed = main->ListeNoms().Item(0).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (answer == mrNo) {
            // Answered No, only the confirmation is shown. ACTUEL stays, and the earlier file is
            // left in place byte for byte.
            EXPECT_EQ(w.messages.Boxes.size(), 1);
            EXPECT_EQ(listed, u"ACTUEL");
            EXPECT_EQ(ReadFileBytes(w.Persodat() + QStringLiteral("Fileper.fic")), old);
        } else {
            // Answered Yes, ANCIEN replaces ACTUEL, and the earlier file's bytes survive as the
            // .bak copy.
            EXPECT_EQ(listed, u"ANCIEN");
            EXPECT_EQ(ReadFileBytes(w.Persodat() + QStringLiteral("Fileper.fic.bak")), old);
        }
    }
}

// The three name-day dialogs through their widgets, on a small Fetes.dat
// written by hand, and the main window's commands that open them.
#include "../shared/widgets/KeyTyping.h"
#include "MainFixture.h"
#include "NameDaysFixture.h"
#include "SoundRecorder.h"
#include "addressbook/Fiche_Fete.h"
#include "addressbook/Fiche_GestionFetes.h"
#include "addressbook/Fiche_Saints.h"
#include "addressbook/NameDays.h"
#include "shared/FilePerso.h"
#include "shared/UtilDate.h"
#include "shared/widgets/MoreEdit.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Shared fixture for the three dialogs. Each test gets its own environment, a recorder of message
// boxes, a recorder of sounds and a fresh SmallFetes calendar, so what one test writes never
// reaches the next.
class NameDayDialogs : public ::testing::Test
{
protected:
    NameDayDialogs()
    {
        // Sounds are recorded only when playing is on; without this the Cloches, Haha and Tambour
        // checks would all see an empty list.
        d().OptPlaySound = true;
        d().UserFormatSettings = TFormatSettings::FromLocale(QLocale());
        // Today is fixed at Friday 15 March 2024. The Saints dialog opens on that day and words it
        // as "Aujourd'hui".
        d().Clock.SetToday(QDate(2024, 3, 15));
        WriteFileBytes(d().FetesFileName, SmallFetes());
    }
    UDeclar& d() { return env.Decl(); }
    QByteArray Bytes() { return ReadFileBytes(d().FetesFileName); }
    // Records are 28 bytes long, so record n starts at byte n × 28: record 3 is bytes 84 to 111.
    // Each call rereads the file, so it sees what the dialog has just written.
    QByteArray Record(qint64 n) { return Bytes().mid(n * 28, 28); }
    QStringList Texts() const { return messages.Texts(); }
    // Texts of the list's items, top to bottom, so that a whole list can be compared in one check.
    static QStringList Entries(const QListWidget* list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }

    TTestEnv env;
    TMessageRecorder messages;
    TSoundRecorder SoundRecorder;
    // Alias of the recorder's list, so tests can read and clear the played sound names directly.
    QStringList& Sounds = SoundRecorder.Played;
};

// ---- Search ---------------------------------------------------------------------

class Search : public NameDayDialogs
{
protected:
    // The dialog is shown and made active before each test, so typed keys and focus moves reach
    // its widgets as they would for a user.
    Search()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    // Empties the name box and types the name key by key, so the dialog reacts to each change;
    // then it clicks the search button.
    void Find(const QString& name)
    {
        dialog.E_Prenom()->clear();
        TypeKeys(dialog.E_Prenom(), name);
        dialog.B_Chercher()->click();
    }
    TFiche_Fete dialog{d()};
};

} // namespace

TEST_F(Search, FindsEveryDateOfTheNameInFileOrderWhateverItsAccents)
{
    // Lower case, an accent and a trailing blank still find both ELODIE (record 0, 22 October) and
    // ÉLODIE (record 3, 19 February). They are listed in file order, not calendar order.
    Find(QStringLiteral("élodie "));
    EXPECT_EQ(Entries(dialog.L_Date()),
              (QStringList{QStringLiteral("22 octobre"), QStringLiteral("19 février")}));
    // The count keeps its blanks at both ends and agrees in number: two dates take the plural.
    EXPECT_EQ(dialog.L_NombreDate()->text(), QStringLiteral(" 2 dates ont été trouvées "));
    EXPECT_TRUE(dialog.L_NombreDate()->isVisible());
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Cloches.wav")});
    EXPECT_TRUE(messages.Boxes.isEmpty());
    // After a search the button stays off until the name changes. The typed name is selected, so
    // the next keys replace it.
    EXPECT_FALSE(dialog.B_Chercher()->isEnabled()); // until the name changes
    EXPECT_EQ(dialog.E_Prenom()->selectedText(), QStringLiteral("élodie "));

    // Typing replaces the selected name. The change alone clears the earlier dates and hides the
    // count, before any new search.
    TypeKeys(dialog.E_Prenom(), QStringLiteral("Marc"));
    EXPECT_EQ(dialog.L_Date()->count(), 0);
    EXPECT_FALSE(dialog.L_NombreDate()->isVisible());
    EXPECT_TRUE(dialog.B_Chercher()->isEnabled());
    dialog.B_Chercher()->click();
    EXPECT_EQ(Entries(dialog.L_Date()), QStringList{QStringLiteral("25 avril")});
    EXPECT_EQ(dialog.L_NombreDate()->text(), QStringLiteral(" 1 date a été trouvée "));
}

TEST_F(Search, ShownAgainByTheWindowSystemItKeepsWhatTheUserFound)
{
    // Restored from the task bar: a show the program did not ask for.
    Find(QStringLiteral("Marc"));
    // A show event marked spontaneous and sent through notify reaches the dialog as one from the
    // window system would, without going through show().
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    QCoreApplication::instance()->notify(&dialog, &restored); // as the window system's events come
    EXPECT_EQ(dialog.E_Prenom()->text(), u"Marc");
    EXPECT_EQ(Entries(dialog.L_Date()), QStringList{QStringLiteral("25 avril")});
    // Shown again by the program, it starts afresh.
    dialog.hide();
    // A show asked for by the program empties the name box and the list.
    dialog.show();
    EXPECT_TRUE(dialog.E_Prenom()->text().isEmpty());
    EXPECT_EQ(dialog.L_Date()->count(), 0);
}

TEST_F(Search, TheNameShowsAsItIsStored)
{
    // Ł has no place in the file's one-byte character set, so the box turns it into '?' as it is
    // typed, showing the name as it would be stored.
    TypeKeys(dialog.E_Prenom(), QString::fromUtf16(u"\u0141ucja"));
    EXPECT_EQ(dialog.E_Prenom()->text(), u"?ucja");
}

TEST_F(Search, ANameWithoutADateIsToldSorry)
{
    // The name is trimmed before it appears in the message. Finding no date gives one information
    // box and the Haha sound, and no count.
    Find(QStringLiteral(" Zoé "));
    EXPECT_EQ(dialog.L_Date()->count(), 0);
    EXPECT_FALSE(dialog.L_NombreDate()->isVisible());
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowInformation"));
    EXPECT_EQ(messages.Boxes[0].Text,
              QStringLiteral("Désolé, il n'y a pas de date de fête\rpour le prénom : Zoé"));
    EXPECT_EQ(messages.Boxes[0].Caption, QStringLiteral("Désolé"));
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Haha.wav")});
}

TEST_F(Search, ButtonsFollowTheTypedName)
{
    EXPECT_FALSE(dialog.B_Chercher()->isEnabled());
    EXPECT_FALSE(dialog.B_Gerer()->isEnabled());
    // Blanks alone count as no name, so both buttons stay off.
    TypeKeys(dialog.E_Prenom(), QStringLiteral("  "));
    EXPECT_FALSE(dialog.B_Chercher()->isEnabled());
    EXPECT_FALSE(dialog.B_Gerer()->isEnabled());
    TypeKeys(dialog.E_Prenom(), QStringLiteral("a"));
    EXPECT_TRUE(dialog.B_Chercher()->isEnabled());
    EXPECT_TRUE(dialog.B_Gerer()->isEnabled());
    // Showing the dialog opened the calendar file, and quitting closes it.
    EXPECT_TRUE(d().FetesFile.IsOpen());
    dialog.B_Quitter()->click();
    EXPECT_FALSE(d().FetesFile.IsOpen());
}

TEST_F(NameDayDialogs, WithoutTheFileTheSearchIsWarnedAndStaysOff)
{
    // The file is removed before the dialog is built, so showing it gives the missing-file warning
    // once. Search stays off whatever is typed, but management stays on so that a date can still
    // be added.
    QFile::remove(d().FetesFileName);
    TFiche_Fete dialog(d());
    dialog.show();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:") + MissingFetesFileMessage()});
    TypeKeys(dialog.E_Prenom(), QStringLiteral("Jean"));
    EXPECT_FALSE(dialog.B_Chercher()->isEnabled());
    EXPECT_TRUE(dialog.B_Gerer()->isEnabled());
}

TEST_F(Search, ManagementDeletesADateFoundWithoutItsAccentAndGivesTheListBack)
{
    // The name is searched without its accent. Management receives the name as typed together with
    // the dates already found.
    Find(QStringLiteral("Elodie"));
    QStringList shownEntries;
    QString shownName;
    // The callback works the management dialog while it is open modally. The checks after the
    // click see what it did.
    AnswerNextModal([&](QWidget* modal) {
        auto* gestion = static_cast<TFiche_GestionFetes*>(modal);
        shownName = gestion->E_Prenom()->text();
        shownEntries = Entries(gestion->L_Date());
        gestion->L_Date()->setCurrentRow(1); // 19 février, stored as ÉLODIE
        gestion->B_Supprimer()->click();
        gestion->B_Quitter()->click();
    });
    dialog.B_Gerer()->click();
    EXPECT_EQ(shownName, QStringLiteral("Elodie"));
    EXPECT_EQ(shownEntries, (QStringList{QStringLiteral("22 octobre"), QStringLiteral("19 février")}));
    // Deleting turns only the record's first byte into '?', which marks it free. ÉLODIE at day 356
    // becomes ?LODIE in place, and record 0 is untouched. The message names the typed name in
    // capitals, not the stored ÉLODIE.
    EXPECT_EQ(Record(3), FeteImage("?LODIE", 356));
    EXPECT_EQ(Record(0), FeteImage("ELODIE", 236));
    // Back in the search dialog, the deleted date has left the list and the count has been redone.
    EXPECT_EQ(Entries(dialog.L_Date()), QStringList{QStringLiteral("22 octobre")});
    EXPECT_EQ(dialog.L_NombreDate()->text(), QStringLiteral(" 1 date a été trouvée "));
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowInformation:La fête d'ELODIE au 19 février\r\r"
                                                  "a été effacée du fichier !")});
}

// ---- Management -------------------------------------------------------------------

namespace {

class Gestion : public NameDayDialogs
{
protected:
    // Management works on a file that is already open. If opening fails here, the test is marked
    // failed but goes on running.
    Gestion() { EXPECT_TRUE(OpenFetesFile(d())); }

    // Shows the dialog for Name with the dates found for it.
    void Open(const QString& name, std::initializer_list<TFeteDate> dates = {})
    {
        // Name and entries are set directly, without key events. Each date keeps its record
        // number, so deleting knows which record to free.
        dialog.E_Prenom()->setText(name);
        for (const TFeteDate& date : dates)
            dialog.AddEntry(date.Day, date.Month, date.Record);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    // Each box gets focus before it is typed in, so its completion and checks run on the focus
    // changes. processEvents lets work queued by the last focus move finish before the test looks.
    void TypeDate(const char* day, const char* month)
    {
        dialog.E_Jour()->setFocus();
        dialog.E_Jour()->clear();
        TypeKeys(dialog.E_Jour(), QString::fromLatin1(day));
        dialog.E_Mois()->setFocus();
        dialog.E_Mois()->clear();
        TypeKeys(dialog.E_Mois(), QString::fromLatin1(month));
        QCoreApplication::processEvents();
    }

    TFiche_GestionFetes dialog{d()};
};

// One typing case: which box, the keys typed, the text expected afterwards and the objectName of
// the widget expected to hold the focus.
struct TBoxCase
{
    const char* Box;
    const char* Typed;
    const char* Shown;
    const char* Focus; // where the focus is afterwards
};

// Names each case in the test output by its box and keys.
void PrintTo(const TBoxCase& c, std::ostream* os)
{
    *os << c.Box << " " << c.Typed;
}

class DateBoxes : public Gestion, public ::testing::WithParamInterface<TBoxCase>
{
};

} // namespace

TEST_P(DateBoxes, CompleteThemselvesAndMoveOn)
{
    const TBoxCase c = GetParam();
    Open(QStringLiteral("Zoé"));
    // The case's box name picks the widget. The cast gives both branches of the conditional the
    // same type.
    QLineEdit* box =
        QByteArray(c.Box) == "E_Jour" ? static_cast<QLineEdit*>(dialog.E_Jour()) : dialog.E_Mois();
    box->setFocus();
    TypeKeys(box, QString::fromLatin1(c.Typed));
    EXPECT_EQ(box->text(), QString::fromLatin1(c.Shown));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.Focus));
}

// A first day digit from 4 to 9 cannot start a two-digit day, so "5" becomes "05" and focus moves
// to the month; 1 to 3 may start one, so the box waits. A month of "1" waits for 10 to 12, "2"
// becomes "02", and a complete month sends focus to the add button.
INSTANTIATE_TEST_SUITE_P(
    Typing, DateBoxes,
    ::testing::Values(TBoxCase{"E_Jour", "5", "05", "E_Mois"}, TBoxCase{"E_Jour", "4", "04", "E_Mois"},
                      TBoxCase{"E_Jour", "3", "3", "E_Jour"}, TBoxCase{"E_Jour", "1", "1", "E_Jour"},
                      TBoxCase{"E_Jour", "12", "12", "E_Mois"}, TBoxCase{"E_Mois", "1", "1", "E_Mois"},
                      TBoxCase{"E_Mois", "2", "02", "B_Ajouter"},
                      TBoxCase{"E_Mois", "11", "11", "B_Ajouter"}));

TEST_F(Gestion, LeavingABoxPadsItWithAZero)
{
    Open(QStringLiteral("Zoé"));
    const struct
    {
        const char* Typed;
        const char* Shown;
    } cases[] = {{"3", "03"}, {"", "0"}, {"12", "12"}};
    for (const auto& c : cases) {
        dialog.E_Jour()->setFocus();
        dialog.E_Jour()->setText(QString::fromLatin1(c.Typed));
        dialog.E_Mois()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialog.E_Jour()->text(), QString::fromLatin1(c.Shown)) << c.Typed;
    }
}

TEST_F(Gestion, AnImpossiblePairIsWarnedAndCleared)
{
    Open(QStringLiteral("Zoé"));
    EXPECT_EQ(dialog.L_SepDate()->text(), QStringLiteral("/"));
    // 31 and 4 each pass their own box's check, and the month completes to 04 and moves the focus
    // on. Only the pair is refused, because April has 30 days.
    TypeDate("31", "4"); // 04, and the focus leaves the panel
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:31 et 04 ne forment pas une date valide")});
    EXPECT_EQ(dialog.E_Jour()->text(), QString());
    EXPECT_EQ(dialog.E_Mois()->text(), QString());
    // Both boxes are emptied and focus goes back to the day, ready for the date to be typed again.
    EXPECT_TRUE(dialog.E_Jour()->hasFocus());
}

TEST_F(Gestion, AddingFillsTheFreeSlotThenAppends)
{
    // The name has a leading blank and lower case, yet it is stored as ZOÉ, written in the file's
    // one-byte set as ZO\xC9.
    Open(QStringLiteral(" Zoé"));
    EXPECT_FALSE(dialog.B_Supprimer()->isVisible()); // no date to delete
    TypeDate("5", "5");
    dialog.B_Ajouter()->click();
    // The day numbers here count from 1 March: 5 May is 31 + 30 + 5 = 66, and 29 February is the
    // last day, 366. Record 1 was the free slot, so the file keeps its five records.
    EXPECT_EQ(Record(1), FeteImage("ZO\xC9", 66));
    EXPECT_EQ(Bytes().size(), 5 * 28);
    // With no free slot left, the next date is appended as record 5.
    TypeDate("29", "2");
    dialog.B_Ajouter()->click();
    EXPECT_EQ(Record(5), FeteImage("ZO\xC9", 366)); // 29 February
    EXPECT_EQ(Entries(dialog.L_Date()), (QStringList{QStringLiteral("5 mai"), QStringLiteral("29 février")}));
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("ShowInformation:La fête de ZOÉ au 5 mai\r"
                                                   "a bien été ajoutée au fichier !"),
                                    QStringLiteral("ShowInformation:La fête de ZOÉ au 29 février\r"
                                                   "a bien été ajoutée au fichier !")}));
    // The entry just added is known: adding it again changes nothing.
    messages.Boxes.clear();
    const QByteArray before = Bytes();
    // The boxes still hold 29/02 and the name has not changed, so a second click is refused as a
    // duplicate and nothing is written.
    dialog.B_Ajouter()->click();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:La fête de ZOÉ au 29 février\r"
                                                  "existe déjà, aucune modification n'a été effectuée !")});
}

TEST_F(Gestion, AKnownDateIsRefusedWhetherListedOrOnlyInTheFile)
{
    const QByteArray before = Bytes();
    // The list is empty, yet MARC on 25 April is in record 2. The duplicate check looks in the
    // file, not only in the list.
    Open(QStringLiteral("marc")); // the list as a search left it: empty
    TypeDate("25", "4");
    dialog.B_Ajouter()->click();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:La fête de MARC au 25 avril\r"
                                                  "existe déjà, aucune modification n'a été effectuée !")});
    EXPECT_EQ(dialog.L_Date()->count(), 0);
}

TEST_F(Gestion, TheSelectionIsTakenFromTheBoxesWhenAdding)
{
    // Élodie's list holds 22 octobre, selected at opening; another date typed
    // and validated at once (the panel's own check not yet run) is added.
    Open(QStringLiteral("Elodie"), {{22, 10, 0}});
    EXPECT_TRUE(dialog.B_Supprimer()->isVisible());
    EXPECT_EQ(dialog.SelectedIndex(), 0);
    // setText sends no key events, so the boxes' completion and focus checks never run. Adding
    // still takes its date from the boxes, not from the selected entry.
    dialog.E_Jour()->setText(QStringLiteral("02"));
    dialog.E_Mois()->setText(QStringLiteral("05"));
    dialog.B_Ajouter()->click();
    // 2 May is 31 + 30 + 2 = 63 counted from 1 March. It fills the free record 1.
    EXPECT_EQ(Record(1), FeteImage("ELODIE", 63));
    EXPECT_EQ(Entries(dialog.L_Date()), (QStringList{QStringLiteral("22 octobre"), QStringLiteral("2 mai")}));
}

TEST_F(Gestion, ANameMustBeginWithALetter)
{
    const QByteArray before = Bytes();
    // A name starting with '?' is refused before any write, and the file stays byte for byte as it
    // was.
    Open(QStringLiteral("?abc"));
    TypeDate("5", "5");
    dialog.B_Ajouter()->click();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:Le prénom doit commencer par une lettre !")});
}

TEST_F(Gestion, AFailedWriteIsReportedWithTheFileName)
{
    // The file is reopened read-only so that the write fails. The error box must name the file,
    // and the list gets no entry for the unsaved date.
    ASSERT_TRUE(d().FetesFile.OpenReadOnly(d().FetesFileName));
    const QByteArray before = Bytes();
    Open(QStringLiteral("Zoé"));
    TypeDate("5", "5");
    dialog.B_Ajouter()->click();
    EXPECT_EQ(Bytes(), before);
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowError"));
    EXPECT_TRUE(messages.Boxes[0].Text.contains(d().FetesFileName)) << qPrintable(messages.Boxes[0].Text);
    EXPECT_EQ(dialog.L_Date()->count(), 0);
}

TEST_F(Gestion, DeletingRemovesTheEntryShownAndOnlyAnEntryOfTheList)
{
    // The first entry is selected on opening, so its date fills the boxes.
    Open(QStringLiteral("Elodie"), {{22, 10, 0}, {19, 2, 3}});
    EXPECT_EQ(dialog.E_Jour()->text(), QStringLiteral("22"));
    EXPECT_EQ(dialog.E_Mois()->text(), QStringLiteral("10"));
    // A date of no entry cannot be deleted.
    TypeDate("1", "1");
    dialog.B_Supprimer()->click();
    EXPECT_EQ(dialog.SelectedIndex(), -1);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:La fête d'ELODIE au 1 janvier\r\r"
                                                  "n'existe pas, suppression impossible !")});
    EXPECT_EQ(Bytes(), SmallFetes());
    // The other entry, clicked: its date is shown, and it is the one deleted.
    messages.Boxes.clear();
    // Selecting an entry copies its day and month into the boxes, zero-padded. Delete then frees
    // that entry's record, 3, not the first one.
    dialog.L_Date()->setCurrentRow(1);
    EXPECT_EQ(dialog.E_Jour()->text(), QStringLiteral("19"));
    EXPECT_EQ(dialog.E_Mois()->text(), QStringLiteral("02"));
    dialog.B_Supprimer()->click();
    EXPECT_EQ(Record(3), FeteImage("?LODIE", 356));
    EXPECT_EQ(Record(0), FeteImage("ELODIE", 236));
    EXPECT_EQ(Entries(dialog.L_Date()), QStringList{QStringLiteral("22 octobre")});
    EXPECT_EQ(dialog.SelectedIndex(), 0); // the first entry is shown again
    EXPECT_EQ(dialog.E_Jour()->text(), QStringLiteral("22"));
    // The last one: the boxes are emptied.
    dialog.B_Supprimer()->click();
    // Record 0 is freed the same way: its first byte becomes '?' and its day 236 is kept.
    EXPECT_EQ(Record(0), FeteImage("?LODIE", 236));
    EXPECT_EQ(dialog.L_Date()->count(), 0);
    EXPECT_EQ(dialog.E_Jour()->text(), QString());
    EXPECT_EQ(dialog.E_Mois()->text(), QString());
}

// ---- Names of the day -------------------------------------------------------------

namespace {

class Saints : public NameDayDialogs
{
protected:
    // Replaces the base fixture's calendar with nine records and no free slot. Counting from 1
    // March, days 14 to 17 are 14 to 17 March, around the fixed today of 15 March.
    Saints()
    {
        // 14, 15 (six names), 16 and 17 March.
        QByteArray file = FeteImage("MATHILDE", 14);
        for (const char* name : {"LOUISE", "CL\xC9MENT", "ZACHARIE", "LUC", "ANNE", "MARC"})
            file += FeteImage(name, 15);
        // The literal is split after \xC9 because a hex escape takes every hex digit that follows
        // it, and D is one. Written whole, "\xC9DICTE" would be read as a single, larger escape.
        file += FeteImage("B\xC9N\xC9"
                          "DICTE",
                          16) +
                FeteImage("PATRICK", 17);
        WriteFileBytes(d().FetesFileName, file);
    }
    void Show()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    QStringList Names() const
    {
        // The memo holds one name per line. Empty parts are dropped, so an empty memo gives an
        // empty list.
        return dialog.Memo_Fete()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList Shown() const
    {
        return {dialog.L_jour()->text(), dialog.L_Date()->text(), dialog.L_Fete()->text()};
    }
    // Left click on the day label, which goes back to today only when the label is a link.
    void ClickDay() { QTest::mouseClick(dialog.L_jour(), Qt::LeftButton); }

    TFiche_Saints dialog{d()};
};

} // namespace

TEST_F(Saints, OpensOnTodayWithItsNames)
{
    Show();
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Aujourd'hui"), QStringLiteral("vendredi,  15 mars"),
                                    QStringLiteral("nous fêtons les")}));
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("LOUISE"), QStringLiteral("CLÉMENT"), QStringLiteral("ZACHARIE"),
                           QStringLiteral("LUC"), QStringLiteral("ANNE"), QStringLiteral("MARC")}));
    EXPECT_EQ(dialog.Memo_Fete()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn); // more than four
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Tambour.wav")});
    // With the file present, both moves are on from the start.
    EXPECT_TRUE(dialog.Previous()->isEnabled());
    EXPECT_TRUE(dialog.Next()->isEnabled());
    EXPECT_TRUE(dialog.B_Fermer()->hasFocus());
    EXPECT_EQ(dialog.L_jour()->toolTip(), QString());
}

TEST_F(Saints, NextAndPreviousWordTheirDaysAndFarDaysLeadBackToToday)
{
    Show();
    Sounds.clear();
    dialog.Next()->click();
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Demain"), QStringLiteral("samedi,  16 mars"),
                                    QStringLiteral("nous fêterons les")}));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("BÉNÉDICTE")});
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Menu.wav")});
    EXPECT_EQ(dialog.L_jour()->toolTip(), QString());
    // One day away, the label reads Demain and has no tooltip, and clicking it does nothing.
    ClickDay(); // tomorrow: no link
    EXPECT_EQ(dialog.L_jour()->text(), QStringLiteral("Demain"));

    dialog.Next()->click();
    // Two days away, the label is empty and the date reads "Le 17 mars". The label becomes a link
    // back to today, with a tooltip and a pointing-hand cursor.
    EXPECT_EQ(Shown(), (QStringList{QString(), QStringLiteral("Le 17 mars"), QStringLiteral("On fête les")}));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("PATRICK")});
    EXPECT_EQ(dialog.L_jour()->toolTip(), QStringLiteral("Cliquez pour revenir à aujourd'hui"));
    EXPECT_EQ(dialog.L_jour()->cursor().shape(), Qt::PointingHandCursor);
    ClickDay();
    EXPECT_EQ(dialog.L_jour()->text(), QStringLiteral("Aujourd'hui"));
    EXPECT_EQ(Names().size(), 6);
    EXPECT_EQ(dialog.L_jour()->toolTip(), QString());
    EXPECT_EQ(dialog.L_jour()->cursor().shape(), Qt::ArrowCursor);

    dialog.Previous()->click();
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Hier"), QStringLiteral("jeudi,  14 mars"),
                                    QStringLiteral("nous fêtions les")}));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("MATHILDE")});
    dialog.Previous()->click();
    // 13 March has no record. The memo is empty, and the wording is the same as for any other far
    // day.
    EXPECT_EQ(Shown(), (QStringList{QString(), QStringLiteral("Le 13 mars"), QStringLiteral("On fête les")}));
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(Saints, WithoutTheFileTodayIsShownWithoutNamesNorWayToMove)
{
    // Without the file, today is still worded, but there are no names, no sound and no way to
    // move.
    QFile::remove(d().FetesFileName);
    Show();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("ShowWarning:") + MissingFetesFileMessage()});
    EXPECT_EQ(dialog.L_jour()->text(), QStringLiteral("Aujourd'hui"));
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_FALSE(dialog.Previous()->isEnabled());
    EXPECT_FALSE(dialog.Next()->isEnabled());
    EXPECT_TRUE(Sounds.isEmpty());
}

TEST_F(Saints, ClosingClosesTheFile)
{
    Show();
    EXPECT_TRUE(d().FetesFile.IsOpen());
    dialog.B_Fermer()->click();
    EXPECT_FALSE(d().FetesFile.IsOpen());
    // Closing through B_Fermer gives the dialog a Rejected result.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// ---- The main window's commands ------------------------------------------------------

TEST(NameDayCommands, OpenTheirDialogsCentredOnTheMainWindow)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    // Each command's dialog is closed as soon as it opens, after its centre is compared with the
    // main window's. frameGeometry includes the window frame and geometry does not, so the limits
    // allow 20 pixels across and 40 vertically.
    for (const char* command : {"M_Datesfetes", "M_Fetes"}) {
        QString opened;
        QPoint offset;
        AnswerNextModal([&](QWidget* modal) {
            opened = modal->objectName();
            offset = modal->frameGeometry().center() - main->geometry().center();
            modal->close();
        });
        main->Action(QString::fromLatin1(command))->trigger();
        EXPECT_LE(qAbs(offset.x()), 20) << command;
        EXPECT_LE(qAbs(offset.y()), 40) << command;
        // M_Fetes opens the names-of-the-day dialog, and M_Datesfetes opens the search.
        EXPECT_EQ(opened, QByteArray(command) == "M_Fetes" ? QStringLiteral("Fiche_Saints")
                                                           : QStringLiteral("Fiche_Fete"));
    }
    // Each dialog closes the calendar file when it closes.
    EXPECT_FALSE(w.d().FetesFile.IsOpen());
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}

// The memo entry window through its widgets.
#include "MemoFixture.h"
#include "ModalAnswer.h"
#include "memos/Fiche_ListeRdv.h"
#include "memos/Fiche_Rdv.h"
#include "memos/MemoList.h"
#include "shared/UtilFil4.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

class MemoEntry : public ::testing::Test, public TMemoTest
{
protected:
    // The list is declared before the entry, so it is built first and can be handed to the entry's
    // constructor; swapping the two fields would pass the entry a list that is not yet built.
    MemoEntry() : list(d()), entry(d(), list) {}

    // Looks a widget up by object name and type and returns null when either fails to match;
    // callers use the result without a check, so these names must follow the window's own.
    template <class T> T* W(const char* name) { return entry.findChild<T*>(QString::fromLatin1(name)); }
    QSlider* Delai() { return W<QSlider>("TB_Delai"); }
    QLineEdit* Libelle() { return W<QLineEdit>("E_Libelle"); }
    QPushButton* Enregistrer() { return W<QPushButton>("B_Enregistrer"); }

    // The text as typed (through the edit's limit; the test keyboard types ASCII only).
    void Type(const QString& text)
    {
        // Clearing first makes the insert replace the whole text instead of adding at the cursor.
        Libelle()->clear();
        Libelle()->insert(text);
    }

    TFiche_ListeRdv list;
    TFiche_Rdv entry;
};

} // namespace

// ---- Lead texts ------------------------------------------------------------------------

TEST_F(MemoEntry, LeadTextFollowsTheTrackBar)
{
    // Showing comes first because showing resets the window's fields, as the showing test below
    // checks, so values set earlier would be overwritten.
    entry.show();
    // The expected captions are compared character for character, including the two spaces before
    // "jours".
    const struct
    {
        int delay;
        const char* text;
    } cases[] = {{0, "Prévenir le jour même"},
                 {1, "Prévenir la veille"},
                 {2, "Prévenir 2  jours à l'avance"},
                 {7, "Prévenir 7  jours à l'avance"},
                 {10, "Prévenir 10  jours à l'avance"}};
    for (const auto& c : cases) {
        // A different value is set first so that the next setValue is a real change and emits
        // valueChanged even when the slider already holds the wanted lead; for delay 0 the slider
        // goes to 5, then to 0.
        Delai()->setValue(c.delay == 0 ? 5 : 0); // a change each time
        Delai()->setValue(c.delay);
        // Streaming the delay names the failing row of the table.
        EXPECT_EQ(W<QLabel>("L_Delay")->text(), QString::fromUtf8(c.text)) << c.delay;
    }
    // The bar runs from 0 to 10, which the table's first and last cases cover.
    EXPECT_EQ(Delai()->minimum(), 0);
    EXPECT_EQ(Delai()->maximum(), 10);
}

// ---- Enabling rules and the record they make ---------------------------------------------

struct ChoiceCase
{
    // Printed by PrintTo in place of the whole struct in gtest's messages.
    const char* what;
    bool periodic;
    // Indexes used below: 0 weekly, 1 fortnightly, 2 monthly, 3 every two months (see the saving
    // test), 4 quarterly, 5 half-yearly, 6 yearly.
    int periode; // index in the period list
    QDate date;
    bool endMonthTicked;
    bool sameDayTicked;
    // What the window shows and records.
    bool endMonthEnabled;
    bool sameDayEnabled;
    quint8 periodicite;
    bool endMonth;
    bool isSameDay;
};
// gtest calls this to show a parameter; without it the struct would be printed as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.what;
}

class EntryChoices : public MemoEntry, public ::testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(EntryChoices, EnablingAndRecord)
{
    const ChoiceCase& c = GetParam();
    entry.show();
    // Ticks set while their boxes may still be enabled count only where the
    // rules leave them enabled.
    W<QRadioButton>("RB_Periodique")->setChecked(true);
    W<QComboBox>("C_Periode")->setCurrentIndex(2);
    W<QCalendarWidget>("MC_Date")->setSelectedDate(QDate(2011, 1, 31));
    // Same day is ticked before end of month because, as the second case shows, a ticked end of
    // month disables the same-day box.
    W<QCheckBox>("CB_SameDay")->setChecked(c.sameDayTicked);
    W<QCheckBox>("CB_EndMonth")->setChecked(c.endMonthTicked);

    // Only now are the case's date, period and kind applied, in that order, so the enabling rules
    // run on what was ticked.
    W<QCalendarWidget>("MC_Date")->setSelectedDate(c.date);
    W<QComboBox>("C_Periode")->setCurrentIndex(c.periode);
    W<QRadioButton>(c.periodic ? "RB_Periodique" : "RB_Unique")->setChecked(true);
    Delai()->setValue(4);
    // The spaces round the text check that the record holds it trimmed.
    Type(QStringLiteral("  Réunion  "));

    // The period list and its caption are enabled only for a periodic memo.
    EXPECT_EQ(W<QComboBox>("C_Periode")->isEnabled(), c.periodic);
    EXPECT_EQ(W<QLabel>("L_Periode")->isEnabled(), c.periodic);
    EXPECT_EQ(W<QCheckBox>("CB_EndMonth")->isEnabled(), c.endMonthEnabled);
    EXPECT_EQ(W<QCheckBox>("CB_SameDay")->isEnabled(), c.sameDayEnabled);
    EXPECT_EQ(W<QCheckBox>("CB_EndMonth")->isChecked(), c.endMonthTicked); // the program never changes it

    // GetDataRdv builds the record from the widgets without saving anything.
    const TDataRdv rec = entry.GetDataRdv();
    EXPECT_EQ(rec.Valide, 1);
    // A new memo has the same date as its anchor and its alarm date.
    EXPECT_EQ(rec.DateRef, FromQDate(c.date));
    EXPECT_EQ(rec.DateRdv, FromQDate(c.date));
    // Day is the weekday of the chosen date even where no weekday is kept: 31 January 2011 gives
    // 1, Monday.
    EXPECT_EQ(rec.Day, c.date.dayOfWeek());
    EXPECT_EQ(rec.Periodicite, c.periodicite);
    EXPECT_EQ(rec.EndMonth, c.endMonth);
    // A tick is recorded only where its box is enabled: in the third case same day is both, so
    // IsSameDay is true.
    EXPECT_EQ(rec.IsSameDay, c.isSameDay);
    EXPECT_EQ(rec.Libelle, QStringLiteral("Réunion"));
    EXPECT_EQ(rec.Delai, 4);
    EXPECT_TRUE(rec.Show);
}

// Worked cases: 28 February 2011 ends its month, so end of month stays enabled and recorded while
// same day is disabled; 28 February 2012 does not, so end of month is disabled and same day
// enabled and recorded; weekly and fortnightly enable neither.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryChoices,
    ::testing::Values(ChoiceCase{"one-off on a month end", false, 2, QDate(2011, 1, 31), true, true, false,
                                 false, prUnique, false, false},
                      ChoiceCase{"monthly on the 31st, end of month ticked", true, 2, QDate(2011, 1, 31),
                                 true, true, true, false, prMensuel, true, false},
                      ChoiceCase{"monthly on the 31st, weekday kept", true, 2, QDate(2011, 1, 31), false,
                                 true, true, true, prMensuel, false, true},
                      ChoiceCase{"weekly on the 31st", true, 0, QDate(2011, 1, 31), true, true, false, false,
                                 prHebdomadaire, false, false},
                      ChoiceCase{"fortnightly on the 31st", true, 1, QDate(2011, 1, 31), true, true, false,
                                 false, prBimensuel, false, false},
                      ChoiceCase{"yearly on the 30th", true, 6, QDate(2011, 1, 30), true, true, false, true,
                                 prAnnuel, false, true},
                      ChoiceCase{"quarterly on 28 February of a common year", true, 4, QDate(2011, 2, 28),
                                 true, false, true, false, prTrimestriel, true, false},
                      ChoiceCase{"half-yearly on 28 February of a leap year", true, 5, QDate(2012, 2, 28),
                                 true, true, false, true, prSemestriel, false, true}));

TEST_F(MemoEntry, ShowingStartsAFreshOneOffMemoForToday)
{
    // The lead stored in the shared declaration seeds the slider on the next showing.
    d().AlarmDelay = 3;
    entry.show();
    // Every choice is moved away from its default so the second showing has something to reset.
    W<QRadioButton>("RB_Periodique")->setChecked(true);
    W<QComboBox>("C_Periode")->setCurrentIndex(2);
    W<QCalendarWidget>("MC_Date")->setSelectedDate(QDate(2011, 1, 31));
    W<QCheckBox>("CB_EndMonth")->setChecked(true);
    W<QCheckBox>("CB_SameDay")->setChecked(true);
    Type(QStringLiteral("reste"));
    // Rejecting hides the dialog, so the next show runs the showing code again.
    entry.reject();

    entry.show();
    // Today comes from the fixture's clock, not the system date.
    EXPECT_EQ(W<QCalendarWidget>("MC_Date")->selectedDate(), QDate(2011, 1, 13));
    // The date caption is the French long form of the selected day.
    EXPECT_EQ(W<QLabel>("L_Date")->text(), QStringLiteral("jeudi 13 janvier 2011"));
    EXPECT_TRUE(W<QRadioButton>("RB_Unique")->isChecked());
    EXPECT_EQ(W<QComboBox>("C_Periode")->currentIndex(), 0);
    EXPECT_FALSE(W<QComboBox>("C_Periode")->isEnabled());
    EXPECT_FALSE(W<QCheckBox>("CB_SameDay")->isChecked());
    EXPECT_TRUE(W<QCheckBox>("CB_EndMonth")->isChecked()); // kept, disabled while one-off
    EXPECT_FALSE(W<QCheckBox>("CB_EndMonth")->isEnabled());
    // The slider and its caption take the stored lead of 3.
    EXPECT_EQ(Delai()->value(), 3);
    EXPECT_EQ(W<QLabel>("L_Delay")->text(), QStringLiteral("Prévenir 3  jours à l'avance"));
    EXPECT_TRUE(Libelle()->text().isEmpty());

    // The date caption follows each new selection in the calendar.
    W<QCalendarWidget>("MC_Date")->setSelectedDate(QDate(2011, 2, 1));
    EXPECT_EQ(W<QLabel>("L_Date")->text(), QStringLiteral("mardi 1 février 2011"));
}

// ---- The text ----------------------------------------------------------------------------

TEST_F(MemoEntry, TextStopsAt180StoredCharacters)
{
    entry.show();
    // Two hundred keys are typed and only the first 180 are kept.
    QTest::keyClicks(Libelle(), QString(200, QLatin1Char('x')));
    EXPECT_EQ(Libelle()->text().size(), 180);

    // A character outside the BMP is two UTF-16 units but one stored "?",
    // shown as such at once.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    Libelle()->clear();
    // The 179 emoji are 358 UTF-16 units; typing "ab" adds only "a", for 180 stored characters,
    // and each emoji is shown as "?" as soon as keys arrive.
    Libelle()->insert(emoji.repeated(179));
    QTest::keyClicks(Libelle(), QStringLiteral("ab"));
    EXPECT_EQ(Libelle()->text(), QString(179, QLatin1Char('?')) + QStringLiteral("a"));
}

// ---- Saving ----------------------------------------------------------------------------------

TEST_F(MemoEntry, SavingWritesOneMemoAndKeepsTheWindowReadyForTheNext)
{
    // With sound on, a save is confirmed by a sound and no message box.
    d().OptPlaySound = true;
    entry.show();
    W<QRadioButton>("RB_Periodique")->setChecked(true);
    // Index 3 is the period recorded as prBimestriel below.
    W<QComboBox>("C_Periode")->setCurrentIndex(3);
    Delai()->setValue(2);
    Type(QStringLiteral("Vidange"));
    Enregistrer()->click();
    // Only the text changes before the second save, so the period and kind must survive the first.
    Type(QStringLiteral("Pneus"));
    Enregistrer()->click();

    EXPECT_TRUE(messages.Boxes.isEmpty()); // the sound says it
    EXPECT_EQ(Sounds, QStringList({QStringLiteral("Record.wav"), QStringLiteral("Record.wav")}));
    // After a save the text is cleared but the period choices stay.
    EXPECT_TRUE(Libelle()->text().isEmpty());
    EXPECT_TRUE(W<QRadioButton>("RB_Periodique")->isChecked());
    EXPECT_EQ(W<QComboBox>("C_Periode")->currentIndex(), 3);
    // A save stores its lead as the declaration's AlarmDelay.
    EXPECT_EQ(d().AlarmDelay, 2);

    const QByteArray file = MemoBytes();
    // Two saves make two records of 224 bytes each.
    ASSERT_EQ(file.size(), 2 * 224);
    EXPECT_EQ(Libelles(file), QStringList({QStringLiteral("Vidange"), QStringLiteral("Pneus")}));
    // Both dates of the first record, at offsets 8 and 16, are today.
    EXPECT_EQ(GetDouble(file, 8), D(2011, 1, 13));
    EXPECT_EQ(GetDouble(file, 16), D(2011, 1, 13));
    // The period code and the lead of 2 set above are read back from fixed offsets in the first
    // record.
    EXPECT_EQ(file[214], char(prBimestriel));
    EXPECT_EQ(file[215], char(2));
    EXPECT_EQ(file[216], char(1));
    EXPECT_EQ(file[28], char(4)); // Thursday

    // Rejecting plays Cancel.wav and closes the memo file, which stays open only while the window
    // is shown.
    entry.reject();
    EXPECT_EQ(Sounds.last(), QStringLiteral("Cancel.wav"));
    EXPECT_FALSE(d().MemoFile.IsOpen());
}

TEST_F(MemoEntry, WithoutSoundEachSaveSaysSo)
{
    // Without sound each save is confirmed by an information box instead.
    d().OptPlaySound = false;
    entry.show();
    Type(QStringLiteral("Dentiste"));
    Enregistrer()->click();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowInformation"));
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Mémo enregistré."));
    EXPECT_TRUE(Sounds.isEmpty());
}

TEST_F(MemoEntry, AnEmptyTextIsSavedOnlyWhenTheUserSaysSo)
{
    entry.show();
    // Text made only of spaces counts as empty once trimmed.
    Type(QStringLiteral("   "));
    // The answer is queued before the click that asks for it.
    messages.Answer(mrNo);
    Enregistrer()->click();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowConfirmation"));
    EXPECT_EQ(
        messages.Boxes[0].Text,
        QStringLiteral("Il n'y a aucun libellé d'événement.\rVoulez-vous poursuivre l'enregistrement ?"));
    // No leaves the file empty.
    EXPECT_EQ(MemoBytes().size(), 0);

    messages.Answer(mrYes);
    Enregistrer()->click();
    const QByteArray file = MemoBytes();
    ASSERT_EQ(file.size(), 224);
    // Byte 33 holds the text length, as Libelles reads it, so zero means no text.
    EXPECT_EQ(file[33], char(0)); // no text
}

TEST_F(MemoEntry, AnExpiredOneOffGivesItsSlotToTheNewMemo)
{
    // Records 2 and 3 are one-offs before today; record 1 is today's, and the weekly memo never
    // expires.
    WriteMemos(RdvImage({prHebdomadaire, D(2010, 1, 4), 0, "Sport"}) +
               RdvImage({prUnique, D(2011, 1, 13), 0, "Aujourd'hui"}) +
               RdvImage({prUnique, D(2011, 1, 12), 0, "Hier"}) +
               RdvImage({prUnique, D(2010, 5, 5), 0, "Vieux"}));
    entry.show();
    Type(QStringLiteral("Nouveau"));
    Enregistrer()->click();
    const QByteArray file = MemoBytes();
    EXPECT_EQ(file.size(), 4 * 224);
    // The new memo takes slot 2, the first expired one-off, not "Vieux" in slot 3, and the file
    // keeps four records.
    EXPECT_EQ(Libelles(file), QStringList({QStringLiteral("Sport"), QStringLiteral("Aujourd'hui"),
                                           QStringLiteral("Nouveau"), QStringLiteral("Vieux")}));
}

TEST_F(MemoEntry, AFullFileRefusesAMemoUnlessAnExpiredOneOffLeavesASlot)
{
    // A one-off on 1 February 2011 is still to come, so none of the copies leaves a slot.
    const QByteArray current = RdvImage({prUnique, D(2011, 2, 1), 0, "Plein"});
    WriteMemos(current.repeated(UDeclar::MaxRecords));
    d().AlarmDelay = 1;
    entry.show();
    // The lead is moved to 6 so the check that follows shows a refused save does not store it.
    Delai()->setValue(6);
    Type(QStringLiteral("De trop"));
    Enregistrer()->click();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowInformation"));
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Vous ne pouvez pas enregistrer plus de 32500 fiches"));
    EXPECT_EQ(MemoBytes().size(), qsizetype(UDeclar::MaxRecords) * 224);
    // The refusal comes before the lead is taken, unlike the failed write below.
    EXPECT_EQ(d().AlarmDelay, 1);
    // The text is kept so the user can try again.
    EXPECT_EQ(Libelle()->text(), QStringLiteral("De trop"));
    // Rejecting closes the memo file before the test rewrites it.
    entry.reject();

    // The same file with one expired one-off in it.
    QByteArray withSlot = MemoBytes();
    // Slot 100 becomes a one-off from 1 January 2011, already past.
    withSlot.replace(100 * 224, 224, RdvImage({prUnique, D(2011, 1, 1), 0, "Passé"}));
    WriteMemos(withSlot);
    // Boxes from the refused save are cleared so the next checks start afresh.
    messages.Boxes.clear();
    entry.show();
    Type(QStringLiteral("Accepté"));
    Enregistrer()->click();
    const QByteArray file = MemoBytes();
    EXPECT_EQ(file.size(), qsizetype(UDeclar::MaxRecords) * 224);
    // The new memo lands in slot 100 and the file does not grow.
    EXPECT_EQ(Libelles(file.mid(100 * 224, 224)), QStringList{QStringLiteral("Accepté")});
}

TEST_F(MemoEntry, AFailedWriteWarnsWithThePathAndKeepsTheEntry)
{
    entry.show();
    // The other program's copy of the file can be read but not written.
    CloseMemoFile(d());
    ASSERT_TRUE(d().MemoFile.OpenReadOnly(MemoPath()));
    Delai()->setValue(8);
    Type(QStringLiteral("Perdu"));
    Enregistrer()->click();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowWarning"));
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Impossible d'écrire dans le fichier \r") + MemoPath());
    EXPECT_EQ(Libelle()->text(), QStringLiteral("Perdu"));
    EXPECT_EQ(d().AlarmDelay, 8); // taken before the write
    // Nothing reaches the file.
    EXPECT_EQ(MemoBytes().size(), 0);
}

TEST_F(MemoEntry, AMemoFileThatCannotBeOpenedLeavesSavingAndTheListDisabled)
{
    // A folder at the file's path makes opening the file fail.
    ASSERT_TRUE(QDir().mkpath(MemoPath())); // a folder where the file should be
    entry.show();
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowWarning"));
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Impossible d'ouvrir le fichier \r") + MemoPath());
    // Both the save and list buttons are disabled, and only cancelling stays open to the user.
    EXPECT_FALSE(Enregistrer()->isEnabled());
    EXPECT_FALSE(W<QPushButton>("B_Rdv")->isEnabled());
    EXPECT_TRUE(W<QPushButton>("B_Cancel")->isEnabled());
}

TEST_F(MemoEntry, TheLeadOfTheLastSavedMemoIsOfferedAtTheNextShowing)
{
    // Starting from a lead of 0 shows that the 8 at the end comes from the save.
    d().AlarmDelay = 0;
    entry.show();
    EXPECT_EQ(Delai()->value(), 0);
    Delai()->setValue(8);
    Type(QStringLiteral("Anniversaire de mariage"));
    Enregistrer()->click();
    Delai()->setValue(2); // moved but not saved
    entry.reject();
    // Only the lead of the last save is kept; the unsaved 2 is dropped.
    EXPECT_EQ(d().AlarmDelay, 8);
    entry.show();
    EXPECT_EQ(Delai()->value(), 8);
    EXPECT_EQ(W<QLabel>("L_Delay")->text(), QStringLiteral("Prévenir 8  jours à l'avance"));
}

TEST_F(MemoEntry, TheListButtonShowsTheListOnTheOpenFile)
{
    WriteMemos(RdvImage({prUnique, D(2011, 1, 20), 0, "Dentiste"}));
    entry.show();
    int rows = -1;
    // The callback runs when a modal window opens; for the list it notes whether row 1 holds a
    // memo, then closes it so the click returns.
    AnswerNextModal([&](QWidget* modal) {
        if (modal == &list) rows = list.Model()->Line(1) ? 1 : 0;
        modal->close();
    });
    W<QPushButton>("B_Rdv")->click();
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(d().MemoFile.IsOpen()); // still the entry's until it closes
    // Saving still works after the list closes, and the new memo goes to the end of the file.
    Type(QStringLiteral("Après la liste"));
    Enregistrer()->click();
    EXPECT_EQ(Libelles(MemoBytes()).last(), QStringLiteral("Après la liste"));
}

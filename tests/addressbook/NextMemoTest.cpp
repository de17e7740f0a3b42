// The upcoming events: the entries built from the contact file, the period
// and kind choices, and the window's grid through its widgets.
#include "ContactsWorld.h"
#include "MainFixture.h"
#include "addressbook/Fiche_NextMemo.h"
#include "shared/UtilDate.h"
#include "shared/widgets/HelpContext.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Builds a contact with a birthday (aniv), a fête and an other date, where 0 leaves a date unset;
// the label goes into Description, and the tests show it naming the kind 3 entry ("Mariage",
// "Bail"), while an empty label gives an empty label field.
TDataPerso Dated(qint32 numFiche, const char* nom, const char* prenom, NumDate aniv, NumDate fete = 0,
                 NumDate autre = 0, const char* label = "")
{
    TDataPerso rec = Contact(numFiche, nom, prenom);
    rec.DateAniv = aniv;
    rec.DateFete = fete;
    rec.DateAutre = autre;
    rec.Description = QString::fromUtf8(label);
    return rec;
}

// The year is not given here: the entries builder picks it relative to today, as the expected
// dates show (14 March, one day before today, 15 March 2024, lands in 2025).
NumDate Day(int day, int month)
{
    return DayMonthToNumDate(day, quint16(month));
}

// One line per entry: "dd/mm/yyyy|name|label|kind".
QStringList Lines(const std::vector<TEventEntry>& entries)
{
    QStringList lines;
    // Kind is printed as a number, so 1, 2 and 3 stand for the birthday, the fête and the other
    // date in the expected lines.
    for (const TEventEntry& e : entries)
        lines << e.DateText + QLatin1Char('|') + e.Name + QLatin1Char('|') + e.Label + QLatin1Char('|') +
                     QString::number(e.Kind);
    return lines;
}

} // namespace

// ---- The entries ---------------------------------------------------------------

TEST(EventEntries, EveryDateOfTheVisibleLiveContactsByDateThenNameThenLabel)
{
    TContactsWorld w; // today: Friday 15 March 2024
    // Private is set after Dated, which has no such argument; this entry must stay out until
    // PrivateAccess is on.
    TDataPerso secret = Dated(5, "SECRET", "Agent", Day(16, 3));
    secret.Prive = true;
    // The list holds one case of each exclusion: a negative number (a removed contact), a contact
    // with no date at all, and a private contact. The names keep their case as typed.
    w.Write({
        Dated(1, "martin", "paul", Day(20, 3), Day(15, 3), Day(20, 3), "Mariage"),
        Dated(2, "DURAND", "Zoé", Day(20, 3)),
        Dated(-1, "ABADIE", "Jean", Day(16, 3)), // removed
        Dated(4, "NODATE", "Sans", 0),
        secret,
        Dated(6, "MARTIN", "Anne", 0, 0, Day(14, 3), ""),
    });
    std::vector<TEventEntry> entries;
    ASSERT_TRUE(BuildEventEntries(w.d(), entries));
    // The lines are sorted by date, then by name, then by label. Today's fête (15/03) stays in
    // 2024, while 14/03 rolls to 2025. On 20/03, "DURAND" comes before "martin", and
    // "Anniversaire" before "Mariage".
    EXPECT_EQ(Lines(entries), QStringList({
                                  "15/03/2024|martin paul|Fête|2",
                                  "20/03/2024|DURAND Zoé|Anniversaire|1",
                                  "20/03/2024|martin paul|Anniversaire|1",
                                  "20/03/2024|martin paul|Mariage|3",
                                  "14/03/2025|MARTIN Anne||3",
                              }));
    // The sort key is the date written as yyyymmdd, so text order is date order. Date holds the
    // same day as a NumDate.
    EXPECT_EQ(entries[0].SortKey, u"20240315");
    EXPECT_EQ(entries[0].Date, FromQDate(QDate(2024, 3, 15)));

    // With access, the private contact's 16/03 birthday sorts second, between today's fête and the
    // 20/03 entries, which makes six entries.
    w.d().PrivateAccess = true;
    ASSERT_TRUE(BuildEventEntries(w.d(), entries));
    EXPECT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].Name, u"SECRET Agent");
}

TEST(EventEntries, TheTwentyNinthOfFebruaryIsTodayOnTheFirstOfMarchOfACommonYear)
{
    TContactsWorld w;
    // 2025 has no 29 February, so that birthday falls on 1 March, which is today, and it sorts
    // before 2 March.
    w.d().Clock.SetToday(QDate(2025, 3, 1));
    w.Write({Dated(1, "BISSEXTIL", "Léa", Day(29, 2)), Dated(2, "AVANT", "Luc", Day(2, 3))});
    std::vector<TEventEntry> entries;
    ASSERT_TRUE(BuildEventEntries(w.d(), entries));
    EXPECT_EQ(Lines(entries), QStringList({"01/03/2025|BISSEXTIL Léa|Anniversaire|1",
                                           "02/03/2025|AVANT Luc|Anniversaire|1"}));
    // Span 0 takes in day 0, so an event on today's date counts as coming.
    EXPECT_TRUE(DateInSpan(w.d().Clock, 0, entries[0].Date));
}

TEST(EventEntries, EventsOfTheNextCenturySortAfterThoseOfThisOne)
{
    TContactsWorld w;
    // Two days before the century turns, 2 January belongs to 2100.
    w.d().Clock.SetToday(QDate(2099, 12, 30));
    w.Write({Dated(1, "AAA", "Janvier", Day(2, 1)), Dated(2, "ZZZ", "Décembre", Day(31, 12))});
    std::vector<TEventEntry> entries;
    ASSERT_TRUE(BuildEventEntries(w.d(), entries));
    EXPECT_EQ(Lines(entries), QStringList({"31/12/2099|ZZZ Décembre|Anniversaire|1",
                                           "02/01/2100|AAA Janvier|Anniversaire|1"}));
    // The key carries all four digits of the year, so "21000102" sorts after "20991231".
    EXPECT_EQ(entries[1].SortKey, u"21000102");
}

TEST(EventEntries, AFileThatCannotBeReadSaysSo)
{
    TContactsWorld w;
    w.Write({Dated(1, "MARTIN", "Paul", Day(20, 3))});
    // With the contact file closed, the build reports failure and leaves the list empty rather
    // than partly filled.
    w.d().PersoFile.Close();
    std::vector<TEventEntry> entries;
    EXPECT_FALSE(BuildEventEntries(w.d(), entries));
    EXPECT_TRUE(entries.empty());
}

namespace {

// One row of the span table: the choice index passed to DateInSpan, the offset in days from today,
// and whether that day must be accepted.
struct TSpanCase
{
    int Span;
    int Days; // after today
    bool In;
};

class Span : public ::testing::TestWithParam<TSpanCase>
{
};

} // namespace

TEST_P(Span, LimitsTheDaysAfterToday)
{
    const TSpanCase c = GetParam();
    TClock clock;
    clock.SetToday(QDate(2024, 3, 15));
    // The offsets go through QDate::addDays from 15 March 2024, so real month lengths count. Span
    // 0 accepts +7 but not +8, span 1 +31, span 2 +92, span 3 +183, and span 4 accepts +365, which
    // is 15 March 2025.
    EXPECT_EQ(DateInSpan(clock, c.Span, FromQDate(QDate(2024, 3, 15).addDays(c.Days))), c.In);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Span,
    ::testing::Values(TSpanCase{0, 0, true}, TSpanCase{0, 7, true}, TSpanCase{0, 8, false},
                      TSpanCase{1, 8, true}, TSpanCase{1, 31, true}, TSpanCase{1, 32, false},
                      TSpanCase{2, 92, true}, TSpanCase{2, 93, false}, TSpanCase{3, 183, true},
                      TSpanCase{3, 184, false}, TSpanCase{4, 365, true}),
    [](const ::testing::TestParamInfo<TSpanCase>& info) {
        // Builds names such as "Span1Plus31", since each parameterized test needs a unique name
        // made of plain characters.
        return "Span" + std::to_string(info.param.Span) + "Plus" + std::to_string(info.param.Days);
    });

TEST(EventKinds, EachChoicePassesItsKindAndTousEveryKind)
{
    // Rows are the C_Events choices 0 to 3, and columns are kinds 1 to 3. Choice n accepts only
    // kind n+1, and choice 3 ("Tous") accepts all three.
    const bool expected[4][3] = {
        {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    for (int event = 0; event < 4; ++event)
        for (int kind = 1; kind <= 3; ++kind)
            EXPECT_EQ(EventInEvent(event, kind), expected[event][kind - 1]) << event << " " << kind;
}

// ---- The window ---------------------------------------------------------------------

namespace {

class NextMemo : public ::testing::Test
{
protected:
    // Each call builds a new window and destroys the previous one through the unique_ptr. The
    // contact file is read at construction. Waiting for the exposure lets the layout sizes settle
    // before they are checked.
    void Open()
    {
        window = std::make_unique<TFiche_NextMemo>(w.d());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Column 1 holds the date, column 2 the name and column 3 the event text.
    QString Cell(int row, int column) const { return window->Model()->CellText(row, column); }
    QStringList Names() const
    {
        QStringList names;
        // Stops at the first empty name, because the model pads the grid with blank rows up to 15.
        for (int row = 0; !Cell(row, 2).isEmpty(); ++row)
            names << Cell(row, 2);
        return names;
    }
    QComboBox* Combo(const char* name) const
    {
        return window->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    QPushButton* Update() const { return window->findChild<QPushButton*>(QStringLiteral("B_Update")); }
    // The user picks item Index of a choice.
    void Choose(const char* combo, int index)
    {
        // setCurrentIndex alone does not emit activated, which Qt emits only for a user's pick, so
        // the signal is raised by hand to act like the user.
        Combo(combo)->setCurrentIndex(index);
        Q_EMIT Combo(combo)->activated(index);
    }

    TContactsWorld w;
    std::unique_ptr<TFiche_NextMemo> window;
};

} // namespace

TEST_F(NextMemo, OpensOnAYearOfEveryKindWithTheKindsColours)
{
    // MARTIN gives a birthday on 16/03 and a fête on 23/03. DURAND's other date, 1/03, is already
    // past, so it moves to 2025 and sorts last.
    w.Write({Dated(1, "MARTIN", "Paul", Day(16, 3), Day(23, 3)),
             Dated(2, "DURAND", "Zoé", 0, 0, Day(1, 3), "Bail")});
    Open();
    EXPECT_EQ(window->windowTitle(), u"Evénements à venir");
    EXPECT_EQ(Combo("C_Span")->currentText(), u"Un an");
    EXPECT_EQ(Combo("C_Events")->currentText(), u"Tous");
    EXPECT_FALSE(Update()->isEnabled());
    EXPECT_EQ(Names(), QStringList({"MARTIN Paul", "MARTIN Paul", "DURAND Zoé"}));
    EXPECT_EQ(Cell(0, 0), u"1");
    EXPECT_EQ(Cell(0, 1), u"16/03/2024");
    EXPECT_EQ(Cell(0, 3), u"Anniversaire");
    EXPECT_EQ(Cell(1, 3), u"Fête");
    EXPECT_EQ(Cell(2, 1), u"01/03/2025");
    EXPECT_EQ(Cell(2, 3), u"Bail");
    // The current cell starts on the first event's date.
    const QModelIndex current = window->G_Memo()->currentIndex();
    EXPECT_EQ(current.row(), 0);
    EXPECT_EQ(current.column(), 1);

    // Reads the background of the name cell, which follows the row's kind. Row 3 is a blank
    // padding row and stays white.
    const auto background = [&](int row) {
        return window->Model()->data(window->Model()->index(row, 2), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(0), QColor(0xD5, 0xFF, 0xD6));
    EXPECT_EQ(background(1), QColor(0xD2, 0xD2, 0xFF));
    EXPECT_EQ(background(2), QColor(0xFF, 0xD7, 0xD2));
    EXPECT_EQ(background(3), QColor(Qt::white));
    // The legend label for kind 2 takes the same colour as the kind 2 rows.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("L_Event2"))->palette().color(QPalette::Window),
              QColor(0xD2, 0xD2, 0xFF));
    EXPECT_EQ(HelpContext(window.get()), 2);
}

TEST_F(NextMemo, ChoicesAskForActualiserWhichRefiltersWithoutRereadingTheFile)
{
    // Today, +7 and +8 days.
    w.Write({Dated(1, "AUJOURD", "Hui", Day(15, 3)), Dated(2, "SEPT", "Jours", 0, Day(22, 3)),
             Dated(3, "HUIT", "Jours", 0, Day(23, 3))});
    Open();
    // A new choice only enables Actualiser; the grid keeps its three rows until the click.
    Choose("C_Span", 0);
    EXPECT_TRUE(Update()->isEnabled());
    EXPECT_EQ(Names().size(), 3); // not before "Actualiser"
    Update()->click();
    EXPECT_EQ(Names(), QStringList({"AUJOURD Hui", "SEPT Jours"}));
    EXPECT_FALSE(Update()->isEnabled());

    Choose("C_Span", 1);
    Choose("C_Events", 1);
    // The file is emptied, yet refiltering still finds both fêtes, because the entries live in
    // memory from the opening.
    w.Write({}); // the file changes meanwhile: the entries stay those read at the opening
    Update()->click();
    EXPECT_EQ(Names(), QStringList({"SEPT Jours", "HUIT Jours"}));
    // Choice 2 keeps only kind 3, and none of these contacts has one, so the grid shows nothing
    // but its 15 padding rows.
    Choose("C_Events", 2);
    Update()->click();
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(window->Model()->rowCount(), 15);
}

TEST_F(NextMemo, GridHasFifteenRowsInSightAndGrowsForMoreEvents)
{
    QList<TDataPerso> contacts;
    for (int i = 0; i < 20; ++i)
        contacts << Dated(i + 1, "NOM", "Prénom", Day(1 + i, 4));
    w.Write(contacts);
    Open();
    QTableView* grid = window->G_Memo();
    EXPECT_EQ(window->width(), 640);
    EXPECT_EQ(window->Model()->rowCount(), 20);
    // The header and each event row are 19 pixels high.
    const int row = 18 + 1;
    EXPECT_EQ(grid->horizontalHeader()->height(), row);
    EXPECT_EQ(grid->rowHeight(0), row);
    // Without its frame, the grid's height holds exactly 15 rows. Twenty events therefore need the
    // vertical scroll bar.
    EXPECT_EQ(grid->height() - 2 * grid->frameWidth(), 15 * row); // the header and 14 events
    EXPECT_EQ(grid->columnWidth(0), 12 + 1);
    // The date column is as wide as eleven zeros, plus one.
    EXPECT_EQ(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 1);
    EXPECT_EQ(grid->columnWidth(2), 320 + 1);
    // The header texts keep their padding spaces exactly.
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), u" Date      ");
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), u" Nom Prénom ");
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), u" Evénement ");
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(Cell(19, 1), u"20/04/2024");

    // No dates at all: the header and empty rows.
    w.Write({Dated(1, "RIEN", "", 0)});
    // Reopening reads the new file. A contact without dates gives only padding rows, and
    // GetNumEvent(0) returns 0 for the blank first row.
    Open();
    EXPECT_EQ(window->Model()->rowCount(), 15);
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(window->GetNumEvent(0), 0);
}

TEST_F(NextMemo, AnUnreadableFileIsReportedWithItsName)
{
    w.Write({Dated(1, "MARTIN", "Paul", Day(16, 3))});
    // Closing the file makes the read fail at opening. The box names the file, and the window
    // still opens with an empty grid.
    w.d().PersoFile.Close();
    Open();
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Text,
              QStringLiteral("Impossible de lire le fichier ") + w.d().PersoFileName);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(NextMemo, ClosingPlaysItsSound)
{
    w.Write({});
    Open();
    // B_Close hides the window and plays Cancel.wav once.
    window->findChild<QPushButton*>(QStringLiteral("B_Close"))->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(w.Sounds, QStringList({"Cancel.wav"}));
}

TEST(NextMemoCommand, TheMenuOpensTheWindowAndReleasesIt)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    QString title;
    // The menu's window is modal, so its title is caught and the window rejected from the handler
    // before trigger returns.
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        qobject_cast<QDialog*>(modal)->reject();
    });
    main->Action(QStringLiteral("M_ShowDates"))->trigger();
    EXPECT_EQ(title, u"Evénements à venir");
    // Once rejected, no TFiche_NextMemo is left among the main window's children.
    EXPECT_TRUE(main->findChildren<TFiche_NextMemo*>().isEmpty());
}
